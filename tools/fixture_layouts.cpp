#include "tools/fixture_layouts.h"

#include "layouts/fixed/banestes_layout.h"
#include "layouts/fixed/boston_layout.h"
#include "layouts/fixed/bradesco_layout.h"
#include "layouts/fixed/mercantil_rural_layout.h"
#include "layouts/fixed/safra_layout.h"

namespace tools {

namespace {

namespace bradesco = Cli_pag00204::layout;
constexpr NamedRecord kBradesco[] = {
    {"header", bradesco::kHeader}, {"detail", bradesco::kDetail}, {"trailer", bradesco::kTrailer}};

namespace safra = Cli_pag00209::layout;
constexpr NamedRecord kSafra[] = {{"header", safra::kHeader}, {"detail", safra::kDetail}, {"trailer", safra::kTrailer}};

namespace boston = Cli_pag00215::layout;
constexpr NamedRecord kBoston[] = {
    {"header", boston::kHeader}, {"detail", boston::kDetail}, {"trailer", boston::kTrailer}};

namespace mercantil_rural = layouts::fixed::mercantil_rural;
constexpr NamedRecord kMercantilRural[] = {{"header", mercantil_rural::kHeader},
                                           {"detail", mercantil_rural::kDetail},
                                           {"trailer", mercantil_rural::kTrailer}};

namespace banestes = Cli_pag00214::layout;
constexpr NamedRecord kBanestes[] = {
    {"header", banestes::kHeader}, {"detail", banestes::kDetail}, {"trailer", banestes::kTrailer}};

constexpr ReaderLayouts kReaders[] = {
    {"Retorno_Bradesco", bradesco::kWidth, kBradesco},
    {"Retorno_Safra", safra::kWidth, kSafra},
    {"Retorno_Boston", boston::kWidth, kBoston},
    {"Retorno_Mercantil", mercantil_rural::kWidth, kMercantilRural},
    {"Retorno_Rural", mercantil_rural::kWidth, kMercantilRural},
    {"Retorno_Banestes", banestes::kWidth, kBanestes},
};

}  // namespace

const ReaderLayouts* LayoutsOf(std::string_view procedure) {
  for (const ReaderLayouts& r : kReaders)
    if (r.procedure == procedure) return &r;
  return nullptr;
}

}  // namespace tools
