/*
 * Keeps one constant Shape for each record structure and finds the one that belongs to a catalogue
 * entry. The shapes are put together at compile time from the frames' rules and the readers'
 * layout tables, so a position changed there moves here too. ShapeOf hands out pointers to these
 * constants, which live as long as the program.
 */
#include "layouts/detect/reader_shapes.h"

#include "layouts/cnab240/cnab240_frame.h"
#include "layouts/cnab240/cnab240_layout.h"
#include "layouts/fixed/banestes_layout.h"
#include "layouts/fixed/bradesco_layout.h"
#include "layouts/fixed/fixed_frame.h"
#include "layouts/fixed/mercantil_rural_layout.h"
#include "layouts/fixed/safra_boston_layout.h"

namespace layouts::detect {

namespace {

constexpr Pos kNone{0, 0};

// A name absent from the table gives kNone, the same as a header without that field. Renaming a
// field in a layout table therefore raises no compile error here.
constexpr Pos Find(RecordLayout layout, std::string_view name) {
  for (const FieldRule& f : layout)
    if (f.name == name) return f.pos;
  return kNone;
}

namespace c240 = cnab240::layout;
constexpr Shape kCnab240{"CNAB 240",
                         c240::kWidth,
                         cnab240::kWalk240.recordTypePosition,
                         cnab240::kWalk240.validTypes,
                         Find(c240::kFileHeader, "BANCO"),
                         Find(c240::kFileHeader, "TPARQUIVO"),
                         c240::kReturnKind,
                         c240::kRemittanceKind};

// A fixed-width reader's shape from its layout namespace.
#define FIXED_SHAPE(ns)                                                                                    \
  Shape {                                                                                                  \
    "400 posições", ns::kWidth, fixed::kFixedWidth.recordTypePosition, fixed::kFixedWidth.validTypes,                      \
        Find(ns::kHeader, "CDBANCO"), Find(ns::kHeader, "TPARQUIVO"), ns::kReturnKind, ns::kRemittanceKind \
  }
constexpr Shape kSafraBoston = FIXED_SHAPE(fixed::safra_boston);
constexpr Shape kMercantilRural = FIXED_SHAPE(fixed::mercantil_rural);
// Works out to 400 positions, bank code at 77–79 and file kind at 2, where "2" is a return and "1"
// a remittance.
constexpr Shape kBanestes = FIXED_SHAPE(Cli_pag00214::layout);
#undef FIXED_SHAPE
// Pag-For's header names neither the bank nor the file kind: its width tells it.
constexpr Shape kPagFor{"Pag-For", Cli_pag00204::layout::kWidth, fixed::kFixedWidth.recordTypePosition,
                        fixed::kFixedWidth.validTypes, kNone, kNone, {}, {}};

struct FixedRow {
  std::string_view procedure;
  const Shape* shape;
};
// The names must equal the catalogue's procedure exactly. Two readers may share a shape, so a
// shape alone does not identify the reader.
constexpr FixedRow kFixed[] = {
    {"Retorno_Bradesco", &kPagFor},        {"Retorno_Safra", &kSafraBoston}, {"Retorno_Boston", &kSafraBoston},
    {"Retorno_Mercantil", &kMercantilRural}, {"Retorno_Rural", &kMercantilRural}, {"Retorno_Banestes", &kBanestes},
};

}  // namespace

const Shape* ShapeOf(const CatalogueEntry& reader) {
  if (!reader.built) return nullptr;
  if (reader.frame == Frame::Cnab240) return &kCnab240;
  for (const FixedRow& row : kFixed)
    if (row.procedure == reader.procedure) return row.shape;
  // A built fixed-width reader without a row in kFixed also ends here, so a new one needs its row.
  return nullptr;
}

}  // namespace layouts::detect
