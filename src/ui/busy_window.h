#pragma once
// The busy window: a text and, where the work reports it, a real progress bar.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace ui {

class BusyWindow : public QDialog {
 public:
  explicit BusyWindow(QWidget* parent = nullptr);
  void Start(const QString& text);
  // fraction in [0, 1]; below 0 the bar only shows that work goes on.
  void Progress(double fraction);
  QProgressBar* Bar() const { return bar_; }

 private:
  QLabel* text_;
  QProgressBar* bar_;
};

}  // namespace ui
