#pragma once
// A grid whose one text column takes the width the others leave, so that long texts are
// elided in it instead of pushing the last columns behind a scroll bar.
#include <string>

class QTableView;

namespace ui {

// The view's model is the binding's RecordSetModel; kept across every reload.
void FillWithColumn(QTableView* view, const std::string& fieldName);

}  // namespace ui
