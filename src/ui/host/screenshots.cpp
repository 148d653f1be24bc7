#include "ui/host/screenshots.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

#include "ui/busy_window.h"
#include "ui/help_viewer.h"
#include "ui/host/login_dialog.h"
#include "ui/host/main_window.h"

namespace host {

namespace {

using Save = std::function<void(QWidget*, const QString&)>;

// The whole screen: a modal dialog and its message boxes are windows of their own.
void SaveScreen(const QString& path) {
  QApplication::processEvents();
  if (QScreen* screen = QGuiApplication::primaryScreen()) screen->grabWindow(0).save(path);
}

void WaitFor(const std::function<bool()>& ready) {
  QElapsedTimer clock;
  clock.start();
  while (!ready() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Typed as the operator types: an edit the binding hears, then the focus moves on.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  edit->insert(text);
  QApplication::processEvents();
}

// Drives the import dialog as an operator would: bank, file, out of the panel (the read
// pass), the review saved; then the confirmation, every message box answered by its
// default button and the reversal question saved on its way.
void ReviewAndConfirm(const QString& dir, const QString& file) {
  QWidget* dialog = nullptr;
  WaitFor([&] { return (dialog = QApplication::activeModalWidget()) != nullptr; });
  auto* banco = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("medCdBanco")) : nullptr;
  auto* arquivo = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("medArquivo")) : nullptr;
  auto* grid = dialog ? dialog->findChild<QTableView*>(QStringLiteral("dsgRetorno")) : nullptr;
  auto* confirma = dialog ? dialog->findChild<QToolButton*>(QStringLiteral("sbtConfirma")) : nullptr;
  if (!banco || !arquivo || !grid || !confirma) {
    if (dialog) dialog->close();
    return;
  }
  WaitFor([&] { return banco->hasFocus(); });
  Type(banco, QStringLiteral("237"));
  Type(arquivo, file);  // leaving the bank code looks the bank up
  grid->setFocus(Qt::MouseFocusReason);  // out of the panel: the read pass
  WaitFor([&] { return grid->model()->rowCount() > 0; });
  if (grid->model()->rowCount() > 1) grid->selectRow(1);  // a row with its problems below
  SaveScreen(dir + "/import-revisao.png");
  if (auto* picture = dialog->findChild<QWidget*>(QStringLiteral("situationBar")))
    picture->grab().save(dir + "/import-situacoes.png");
  if (!confirma->isEnabled()) {
    dialog->close();
    return;
  }
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [dir, dialog] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (box->text().startsWith(QStringLiteral("Existe(m) ocorrência(s) referente a estorno")))
      SaveScreen(dir + "/import-estorno.png");
    // A file imported before: answered "Não", the dialog stays open and is closed here.
    const bool reimport = box->text().contains(QStringLiteral("Importar o arquivo novamente?"));
    if (reimport) SaveScreen(dir + "/import-reimportar.png");
    if (box->defaultButton()) box->defaultButton()->click();
    else box->accept();
    if (reimport) QTimer::singleShot(200, dialog, [dialog] { dialog->close(); });
  });
  answerer.start(100);
  confirma->click();
}

}  // namespace

void TakeScreenshots(MainWindow& window, const QString& dir, const Login& login) {
  QDir().mkpath(dir);
  const Save save = [dir](QWidget* w, const QString& name) {
    QApplication::processEvents();
    w->grab().save(dir + "/" + name);
  };
  QTimer::singleShot(300, &window, [&window, save, login, dir] {
    LoginDialog dlg(&window);
    dlg.Prefill(login);
    dlg.show();
    save(&dlg, "login.png");
    dlg.hide();

    window.OpenRetornoCNAB();
    QApplication::processEvents();
    save(&window, "host.png");

    // The operator's first step: a company typed and left, answered from the database.
    if (auto* empresa = window.findChild<QLineEdit*>(QStringLiteral("medCdEmpresa"))) {
      // Focus moves only in the active window (Xvfb runs no window manager to make it so).
      window.activateWindow();
      QApplication::processEvents();
      empresa->setFocus();
      QApplication::processEvents();
      empresa->insert(QStringLiteral("01"));
      // Leaving the company's panel (for the grid) is what checks the company.
      for (auto* grid : window.findChildren<QAbstractItemView*>())
        if (grid->isVisible()) {
          grid->setFocus(Qt::TabFocusReason);
          break;
        }
      QApplication::processEvents();
      save(&window, "host-empresa.png");

      // The payables of the first return, with their situations in colour.
      if (auto* pages = window.findChild<QTabWidget*>(QStringLiteral("pgcPadrao"))) {
        pages->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        pages->setCurrentIndex(2);
        QApplication::processEvents();
        save(&window, "host-boletos.png");
        pages->setCurrentIndex(0);
      }

      // The filter dialog, shown as the operator opens it, then left as it was.
      if (auto* filtro = window.findChild<QAction*>(QStringLiteral("mnuFiltro")); filtro && filtro->isEnabled()) {
        QTimer::singleShot(0, [dir] {
          QWidget* dialog = nullptr;
          WaitFor([&] { return (dialog = QApplication::activeModalWidget()) != nullptr; });
          SaveScreen(dir + "/filtro.png");
          if (dialog) dialog->close();
        });
        filtro->trigger();
      }

      // The payables no return answered, as the browser's "Sem retorno…" lists them.
      if (auto* semRetorno = window.findChild<QToolButton*>(QStringLiteral("btnSemRetorno")); semRetorno && semRetorno->isEnabled()) {
        QTimer::singleShot(0, [dir] {
          QWidget* dialog = nullptr;
          WaitFor([&] { return (dialog = QApplication::activeModalWidget()) != nullptr; });
          SaveScreen(dir + "/sem-retorno.png");
          if (dialog) dialog->close();
        });
        semRetorno->click();
      }

      const QString file = QProcessEnvironment::systemEnvironment().value(QStringLiteral("CNAB_SCREENSHOT_RETURN"));
      auto* incluir = window.findChild<QAction*>(QStringLiteral("mnuIncluir"));
      if (!file.isEmpty() && incluir && incluir->isEnabled()) {
        QTimer::singleShot(0, [dir, file] { ReviewAndConfirm(dir, file); });
        incluir->trigger();  // returns when the dialog closes
        save(&window, "host-apos-importar.png");
      }
    }

    ui::BusyWindow busy(&window);
    busy.Start(QStringLiteral("Validando arquivo CNAB..."));
    busy.Progress(0.42);
    save(&busy, "busy.png");
    busy.hide();

    for (int context : {11900200, 11900201, 11900202}) {
      QWidget* help = ui::ShowHelpContext(context, &window);
      save(help, QStringLiteral("help-%1.png").arg(context));
      help->hide();
    }
    window.Mdi()->closeAllSubWindows();
    QApplication::quit();
  });
}

}  // namespace host
