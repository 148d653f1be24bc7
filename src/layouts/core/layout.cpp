/*
 * Turns a layout table into steps once, when it is bound, then runs them on each record: bytes are
 * cut from the line and written to a column or passed to the core's converters. The working set
 * must already be on the row to fill, which WalkLines appends before the line is handled.
 */
#include "layouts/core/layout.h"

#include "layouts/core/reading_core.h"
#include "platform/latin1.h"
#include "platform/text.h"

namespace layouts {

BoundLayout::BoundLayout(ReadingCore& core, RecordLayout layout) : core_(core) {
  for (const FieldRule& rule : layout) {
    if (rule.put == Put::Keep) continue;
    Step step{rule.put, rule.pos, {0, 0}, rule.format, plat::Field(nullptr, -1)};
    // Without a fallback the position keeps length 0, which ApplySteps takes as none; a name
    // missing from the table throws here, while binding.
    if (!rule.fallback.empty()) step.fallback = PosOf(layout, rule.fallback);
    if (!rule.column.empty()) step.column = core.cdsRetorno.FieldByName(rule.column);
    steps_.push_back(step);
  }
}

void BoundLayout::ApplySteps(std::string_view line, long long number, std::string_view type) const {
  for (const Step& s : steps_) {
    std::string_view bytes = Raw(line, s.pos);
    switch (s.put) {
      case Put::Text:
        // A field beyond the end of a short line reads as empty, so it takes the fallback too.
        if (s.fallback.length > 0 && plat::EmptyString(bytes)) bytes = Raw(line, s.fallback);
        core_.WriteFileText(s.column, bytes);
        break;
      case Put::DueDate:
        s.column.SetAsDateTime(core_.StringToDate(bytes, s.format));
        break;
      case Put::PayDate: core_.CNAB_DtPagamento(type, number, bytes, s.format); break;
      case Put::Paid: core_.CNAB_VrPagamento(type, number, bytes); break;
      case Put::Discount: core_.CNAB_VrDesconto(type, number, bytes); break;
      case Put::Surcharge: core_.CNAB_VrAcrescimo(type, number, bytes); break;
      case Put::Movement: core_.WriteMovement(type, number, bytes); break;
      case Put::Keep: break;
    }
  }
}

}  // namespace layouts
