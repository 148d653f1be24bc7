#include "ui/busy_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace ui {

BusyWindow::BusyWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Aguarde"));
  setModal(false);
  // It only shows progress: the window the operator works in keeps the keyboard, and the
  // focus the work left there is still there when it hides.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  text_->setMinimumWidth(320);
  bar_ = new QProgressBar(this);
  bar_->setTextVisible(true);
  layout->addWidget(text_);
  layout->addWidget(bar_);
}

void BusyWindow::Start(const QString& text) {
  text_->setText(text);
  bar_->setRange(0, 0);  // busy until the work reports how far it is
  show();
  raise();
}

void BusyWindow::Progress(double fraction) {
  if (fraction < 0) {
    bar_->setRange(0, 0);
    return;
  }
  bar_->setRange(0, 1000);
  bar_->setValue(static_cast<int>(std::min(1.0, fraction) * 1000));
  bar_->setFormat(QStringLiteral("%1%").arg(static_cast<int>(std::min(1.0, fraction) * 100)));
}

}  // namespace ui
