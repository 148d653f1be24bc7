#include "platform/ui.h"

namespace plat {

namespace {

// Answers every question with its default and shows nothing: a process without a driver
// (a library test, a server) must never block on a dialog.
class SilentUi final : public Ui {
 public:
  int MessageDlg(const std::string&, MsgType, const std::vector<MsgButton>& buttons) override {
    return FirstButtonAnswer(buttons);
  }
  int MsgAlert(const std::string&, MsgType, const std::vector<std::string>&, int defaultButton) override {
    return 9 + (defaultButton > 0 ? defaultButton : 1);
  }
  void ShowBusy(const std::string&) override {}
  void BusyProgress(double) override {}
  void HideBusy() override {}
  void ProcessMessages() override {}
  std::string OpenFile(const OpenFileRequest&) override { return {}; }
  void SetHourglass(bool) override {}
};

SilentUi g_silent;
Ui* g_current = &g_silent;

}  // namespace

int FirstButtonAnswer(const std::vector<MsgButton>& buttons) {
  return buttons.empty() ? mrOk : ButtonAnswer(buttons.front());
}

int ButtonAnswer(MsgButton button) {
  switch (button) {
    case MsgButton::Yes: return mrYes;
    case MsgButton::No: return mrNo;
    case MsgButton::Cancel: return mrCancel;
    case MsgButton::Ok: return mrOk;
  }
  return mrOk;
}

Ui& CurrentUi() { return *g_current; }
void SetCurrentUi(Ui* ui) { g_current = ui ? ui : &g_silent; }

void ActiveShowAvi(const std::string& text) { CurrentUi().ShowBusy(text); }
void DeactiveShowAvi() { CurrentUi().HideBusy(); }

}  // namespace plat
