#pragma once
// A record's layout as data: each field of the file with its positions and what goes into
// the working set from it. A reader applies its table to a record; what a table cannot say
// (the situation decision, checks between fields) stays in the reader's short handler.
#include <span>
#include <string_view>
#include <vector>

#include "layouts/core/line_fields.h"
#include "platform/recordset/recordset.h"

namespace layouts {

class ReadingCore;

enum class Put {
  Keep,       // read by the handler (or only written by fixtures), not applied by the table
  Text,       // column = the bytes as text; from `fallback` when these are blank
  DueDate,    // column = StringToDate(bytes, format)
  PayDate,    // CNAB_DtPagamento(bytes, format)
  Paid,       // CNAB_VrPagamento
  Discount,   // CNAB_VrDesconto (accumulates)
  Surcharge,  // CNAB_VrAcrescimo (accumulates)
  Movement,   // CNAB_TpMovimento
};

struct FieldRule {
  std::string_view name;  // the file's field, unique within its record
  Pos pos;
  Put put = Put::Keep;
  std::string_view column = {};    // cdsRetorno column of Text and DueDate
  std::string_view format = {};    // dates: "ddmmyyyy", "yyyymmdd", "ddmmyy"
  std::string_view fallback = {};  // Text: name of the field read when this one is blank
};

using RecordLayout = std::span<const FieldRule>;

// Position of a named field, at compile time where the table is constexpr.
constexpr Pos PosOf(RecordLayout layout, std::string_view name) {
  for (const FieldRule& f : layout)
    if (f.name == name) return f.pos;
  throw "field not in layout";  // a compile error in constant evaluation
}

// A layout bound to the working set: columns resolved once, applied to every record.
class BoundLayout {
 public:
  BoundLayout(ReadingCore& core, RecordLayout layout);
  // Applies the rules in table order on the row being written.
  void Apply(std::string_view line, long long number, std::string_view recordType) const {
    if (!steps_.empty()) ApplySteps(line, number, recordType);
  }

 private:
  // The rule's parts each record needs, held in the step: no look-up through the table.
  struct Step {
    Put put;
    Pos pos;
    Pos fallback;
    std::string_view format;
    mutable plat::Field column;  // a handle: writing through it changes the row, not the step
  };
  void ApplySteps(std::string_view line, long long number, std::string_view recordType) const;

  ReadingCore& core_;
  std::vector<Step> steps_;
};

}  // namespace layouts
