#pragma once
// What the screens need of the user interface. The screen models call it; the Qt view,
// the console and the test script implement it.
#include <string>
#include <vector>

namespace plat {

enum class MsgType { Warning, Error, Information, Confirmation, Custom };
enum class MsgButton { Yes, No, Ok, Cancel };

// Message dialog answers, as the platform numbers them (MsgAlert answers 9 + button).
inline constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;

struct OpenFileRequest {
  std::string title;
  std::string filter;            // "Arquivos Texto (*.txt)|*.txt|Todos os Arquivos (*.*)|*.*"
  std::string defaultExtension;  // "*.*"
  std::string initialDir;
};

class Ui {
 public:
  virtual ~Ui() = default;

  // Message dialog with the given buttons; returns mrOk, mrYes, mrNo...
  virtual int MessageDlg(const std::string& text, MsgType type, const std::vector<MsgButton>& buttons) = 0;
  // Dialog with buttons captioned as given; returns 9 + the 1-based index of the choice
  // (10 for the first, 11 for the second), the default button's answer when dismissed.
  virtual int MsgAlert(const std::string& text, MsgType type, const std::vector<std::string>& captions,
                       int defaultButton) = 0;
  // Busy window with a text; progress in [0, 1] where the work reports it, < 0 for none.
  virtual void ShowBusy(const std::string& text) = 0;
  virtual void BusyProgress(double fraction) = 0;
  virtual void HideBusy() = 0;
  // Let the interface repaint and react while long work runs on its thread.
  virtual void ProcessMessages() = 0;
  // An empty result means the operator cancelled.
  virtual std::string OpenFile(const OpenFileRequest& request) = 0;
  virtual void SetHourglass(bool on) = 0;
};

// The answer a button gives (mrYes for Yes...).
int ButtonAnswer(MsgButton button);
// The answer of a dialog dismissed without a choice: its first button's.
int FirstButtonAnswer(const std::vector<MsgButton>& buttons);

// The interface of this process. Defaults to a silent one until a driver installs its own.
Ui& CurrentUi();
void SetCurrentUi(Ui* ui);  // nullptr restores the silent default

// ActiveShowAvi / DeactiveShowAvi of the house library.
void ActiveShowAvi(const std::string& text);
void DeactiveShowAvi();

// Removes the busy window when the scope ends, whatever ends it.
class BusyScope {
 public:
  explicit BusyScope(const std::string& text) { ActiveShowAvi(text); }
  ~BusyScope() { DeactiveShowAvi(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace plat
