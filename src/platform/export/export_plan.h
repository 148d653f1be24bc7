#pragma once
// What the CSV and XLSX writers share: the columns to write and how each cell reads.
#include <string>
#include <vector>

#include "platform/export/export.h"

namespace plat::xport {

struct Column {
  int field = -1;
  std::string title;
  FieldKind kind = FieldKind::String;
  int decimals = -1;  // from the display format; -1: cents when the value has them
};

std::vector<Column> PlanColumns(const ExportSheet& sheet);

// Decimals to write for a float cell of the column.
int DecimalsFor(const Column& c, double v);

// Runs fn(visibleRow) over the rows to write; with everyRow the filter is lifted for the
// walk and put back, with the cursor where it was.
template <class Fn>
void ForRows(const ExportSheet& sheet, Fn fn) {
  RecordSet& set = *sheet.set;
  if (!set.Active()) return;
  const bool lift = sheet.everyRow && set.Filtered();
  const int recNo = set.RecNo();
  if (lift) {
    set.DisableControls();
    set.SetFiltered(false);
  }
  struct Restore {
    RecordSet& set;
    bool lift;
    int recNo;
    ~Restore() {
      if (!lift) return;
      set.SetFiltered(true);
      if (recNo > 0) set.SetRecNo(recNo);
      set.EnableControls();
    }
  } restore{set, lift, recNo};
  const int n = set.RecordCount();
  for (int r = 0; r < n; ++r) fn(r);
}

}  // namespace plat::xport
