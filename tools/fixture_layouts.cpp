#include "tools/fixture_layouts.h"

#include "layouts/fixed/bradesco_layout.h"

namespace tools {

namespace {

namespace bradesco = Cli_pag00204::layout;
constexpr NamedRecord kBradesco[] = {
    {"header", bradesco::kHeader}, {"detail", bradesco::kDetail}, {"trailer", bradesco::kTrailer}};

constexpr ReaderLayouts kReaders[] = {
    {"Retorno_Bradesco", bradesco::kWidth, kBradesco},
};

}  // namespace

const ReaderLayouts* LayoutsOf(std::string_view procedure) {
  for (const ReaderLayouts& r : kReaders)
    if (r.procedure == procedure) return &r;
  return nullptr;
}

}  // namespace tools
