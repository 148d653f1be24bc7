#include "tools/fixture_layouts.h"

#include "layouts/cnab240/cnab240_layout.h"
#include "layouts/cnab240/bradesco_multipag_layout.h"
#include "layouts/cnab240/brasil_layout.h"
#include "layouts/cnab240/itau_layout.h"
#include "layouts/cnab240/itau_risco_layout.h"
#include "layouts/cnab240/santander_layout.h"
#include "layouts/fixed/bradesco_layout.h"

namespace tools {

namespace {

namespace bradesco = Cli_pag00204::layout;
constexpr NamedRecord kBradesco[] = {
    {"header", bradesco::kHeader}, {"detail", bradesco::kDetail}, {"trailer", bradesco::kTrailer}};

namespace c240 = layouts::cnab240::layout;
namespace itau = Cli_pag00205::layout;
constexpr NamedRecord kItau[] = {{"header", c240::kFileHeader}, {"batch", c240::kBatchHeader},
                                 {"A", itau::kSegmentA},         {"J", itau::kSegmentJ},
                                 {"N", itau::kSegmentN},         {"O", itau::kSegmentO},
                                 {"other", itau::kSegmentOther}, {"trailer", c240::kBatchTrailer},
                                 {"end", c240::kFileTrailer}};
namespace santander = Cli_pag00211::layout;
constexpr NamedRecord kSantander[] = {{"header", c240::kFileHeader},     {"batch", c240::kBatchHeader},
                                      {"A", santander::kSegmentA},         {"J", santander::kSegmentJ},
                                      {"N", santander::kSegmentN},         {"O", santander::kSegmentO},
                                      {"other", santander::kSegmentOther}, {"trailer", c240::kBatchTrailer},
                                      {"end", c240::kFileTrailer}};
namespace brasil = Cli_pag00212::layout;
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

constexpr ReaderLayouts kReaders[] = {
    {"Retorno_Bradesco", bradesco::kWidth, kBradesco},
    {"Retorno_Itau", c240::kWidth, kItau},
    {"Retorno_Sicredi", c240::kWidth, kItau},
    {"Retorno_Santander", c240::kWidth, kSantander},
    {"Retorno_Brasil", c240::kWidth, kBrasil},
    {"Retorno_Bradesco_MultiPag", c240::kWidth, kMultiPag},
    {"Retorno_Itau_Risco", c240::kWidth, kRisco},
};

}  // namespace

const ReaderLayouts* LayoutsOf(std::string_view procedure) {
  for (const ReaderLayouts& r : kReaders)
    if (r.procedure == procedure) return &r;
  return nullptr;
}

}  // namespace tools
