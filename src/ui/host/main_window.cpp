#include "ui/host/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include "package/host_context.h"
#include "platform/datetime.h"
#include "ui/host/host_hooks.h"

namespace host {

MainWindow::MainWindow(plat::Environment env, QString packagePath, QString helpDir)
    : env_(std::move(env)), packagePath_(std::move(packagePath)), helpDir_(std::move(helpDir)) {
  setWindowTitle(QStringLiteral("Contas a Pagar"));
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);

  auto* pagar = menuBar()->addMenu(QStringLiteral("&Contas a Pagar"));
  pagar->addAction(QStringLiteral("&Retorno CNAB"), this, [this] { OpenRetornoCNAB(); });
  pagar->addSeparator();
  pagar->addAction(QStringLiteral("&Sair"), this, &QWidget::close);
  auto* janela = menuBar()->addMenu(QStringLiteral("&Janela"));
  janela->addAction(QStringLiteral("Em &cascata"), mdi_, &QMdiArea::cascadeSubWindows);
  janela->addAction(QStringLiteral("&Lado a lado"), mdi_, &QMdiArea::tileSubWindows);

  const plat::TDateTime data = plat::DataProc(env_.filiProc);
  statusBar()->addWidget(new QLabel(QStringLiteral("Operador: %1 - %2")
                                        .arg(QString::fromStdString(env_.operador), QString::fromStdString(env_.nomeOperador))));
  statusBar()->addWidget(new QLabel(QStringLiteral("Filial: %1").arg(QString::fromStdString(env_.filiProc))));
  statusBar()->addWidget(new QLabel(QStringLiteral("Data: %1").arg(
      data == 0 ? QStringLiteral("--/--/----") : QString::fromStdString(plat::FormatDateTime("dd/mm/yyyy", data)))));
  resize(1200, 760);
}

MainWindow::~MainWindow() {
  if (!package_.isLoaded()) return;
  for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
  if (auto finish = reinterpret_cast<pkg::FinishFunction>(package_.resolve("PKG_Finish"))) finish();
  package_.unload();
}

bool MainWindow::OpenRetornoCNAB() {
  if (!iniProc_) {
    package_.setFileName(packagePath_);
    if (!package_.load()) {
      QMessageBox::critical(this, QStringLiteral("Erro"),
                            QStringLiteral("Não foi possível carregar o pacote %1:\n%2").arg(packagePath_, package_.errorString()));
      return false;
    }
    auto setHost = reinterpret_cast<pkg::SetHostFunction>(package_.resolve("PKG_SetHost"));
    iniProc_ = reinterpret_cast<pkg::IniProcFunction>(package_.resolve("IniProc"));
    if (!iniProc_) {
      QMessageBox::critical(this, QStringLiteral("Erro"), QStringLiteral("O pacote %1 não exporta IniProc.").arg(packagePath_));
      package_.unload();
      return false;
    }
    if (setHost) {
      pkg::HostContext context{env_, Hooks().connections, mdi_, helpDir_.toStdString()};
      setHost(&context);
    }
  }
  iniProc_();
  return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The package's windows go first: their forms live in the package.
  mdi_->closeAllSubWindows();
  if (!mdi_->subWindowList().isEmpty()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace host
