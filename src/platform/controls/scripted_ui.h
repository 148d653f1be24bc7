#pragma once
// The test script's side of the form services: what the operator does in each modal
// form, the rows picked, the searches typed. Every call goes into the RecordingUi's
// record beside the message dialogs, so one list tells the order of everything.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/controls/form_ui.h"
#include "platform/recording_ui.h"

namespace plat {

class ScriptedFormUi final : public FormUi {
 public:
  explicit ScriptedFormUi(RecordingUi& log) : log_(log) {}

  // One step per modal form, in order; a form still open after its step (or without a
  // step) is closed, as an operator clicking the window's close button.
  std::deque<std::function<void(TForm&)>> modalSteps;
  std::deque<std::optional<std::vector<int>>> picks;        // empty queue: cancelled
  std::deque<std::optional<SearchAnswer>> searches;         // empty queue: cancelled
  std::vector<PickRequest> pickRequests;
  std::vector<int> helpContexts;
  int frozen = 0;  // painting freezes still in force

  void ShowForm(TForm& form) override;
  void RunModal(TForm& form) override;
  void FreezePainting(TForm& form, bool frozen) override;
  std::optional<std::vector<int>> PickRows(const PickRequest& request) override;
  std::optional<SearchAnswer> AskSearch(const SearchRequest& request) override;
  void ShowHelp(int context) override;

 private:
  RecordingUi& log_;
};

// Installs a recording plat::Ui and a scripted FormUi for the life of the scope.
class ScopedScriptedUi {
 public:
  ScopedScriptedUi();
  ~ScopedScriptedUi();
  ScopedScriptedUi(const ScopedScriptedUi&) = delete;
  ScopedScriptedUi& operator=(const ScopedScriptedUi&) = delete;
  RecordingUi ui;
  ScriptedFormUi forms{ui};
  // Kinds of the calls recorded, in order ("ShowModal", "MessageDlg"...).
  std::vector<std::string> Kinds() const;
};

}  // namespace plat
