#pragma once
// The command line's interface: messages on the output, questions answered on the input.
// Without an answer (end of input) every question takes its default, so a script that
// pipes nothing in never blocks.
#include <functional>
#include <iosfwd>

#include "platform/controls/form_ui.h"
#include "platform/ui.h"

namespace plat {

class ConsoleUi final : public Ui, public FormUi {
 public:
  ConsoleUi(std::istream& in, std::ostream& out);

  // What the command line does in a modal form; without one the form closes at once.
  std::function<void(TForm&)> modalDriver;

  int MessageDlg(const std::string& text, MsgType type, const std::vector<MsgButton>& buttons) override;
  int MsgAlert(const std::string& text, MsgType type, const std::vector<std::string>& captions,
               int defaultButton) override;
  void ShowBusy(const std::string& text) override;
  void BusyProgress(double fraction) override;
  void HideBusy() override;
  void ProcessMessages() override {}
  std::string OpenFile(const OpenFileRequest& request) override;
  void SetHourglass(bool) override {}

  void ShowForm(TForm& form) override;
  void RunModal(TForm& form) override;
  void FreezePainting(TForm&, bool) override {}
  std::optional<std::vector<int>> PickRows(const PickRequest& request) override;
  std::optional<SearchAnswer> AskSearch(const SearchRequest& request) override;
  void ShowHelp(int context) override;

 private:
  bool ReadLine(std::string& line);

  std::istream& in_;
  std::ostream& out_;
  int lastPercent_ = -1;
};

}  // namespace plat
