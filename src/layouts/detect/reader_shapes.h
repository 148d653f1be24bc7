#pragma once
// What the record structure of each reader's file looks like, as data: the frame gives
// what its banks share (record type position, valid types, the CNAB 240 header), a
// fixed-width reader's own layout table its width and where its header holds the bank
// code and the file kind.
#include <string_view>

#include "layouts/catalogue/catalogue.h"
#include "layouts/core/line_fields.h"

namespace layouts::detect {

struct Shape {
  std::string_view layoutName;   // as the operator knows it: "CNAB 240", "Pag-For"
  int width;                     // positions of a record
  int recordTypePosition;
  std::string_view validTypes;   // record types after the header
  Pos bankCode;                  // {0, 0}: the header holds none
  Pos fileKind;                  // {0, 0}: the header holds none
  std::string_view returnKind;   // what fileKind holds in a return
  std::string_view remittanceKind;  // and in the company's remittance; empty when unknown
};

// The shape of a reader of the catalogue; null for a reader without one (not built).
const Shape* ShapeOf(const CatalogueEntry& reader);

}  // namespace layouts::detect
