#pragma once
// The Qt interface of the screens: message dialogs in Portuguese, the busy window, the
// open-file dialog, the hourglass, and the forms as MDI children or modal dialogs.
#include <QPointer>
#include <functional>
#include <map>
#include <string>

#include "platform/controls/form_ui.h"
#include "platform/ui.h"
#include "ui/busy_window.h"

class QMdiArea;
class QWidget;

namespace ui {

class FormBinding;

// A screen's own view (layout plus binding); screens without one get the generic view.
using ViewFactory = std::function<QWidget*(plat::TForm& form, FormBinding*& binding, QWidget* parent)>;
void RegisterScreenView(const std::string& screenCode, ViewFactory factory);

class QtUi final : public plat::Ui, public plat::FormUi {
 public:
  explicit QtUi(QMdiArea* mdi = nullptr);
  ~QtUi() override;

  int MessageDlg(const std::string& text, plat::MsgType type, const std::vector<plat::MsgButton>& buttons) override;
  int MsgAlert(const std::string& text, plat::MsgType type, const std::vector<std::string>& captions,
               int defaultButton) override;
  void ShowBusy(const std::string& text) override;
  void BusyProgress(double fraction) override;
  void HideBusy() override;
  void ProcessMessages() override;
  std::string OpenFile(const plat::OpenFileRequest& request) override;
  void SetHourglass(bool on) override;

  void ShowForm(plat::TForm& form) override;
  void RunModal(plat::TForm& form) override;
  void FreezePainting(plat::TForm& form, bool frozen) override;
  std::optional<std::vector<int>> PickRows(const plat::PickRequest& request) override;
  std::optional<plat::SearchAnswer> AskSearch(const plat::SearchRequest& request) override;
  void ShowHelp(int context) override;

  // The window showing the form (a sub-window of the MDI area or a dialog), if any.
  QWidget* WindowOf(const plat::TForm& form) const;
  BusyWindow* Busy() const { return busy_; }

 private:
  QWidget* Parent() const;
  QWidget* BuildView(plat::TForm& form, QWidget* parent);

  QPointer<QMdiArea> mdi_;
  std::map<const plat::TForm*, QPointer<QWidget>> windows_;
  QPointer<BusyWindow> busy_;
  int busyDepth_ = 0;
  int hourglass_ = 0;
};

// "Arquivos Texto (*.txt)|*.txt|Todos os Arquivos (*.*)|*.*" as Qt writes filters.
QString QtFileFilter(const std::string& filter);

}  // namespace ui
