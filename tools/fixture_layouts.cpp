/*
 * Gathers the field tables that the readers' layout headers define into constant arrays of named
 * records, and finds a reader's array by its procedure name. The arrays come first, then kReaders
 * joins a procedure to a line width and a span over one of them, and LayoutsOf hands out a pointer
 * into kReaders. The fixture tool takes the first word of a record line in a case file, looks it
 * up among these names and composes the line on the table it finds. Nothing is built or changed at
 * run time, so the pointers and spans hold for the whole program.
 */
#include "tools/fixture_layouts.h"

#include "layouts/fixed/banestes_layout.h"
#include "layouts/fixed/boston_layout.h"
#include "layouts/cnab240/cnab240_layout.h"
#include "layouts/cnab240/banrisul_layout.h"
#include "layouts/cnab240/bradesco_multipag_layout.h"
#include "layouts/cnab240/brasil_layout.h"
#include "layouts/cnab240/caixa_layout.h"
#include "layouts/cnab240/hsbc_266_layout.h"
#include "layouts/cnab240/hsbc_layout.h"
#include "layouts/cnab240/itau_layout.h"
#include "layouts/cnab240/itau_risco_layout.h"
#include "layouts/cnab240/nossa_caixa_layout.h"
#include "layouts/cnab240/santander_layout.h"
#include "layouts/cnab240/sicoob_layout.h"
#include "layouts/fixed/bradesco_layout.h"
#include "layouts/fixed/mercantil_rural_layout.h"
#include "layouts/fixed/safra_layout.h"

namespace tools {

namespace {

namespace bradesco = Cli_pag00204::layout;
// The names are the words that case files use, so renaming one breaks the cases that have it. They
// must differ within an array: the fixture tool's search does not stop at the first match, and a
// repeated name would give the later record.
constexpr NamedRecord kBradesco[] = {
    {"header", bradesco::kHeader}, {"detail", bradesco::kDetail}, {"trailer", bradesco::kTrailer}};

namespace safra = Cli_pag00209::layout;
// A record must not be named like a directive of the case files, such as "raw", "cut" or "pad":
// the fixture tool tests those words first and would never reach the record.
constexpr NamedRecord kSafra[] = {{"header", safra::kHeader}, {"detail", safra::kDetail}, {"trailer", safra::kTrailer}};

namespace boston = Cli_pag00215::layout;
constexpr NamedRecord kBoston[] = {
    {"header", boston::kHeader}, {"detail", boston::kDetail}, {"trailer", boston::kTrailer}};

namespace mercantil_rural = layouts::fixed::mercantil_rural;
// One array serves two entries of kReaders, Retorno_Mercantil and Retorno_Rural, so a change here
// reaches the cases of both.
constexpr NamedRecord kMercantilRural[] = {{"header", mercantil_rural::kHeader},
                                           {"detail", mercantil_rural::kDetail},
                                           {"trailer", mercantil_rural::kTrailer}};

namespace banestes = Cli_pag00214::layout;
constexpr NamedRecord kBanestes[] = {
    {"header", banestes::kHeader}, {"detail", banestes::kDetail}, {"trailer", banestes::kTrailer}};

namespace c240 = layouts::cnab240::layout;
namespace itau = Cli_pag00205::layout;
// In the CNAB 240 arrays "trailer" closes a batch and "end" closes the file, while in the fixed
// layouts above "trailer" is the layout's own kTrailer. The header and the trailers come from the
// common c240 tables, the segments from the reader's own. Retorno_Sicredi uses this array too.
constexpr NamedRecord kItau[] = {{"header", c240::kFileHeader}, {"batch", c240::kBatchHeader},
                                 {"A", itau::kSegmentA},         {"J", itau::kSegmentJ},
                                 {"N", itau::kSegmentN},         {"O", itau::kSegmentO},
                                 {"other", itau::kSegmentOther}, {"trailer", c240::kBatchTrailer},
                                 {"end", c240::kFileTrailer}};
namespace santander = Cli_pag00211::layout;
// The fixture tool's "cut FIELD" goes through all the records of the array, not just the kind of
// the last line. If a field name stands in several records at different positions, the line ends
// before the smallest of them.
constexpr NamedRecord kSantander[] = {{"header", c240::kFileHeader},     {"batch", c240::kBatchHeader},
                                      {"A", santander::kSegmentA},         {"J", santander::kSegmentJ},
                                      {"N", santander::kSegmentN},         {"O", santander::kSegmentO},
                                      {"other", santander::kSegmentOther}, {"trailer", c240::kBatchTrailer},
                                      {"end", c240::kFileTrailer}};
namespace brasil = Cli_pag00212::layout;
// Has segment B beside A, J, N and O. A segment must be listed here before a case can write it by
// name; otherwise the fixture tool stops with an unknown record.
constexpr NamedRecord kBrasil[] = {{"header", c240::kFileHeader}, {"batch", c240::kBatchHeader},
                                   {"A", brasil::kSegmentA},        {"B", brasil::kSegmentB},
                                   {"J", brasil::kSegmentJ},        {"N", brasil::kSegmentN},
                                   {"O", brasil::kSegmentO},        {"other", brasil::kSegmentOther},
                                   {"trailer", c240::kBatchTrailer}, {"end", c240::kFileTrailer}};
namespace multipag = Cli_pag00221::layout;
constexpr NamedRecord kMultiPag[] = {{"header", c240::kFileHeader},    {"batch", c240::kBatchHeader},
                                     {"A", multipag::kSegmentA},         {"J", multipag::kSegmentJ},
                                     {"N", multipag::kSegmentN},         {"O", multipag::kSegmentO},
                                     {"other", multipag::kSegmentOther}, {"trailer", c240::kBatchTrailer},
                                     {"end", c240::kFileTrailer}};
namespace risco = Cli_pag00222::layout;
constexpr NamedRecord kRisco[] = {{"header", c240::kFileHeader},  {"batch", c240::kBatchHeader},
                                  {"A", risco::kSegmentA},         {"B", risco::kSegmentB},
                                  {"J", risco::kSegmentJ},         {"other", risco::kSegmentOther},
                                  {"trailer", c240::kBatchTrailer}, {"end", c240::kFileTrailer}};
namespace caixa = Cli_pag00217::layout;
// The batch header is Caixa's own table, not the common one, so the fields a case may set on
// "batch" are those of caixa::kBatchHeader.
constexpr NamedRecord kCaixa[] = {{"header", c240::kFileHeader},  {"batch", caixa::kBatchHeader},
                                  {"A", caixa::kSegmentA},         {"J", caixa::kSegmentJ},
                                  {"K", caixa::kSegmentK},         {"other", caixa::kSegmentOther},
                                  {"trailer", c240::kBatchTrailer}, {"end", c240::kFileTrailer}};
namespace banrisul = Cli_pag00218::layout;
// Here too the batch header is the bank's own. Segment D is listed in this array alone.
constexpr NamedRecord kBanrisul[] = {{"header", c240::kFileHeader},  {"batch", banrisul::kBatchHeader},
                                     {"A", banrisul::kSegmentA},      {"D", banrisul::kSegmentD},
                                     {"J", banrisul::kSegmentJ},      {"N", banrisul::kSegmentN},
                                     {"other", banrisul::kSegmentOther}, {"trailer", c240::kBatchTrailer},
                                     {"end", c240::kFileTrailer}};
namespace sicoob = Cli_pag00219::layout;
constexpr NamedRecord kSicoob[] = {{"header", c240::kFileHeader}, {"batch", c240::kBatchHeader},
                                   {"A", sicoob::kSegmentA},        {"B", sicoob::kSegmentB},
                                   {"J", sicoob::kSegmentJ},        {"other", sicoob::kSegmentOther},
                                   {"trailer", c240::kBatchTrailer}, {"end", c240::kFileTrailer}};
namespace hsbc266 = Cli_pag00220::layout;
// Kept apart from kHsbc below: the two readers have their own segment tables, and this one also
// lists segment B.
constexpr NamedRecord kHsbc266[] = {{"header", c240::kFileHeader},   {"batch", c240::kBatchHeader},
                                    {"A", hsbc266::kSegmentA},         {"B", hsbc266::kSegmentB},
                                    {"J", hsbc266::kSegmentJ},         {"other", hsbc266::kSegmentOther},
                                    {"trailer", c240::kBatchTrailer}, {"end", c240::kFileTrailer}};
namespace hsbc = Cli_pag00208::layout;
constexpr NamedRecord kHsbc[] = {{"header", c240::kFileHeader}, {"batch", c240::kBatchHeader},
                                 {"A", hsbc::kSegmentA},          {"J", hsbc::kSegmentJ},
                                 {"other", hsbc::kSegmentOther},  {"trailer", c240::kBatchTrailer},
                                 {"end", c240::kFileTrailer}};
namespace nossa_caixa = Cli_pag00207::layout;
// Takes its own batch header and names only segment A; a line of another segment goes through
// "other".
constexpr NamedRecord kNossaCaixa[] = {{"header", c240::kFileHeader},     {"batch", nossa_caixa::kBatchHeader},
                                       {"A", nossa_caixa::kSegmentA},       {"other", nossa_caixa::kSegmentOther},
                                       {"trailer", c240::kBatchTrailer},  {"end", c240::kFileTrailer}};

// Pairs the procedure with its width and records. The spans only point at the arrays above, which
// works because those have static storage. The width must belong to the same layout as the
// records, since the fixture tool passes both to one RecordWriter. A new reader needs an entry
// here to be found.
constexpr ReaderLayouts kReaders[] = {
    {"Retorno_Bradesco", bradesco::kWidth, kBradesco},
    {"Retorno_Safra", safra::kWidth, kSafra},
    {"Retorno_Boston", boston::kWidth, kBoston},
    {"Retorno_Mercantil", mercantil_rural::kWidth, kMercantilRural},
    {"Retorno_Rural", mercantil_rural::kWidth, kMercantilRural},
    {"Retorno_Banestes", banestes::kWidth, kBanestes},
    {"Retorno_Itau", c240::kWidth, kItau},
    {"Retorno_Sicredi", c240::kWidth, kItau},
    {"Retorno_Santander", c240::kWidth, kSantander},
    {"Retorno_Brasil", c240::kWidth, kBrasil},
    {"Retorno_Bradesco_MultiPag", c240::kWidth, kMultiPag},
    {"Retorno_Itau_Risco", c240::kWidth, kRisco},
    {"Retorno_CaixaEconomica", c240::kWidth, kCaixa},
    {"Retorno_Banrisul", c240::kWidth, kBanrisul},
    {"Retorno_Sicoob", c240::kWidth, kSicoob},
    {"Retorno_HSBC_266", c240::kWidth, kHsbc266},
    {"Retorno_HSBC", c240::kWidth, kHsbc},
    {"Retorno_NossaCaixa", c240::kWidth, kNossaCaixa},
};

}  // namespace

// Compares the whole name, case included, so "Retorno_HSBC" does not find "Retorno_HSBC_266". The
// result points into kReaders and is not the caller's to free.
const ReaderLayouts* LayoutsOf(std::string_view procedure) {
  // The loop variable must stay a reference: with a copy, the address returned would be that of a
  // local that is gone after the return.
  for (const ReaderLayouts& r : kReaders)
    if (r.procedure == procedure) return &r;
  // The fixture tool turns this null into an error that names the reader.
  return nullptr;
}

}  // namespace tools
