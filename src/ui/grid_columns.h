#pragma once
// Column widths of a grid: wide enough for the title and for what the first rows show,
// and, once the operator dragged a column, that width for the rest of the session.
class QTableView;

namespace ui {

class RecordSetModel;

// Sets the widths after a reload; columns the operator sized keep theirs.
void FitColumns(QTableView* view, const RecordSetModel& model);
// Remembers the operator's drags under the grid's name, for every view of that grid.
void KeepOperatorWidths(QTableView* view, const RecordSetModel& model);

}  // namespace ui
