#pragma once
// What forms need of the interface beyond plat::Ui: showing forms, the look-up list, the
// search dialog, freezing a window's painting and the help viewer. The Qt view, the
// console and the test script implement it beside their plat::Ui.
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/grid.h"
#include "platform/recordset/recordset.h"

namespace plat {

class TForm;
class TDataSource;

struct PickRequest {
  RecordSet* set = nullptr;
  std::vector<TColumn> columns;  // what the list shows of each row
  std::string title;
  bool multiple = false;
  std::vector<int> selected;  // visible rows checked at the start (multiple)
};

struct SearchRequest {
  std::string title;
  std::vector<TColumn> columns;
};
struct SearchAnswer {
  int column = 0;  // index into SearchRequest::columns
  std::string text;
};

class FormUi {
 public:
  virtual ~FormUi() = default;
  // A form became visible without being modal (an MDI child of the host).
  virtual void ShowForm(TForm& form) = 0;
  // Runs the form's modal loop; returns once the form is no longer shown.
  virtual void RunModal(TForm& form) = 0;
  virtual void FreezePainting(TForm& form, bool frozen) = 0;
  // The rows chosen (visible row indexes), nullopt when the operator cancelled.
  virtual std::optional<std::vector<int>> PickRows(const PickRequest& request) = 0;
  virtual std::optional<SearchAnswer> AskSearch(const SearchRequest& request) = 0;
  virtual void ShowHelp(int context) = 0;
};

FormUi& CurrentFormUi();
void SetCurrentFormUi(FormUi* ui);  // nullptr restores the silent default

}  // namespace plat

namespace plat {

// Freezes the form's painting for the life of the scope, whatever ends it.
class PaintFreeze {
 public:
  explicit PaintFreeze(TForm& form) : form_(form) { CurrentFormUi().FreezePainting(form_, true); }
  ~PaintFreeze() { CurrentFormUi().FreezePainting(form_, false); }
  PaintFreeze(const PaintFreeze&) = delete;
  PaintFreeze& operator=(const PaintFreeze&) = delete;

 private:
  TForm& form_;
};

}  // namespace plat
