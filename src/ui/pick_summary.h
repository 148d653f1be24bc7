#pragma once
// What a list picker holds, shown beside it: "2 escolhidos: 001 - Nome; 002 - Nome",
// elided to the room there is, the whole list in the tooltip.
#include <QLabel>
#include <QPointer>
#include <string>

namespace plat {
class RecordSet;
}

namespace ui {

class PickSummary : public QLabel {
 public:
  // list: the picker's working list ("k1,k2"); names: the set the picker shows, which
  // gives each key its name while it is open (keys alone otherwise).
  // picker: its look-up button, whose enabled state the summary follows.
  PickSummary(const std::string& list, plat::RecordSet& names, std::string keyField, std::string nameField,
              QWidget* picker, QWidget* parent);
  // Reads the list again; cheap, called after anything that may have changed it.
  void Refresh();
  QString FullText() const { return full_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QPointer<QWidget> picker_;
  const std::string& list_;
  plat::RecordSet& names_;
  std::string keyField_, nameField_;
  QString full_;
};

// Refreshes the summaries after every click and menu command inside root and whenever
// root is shown: the pickers, "Carregar opções" and "Limpar" all change the lists that way.
void RefreshSummariesOnCommands(QWidget* root);

}  // namespace ui
