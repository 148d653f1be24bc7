/*
 * Plays the user interface in tests: calls are logged, and dialogs reply from queues the test
 * fills beforehand, front first. With an empty queue a default reply is given, so no dialog waits.
 */
#include "platform/recording_ui.h"

namespace plat {

int RecordingUi::MessageDlg(const std::string& text, MsgType type, const std::vector<MsgButton>& buttons) {
  calls.push_back({"MessageDlg", text, type});
  if (!answers.empty()) {
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  return FirstButtonAnswer(buttons);
}

int RecordingUi::MsgAlert(const std::string& text, MsgType type, const std::vector<std::string>&,
                          int defaultButton) {
  calls.push_back({"MsgAlert", text, type});
  if (!answers.empty()) {
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  // Answers are 9 plus the button's number from one: defaultButton 2 gives 11; zero or less counts
  // as the first button and gives 10.
  return 9 + (defaultButton > 0 ? defaultButton : 1);
}

void RecordingUi::ShowBusy(const std::string& text) {
  ++busyDepth;
  calls.push_back({"ShowBusy", text, MsgType::Information});
}

// Left out of the log, so progress steps do not disturb the recorded sequence.
void RecordingUi::BusyProgress(double) {}

void RecordingUi::HideBusy() {
  // An unmatched HideBusy is still logged, but the depth stops at zero.
  if (busyDepth > 0) --busyDepth;
  calls.push_back({"HideBusy", "", MsgType::Information});
}

std::string RecordingUi::OpenFile(const OpenFileRequest& request) {
  calls.push_back({"OpenFile", request.title, MsgType::Information});
  if (files.empty()) return {};
  std::string f = files.front();
  files.pop_front();
  return f;
}

void RecordingUi::SetHourglass(bool on) { calls.push_back({"SetHourglass", on ? "on" : "off", MsgType::Information}); }

std::vector<std::string> RecordingUi::Messages() const {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.kind == "MessageDlg" || c.kind == "MsgAlert") out.push_back(c.text);
  return out;
}

}  // namespace plat
