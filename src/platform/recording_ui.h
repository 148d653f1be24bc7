#pragma once
// A scripted interface for tests: answers are queued beforehand, every call is recorded.
#include <deque>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace plat {

class RecordingUi final : public Ui {
 public:
  struct Call {
    std::string kind;  // "MessageDlg", "MsgAlert", "ShowBusy", "HideBusy", "OpenFile", ...
    std::string text;
    MsgType type = MsgType::Information;
  };

  // Queued answers; when the queue is empty the first button (or default) answers.
  std::deque<int> answers;
  std::deque<std::string> files;
  std::vector<Call> calls;
  int processMessagesCount = 0;
  int busyDepth = 0;

  int MessageDlg(const std::string& text, MsgType type, const std::vector<MsgButton>& buttons) override;
  int MsgAlert(const std::string& text, MsgType type, const std::vector<std::string>& captions,
               int defaultButton) override;
  void ShowBusy(const std::string& text) override;
  void BusyProgress(double fraction) override;
  void HideBusy() override;
  void ProcessMessages() override { ++processMessagesCount; }
  std::string OpenFile(const OpenFileRequest& request) override;
  void SetHourglass(bool on) override;

  // Texts of the message dialogs shown, in order.
  std::vector<std::string> Messages() const;
};

// Installs a recording interface for the life of the scope.
class ScopedRecordingUi {
 public:
  ScopedRecordingUi() { SetCurrentUi(&ui); }
  ~ScopedRecordingUi() { SetCurrentUi(nullptr); }
  RecordingUi ui;
};

}  // namespace plat
