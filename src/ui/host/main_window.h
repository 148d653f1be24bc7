#pragma once
#include <QLibrary>
#include <QMainWindow>

#include "platform/env/environment.h"

class QMdiArea;

namespace host {

// The host's MDI main window: its menu loads the package and enters it through IniProc.
class MainWindow : public QMainWindow {
 public:
  MainWindow(plat::Environment env, QString packagePath, QString helpDir, std::string database);
  ~MainWindow() override;
  QMdiArea* Mdi() const { return mdi_; }
  // Loads the package once, hands it the host, calls IniProc. False with a message
  // shown when the package cannot be loaded.
  bool OpenRetornoCNAB();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  plat::Environment env_;
  QString packagePath_, helpDir_;
  std::string database_;
  QMdiArea* mdi_;
  QLibrary package_;
  void (*iniProc_)() = nullptr;
};

}  // namespace host
