/*
 * Builds the main window and manages the life of the package loaded into it. The menu action loads
 * the library on first use, hands it the environment, connections and MDI area, and then calls its
 * entry point. On the way out the order is reversed: the subwindows close first, then the package
 * finishes, and its code is unloaded last. The entry pointer doubles as the mark that loading
 * succeeded.
 */
#include "ui/host/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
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

// The parameters are moved from here, so the body must read env_ and not env.
MainWindow::MainWindow(plat::Environment env, QString packagePath, QString helpDir, std::string database)
    : env_(std::move(env)), packagePath_(std::move(packagePath)), helpDir_(std::move(helpDir)), database_(std::move(database)) {
  setWindowTitle(QStringLiteral("Contas a Pagar - Retorno CNAB"));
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
  auto* ajuda = menuBar()->addMenu(QStringLiteral("A&juda"));
  ajuda->addAction(QStringLiteral("&Sobre..."), this, [this] {
    QMessageBox::about(this, QStringLiteral("Sobre o Contas a Pagar"),
                       QStringLiteral("<h3>Contas a Pagar &mdash; Retorno CNAB</h3>"
                                      "<p>Importação e consulta dos arquivos de retorno que os bancos devolvem "
                                      "para os pagamentos a fornecedores (CNAB 240 e leiautes próprios de 400 e 500 "
                                      "posições).</p><p>Módulo PKG_PAG00200, telas PAG00200, PAG00201 e PAG00202.</p>"));
  });

  // find, not operator[]: a branch without a processing date must not gain an entry. It yields 0,
  // which the status bar shows as dashes.
  const auto it = env_.dataProc.find(env_.filiProc);
  const plat::TDateTime data = it == env_.dataProc.end() ? 0 : it->second;
  // Sunken panels: without them the sections run into one line of text.
  const auto section = [this](const QString& text) {
    auto* label = new QLabel(text, this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(6, 0, 6, 0);
    statusBar()->addWidget(label);
  };
  section(QStringLiteral("Operador: %1 - %2")
              .arg(QString::fromStdString(env_.operador), QString::fromStdString(env_.nomeOperador)));
  section(QStringLiteral("Filial: %1").arg(QString::fromStdString(env_.filiProc)));
  section(QStringLiteral("Data de processamento: %1")
              .arg(data == 0 ? QStringLiteral("--/--/----") : QString::fromStdString(plat::FormatDateTime("dd/mm/yyyy", data))));
  section(QStringLiteral("Servidor: %1:%2").arg(QString::fromStdString(env_.webURL)).arg(env_.webPort));
  resize(1200, 760);
}

// The order matters: the forms' destructors and the finish function are package code, so both must
// run before the unload.
MainWindow::~MainWindow() {
  if (!package_.isLoaded()) return;
  // Deleted directly, not through close, so no form can refuse. The list is a copy and stays valid
  // while its windows go.
  for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
  if (auto finish = reinterpret_cast<pkg::FinishFunction>(package_.resolve("PKG_Finish"))) finish();
  // Calls the package posted run while its code is still loaded.
  QCoreApplication::sendPostedEvents();
  package_.unload();
}

bool MainWindow::OpenRetornoCNAB() {
  // iniProc_ stays null after a failed attempt, so choosing the menu item again retries the load;
  // after a success the whole block is skipped.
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
      // Unloaded again so that the destructor does not take it for a package in use.
      package_.unload();
      return false;
    }
    // PKG_SetHost is optional, but when exported it has to run before the first IniProc.
    if (setHost) {
      // The context is a local: its address is good only during the setHost call.
      pkg::HostContext context{env_, Hooks().connections(), mdi_, helpDir_.toStdString(), database_};
      setHost(&context);
    }
  }
  iniProc_();
  return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The package's windows go first: their forms live in the package.
  mdi_->closeAllSubWindows();
  // A window still listed, such as one that refused to close, keeps the main window open.
  if (!mdi_->subWindowList().isEmpty()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace host
