// pag-host: the stand-in for the host application. Login, the logged-in environment, an
// MDI main window whose menu loads the package and calls IniProc.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMdiArea>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTimer>

#include "platform/datetime.h"
#include "ui/busy_window.h"
#include "ui/help_viewer.h"
#include "ui/host/host_hooks.h"
#include "ui/host/login_dialog.h"
#include "ui/host/main_window.h"

namespace {

QString Setting(QSettings& settings, const QString& key, const QString& envName, const QString& fallback = {}) {
  const QString fromEnv = QProcessEnvironment::systemEnvironment().value(envName);
  return fromEnv.isEmpty() ? settings.value(key, fallback).toString() : fromEnv;
}

// Saves PNGs of the host's windows, one after the other, then quits.
void TakeScreenshots(host::MainWindow& window, const QString& dir, const host::Login& login) {
  QDir().mkpath(dir);
  const auto save = [dir](QWidget* w, const QString& name) {
    QApplication::processEvents();
    w->grab().save(dir + "/" + name);
  };
  QTimer::singleShot(300, &window, [&window, save, login] {
    host::LoginDialog dlg(&window);
    dlg.Prefill(login);
    dlg.show();
    save(&dlg, "login.png");
    dlg.hide();

    window.OpenRetornoCNAB();
    QApplication::processEvents();
    save(&window, "host.png");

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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pag-host"));
  QApplication::setOrganizationName(QStringLiteral("cnab-retorno"));

  QCommandLineParser args;
  args.setApplicationDescription(QStringLiteral("Contas a Pagar: aplicação hospedeira do módulo de retorno CNAB."));
  args.addHelpOption();
  QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Servidor de aplicação embutido com dados de demonstração."));
  QCommandLineOption package(QStringLiteral("package"), QStringLiteral("Caminho do pacote PKG_PAG00200."),
                             QStringLiteral("arquivo"));
  QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Servidor de aplicação (host:porta)."),
                            QStringLiteral("endereço"));
  QCommandLineOption shots(QStringLiteral("screenshot"), QStringLiteral("Salva imagens das janelas na pasta e sai."),
                           QStringLiteral("pasta"));
  args.addOptions({demo, package, server, shots});
  args.process(app);

  QSettings settings;
  const QString packagePath = args.isSet(package) ? args.value(package)
                                                  : Setting(settings, "pacote", "CNAB_PACKAGE", QStringLiteral(CNAB_PACKAGE_PATH));
  const QString helpDir = ui::HelpDir();

  QString serverHost = QStringLiteral("127.0.0.1");
  int serverPort = 8211;
  if (args.isSet(server)) {
    const QStringList parts = args.value(server).split(':');
    serverHost = parts.value(0, serverHost);
    serverPort = parts.value(1, QString::number(serverPort)).toInt();
  }

  std::string demoProblem;
  if (args.isSet(demo)) {
    if (host::Hooks().startDemoServer) {
      if (auto port = host::Hooks().startDemoServer(demoProblem)) serverPort = *port;
    } else {
      demoProblem = "servidor de aplicação embutido ainda não disponível";
    }
  }

  host::Login login{Setting(settings, "demo/operador", "CNAB_DEMO_OPERADOR", QStringLiteral("DEMO")).toStdString(),
                    Setting(settings, "demo/senha", "CNAB_DEMO_SENHA").toStdString(),
                    Setting(settings, "demo/filial", "CNAB_DEMO_FILIAL", QStringLiteral("0001")).toStdString()};
  std::optional<plat::Environment> env;
  std::string error;
  const auto authenticate = [&](const host::Login& l) -> std::optional<plat::Environment> {
    if (!host::Hooks().authenticate) {
      error = "Servidor de aplicação indisponível: não é possível conferir a senha.";
      return std::nullopt;
    }
    return host::Hooks().authenticate(l, serverHost.toStdString(), serverPort, error);
  };

  if (args.isSet(demo) && !demoProblem.empty()) {
    // Without a server nothing can be read or changed: the window opens empty, every
    // company refused, so the screens can be seen.
    plat::Environment e;
    e.operador = login.operador;
    e.nomeOperador = "Demonstração (sem servidor)";
    e.filiProc = login.filial;
    e.dataProc[login.filial] = plat::Date();
    e.webURL = serverHost.toStdString();
    e.webPort = serverPort;
    env = e;
  } else if (args.isSet(demo) && !login.senha.empty()) {
    env = authenticate(login);
  }
  while (!env) {
    host::LoginDialog dlg;
    dlg.Prefill(login);
    if (!error.empty()) dlg.ShowError(QString::fromStdString(error));
    if (dlg.exec() != QDialog::Accepted) return 1;
    login = dlg.Value();
    env = authenticate(login);
  }
  env->webURL = serverHost.toStdString();
  env->webPort = serverPort;
  plat::SetEnvironment(*env);

  host::MainWindow window(*env, packagePath, helpDir);
  window.show();
  if (!demoProblem.empty() && !args.isSet(shots))
    QMessageBox::warning(&window, QStringLiteral("Demonstração"),
                         QStringLiteral("Modo de demonstração sem servidor: %1.").arg(QString::fromStdString(demoProblem)));
  if (args.isSet(shots)) TakeScreenshots(window, args.value(shots), login);
  const int rc = app.exec();
  if (host::Hooks().stopDemoServer) host::Hooks().stopDemoServer();
  return rc;
}
