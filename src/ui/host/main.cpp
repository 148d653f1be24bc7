// pag-host: the stand-in for the host application. Login, the logged-in environment, an
// MDI main window whose menu loads the package and calls IniProc.
#include <QAbstractItemView>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <iostream>

#include "server/embedded/embedded_server.h"

#include "ui/busy_window.h"
#include "ui/help_viewer.h"
#include "ui/portuguese.h"
#include "ui/host/host_hooks.h"
#include "ui/host/host_start.h"
#include "ui/host/login_dialog.h"
#include "ui/host/main_window.h"
#include "ui/host/screenshots.h"

namespace {

QString Setting(QSettings& settings, const QString& key, const QString& envName, const QString& fallback = {}) {
  const QString fromEnv = QProcessEnvironment::systemEnvironment().value(envName);
  return fromEnv.isEmpty() ? settings.value(key, fallback).toString() : fromEnv;
}

// Shown once, when the demo data set was just created with a generated password: it is
// stored only as a hash, so the operator has to note it now.
void ShowCreatedPassword(const std::string& operador, const std::string& password) {
  // Monospaced and large: 1, l and I must not be confused when it is copied by hand.
  QMessageBox box(QMessageBox::Information, QStringLiteral("Demonstração"),
                  QStringLiteral("<p>A base de demonstração foi criada.</p><p>Senha dos operadores %1 e FINANCEIRO:</p>"
                                 "<p style=\"font-family: monospace; font-size: 16pt\"><b>%2</b></p>"
                                 "<p>Anote-a: ela não será mostrada novamente. Para escolher a senha de uma base nova, "
                                 "defina a variável CNAB_DEMO_PASSWORD.</p>")
                      .arg(QString::fromStdString(operador).toHtmlEscaped(), QString::fromStdString(password).toHtmlEscaped()));
  box.setTextFormat(Qt::RichText);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
}

// The product's own mark instead of the toolkit's logo on every window.
QIcon ProductIcon() {
  QPixmap pix(64, 64);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x1f, 0x4e, 0x79));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(2, 2, 60, 60, 12, 12);
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(28);
  p.setFont(font);
  p.drawText(pix.rect(), Qt::AlignCenter, QStringLiteral("R$"));
  return QIcon(pix);
}

int Fail(bool quiet, const QString& text) {
  std::fprintf(stderr, "pag-host: %s\n", text.toLocal8Bit().constData());
  if (!quiet) QMessageBox::critical(nullptr, QStringLiteral("Contas a Pagar"), text);
  return 1;
}

// The help in Portuguese: Qt's own is English, and it must print without a display.
QString HelpText(const QString& description, const QList<QCommandLineOption>& options) {
  QString out = QStringLiteral("Uso: pag-host [opções]\n\n") + description + QStringLiteral("\n\nOpções:\n");
  for (const auto& o : options) {
    QStringList names;
    for (const QString& n : o.names()) names << (n.size() == 1 ? "-" : "--") + n;
    QString left = names.join(QStringLiteral(", "));
    if (!o.valueName().isEmpty()) left += " <" + o.valueName() + ">";
    out += QStringLiteral("  %1\n      %2\n").arg(left, o.description());
  }
  return out;
}

int WrongUse(const QString& text) {
  std::cerr << "pag-host: " << text.toUtf8().constData() << ".\nVeja as opções com: pag-host --help\n";
  return 2;
}

// The reason of a refused command line, in Portuguese (Qt words it in English).
QString ParseFailure(const QCommandLineParser& args) {
  if (!args.unknownOptionNames().isEmpty()) {
    QStringList names;
    for (const QString& n : args.unknownOptionNames()) names << (n.size() == 1 ? "-" : "--") + n;
    return QStringLiteral("opção desconhecida: ") + names.join(QStringLiteral(" "));
  }
  const QString english = args.errorText();
  const qsizetype from = english.indexOf('\''), to = english.lastIndexOf('\'');
  if (from >= 0 && to > from) return QStringLiteral("falta o valor da opção ") + english.mid(from + 1, to - from - 1);
  return QStringLiteral("uso incorreto");
}

// "host:port" with the port replaced (or added).
QString WithPort(const QString& address, int port) {
  QString host = address.isEmpty() ? QStringLiteral("127.0.0.1") : address;
  if (const qsizetype colon = host.lastIndexOf(':'); colon > 0) host.truncate(colon);
  return host + ':' + QString::number(port);
}

}  // namespace

int main(int argc, char** argv) {
  QCommandLineParser args;
  args.setApplicationDescription(QStringLiteral(
      "Contas a Pagar: aplicação hospedeira do módulo de retorno CNAB.\n\n"
      "Sem --demo, entra no servidor de aplicação de --server com o operador, a senha e a filial\n"
      "da janela de entrada, e abre o banco de dados de --db para as consultas das telas.\n"
      "Com --demo, inicia o servidor embutido (127.0.0.1, SQLite com dados de demonstração) e entra\n"
      "como o operador de demonstração; a senha vem da variável CNAB_DEMO_PASSWORD ou da configuração\n"
      "demo/senha. Sem senha, uma base nova ganha uma senha gerada, mostrada uma única vez.\n\n"
      "Configurações (arquivo do usuário, ou variáveis de ambiente): servidor (CNAB_SERVER),\n"
      "banco (CNAB_DB), pacote (CNAB_PACKAGE), demo/operador (CNAB_DEMO_OPERADOR), demo/filial\n"
      "(CNAB_DEMO_FILIAL), demo/senha (CNAB_DEMO_PASSWORD)."));
  QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra esta ajuda e sai."));
  QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Servidor de aplicação embutido com dados de demonstração."));
  QCommandLineOption package(QStringLiteral("package"), QStringLiteral("Caminho do pacote PKG_PAG00200."),
                             QStringLiteral("arquivo"));
  QCommandLineOption server(QStringLiteral("server"),
                            QStringLiteral("Servidor de aplicação (host:porta, ou https://host:porta com o "
                                           "certificado conferido; padrão 127.0.0.1:8200)."),
                            QStringLiteral("host:porta"));
  QCommandLineOption caFile(QStringLiteral("ca-file"),
                            QStringLiteral("Com https://, a autoridade que assinou o certificado do servidor "
                                           "(arquivo PEM); sem ela, as do sistema."),
                            QStringLiteral("arquivo"));
  QCommandLineOption db(QStringLiteral("db"),
                        QStringLiteral("Banco de dados das consultas (sqlite:ARQUIVO ou postgresql://...). "
                                       "Com --demo: a base do servidor embutido (padrão: a do usuário)."),
                        QStringLiteral("conexão"));
  QCommandLineOption shots(QStringLiteral("screenshot"), QStringLiteral("Salva imagens das janelas na pasta e sai."),
                           QStringLiteral("pasta"));
  QCommandLineOption port(QStringLiteral("port"),
                          QStringLiteral("Porta do servidor de aplicação: com --demo, a do servidor embutido (padrão: "
                                         "uma livre qualquer); sem --demo, a de --server."),
                          QStringLiteral("porta"));
  const QList<QCommandLineOption> options{demo, package, server, caFile, db, port, shots, help};
  args.addOptions(options);
  // Read before the application exists: --help and a wrong option need no display.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (!args.parse(arguments)) return WrongUse(ParseFailure(args));
  if (!args.positionalArguments().isEmpty())
    return WrongUse(QStringLiteral("argumento não esperado: ") + args.positionalArguments().join(' '));
  if (args.isSet(help)) {
    std::cout << HelpText(args.applicationDescription(), options).toUtf8().constData();
    return 0;
  }
  int portNumber = -1;
  if (args.isSet(port)) {
    bool ok = false;
    portNumber = args.value(port).toInt(&ok);
    if (!ok || portNumber < 1 || portNumber > 65535)
      return WrongUse(QStringLiteral("valor inválido para --port: ") + args.value(port) + QStringLiteral(" (use de 1 a 65535)"));
  }

#if defined(__unix__) && !defined(__APPLE__)
  // Qt aborts in its platform plugin without a display, in English.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::cerr << "pag-host: não há tela gráfica (DISPLAY não definido). Rode-o numa sessão gráfica, ou use "
                 "build/src/cli/cnab-retorno para as mesmas telas na linha de comando.\n";
    return 1;
  }
#endif
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pag-host"));
  QApplication::setOrganizationName(QStringLiteral("cnab-retorno"));
  QApplication::setWindowIcon(ProductIcon());
  // The screens' texts are Portuguese from their message tables; Qt's own dialogs follow.
  if (!ui::InstallPortuguese(app)) std::fprintf(stderr, "pag-host: traduções do Qt (pt_BR) não encontradas\n");
  // The language resource module: every text is Portuguese, from the message tables, so
  // none is loaded. Another language would be a QTranslator loaded and installed here,
  // before the first window, from the file named by a setting.

  const bool screenshots = args.isSet(shots);

  QSettings settings;
  const QString packagePath = args.isSet(package) ? args.value(package)
                                                  : Setting(settings, "pacote", "CNAB_PACKAGE", QStringLiteral(CNAB_PACKAGE_PATH));
  const QString helpDir = ui::HelpDir();

  host::StartOptions start;
  start.demo = args.isSet(demo);
  start.unattended = screenshots;
  const std::string database = (args.isSet(db) ? args.value(db) : Setting(settings, "banco", "CNAB_DB")).toStdString();
  // The demo database is the embedded server's own; --db only chooses another file for it.
  if (start.demo && args.isSet(db)) start.demoDatabase = database;
  if (!start.demo) start.database = database;
  if (start.demo) start.demoPassword = Setting(settings, "demo/senha", "CNAB_DEMO_PASSWORD").toStdString();
  QString serverAddress = args.isSet(server) ? args.value(server) : Setting(settings, "servidor", "CNAB_SERVER");
  if (portNumber > 0 && start.demo) srv::SetEmbeddedPort(portNumber);
  if (portNumber > 0 && !start.demo) serverAddress = WithPort(serverAddress, portNumber);
  start.serverAddress = serverAddress.toStdString();
  start.caFile = (args.isSet(caFile) ? args.value(caFile) : Setting(settings, "ca", "CNAB_CA_FILE")).toStdString();
  start.login = {Setting(settings, "demo/operador", "CNAB_DEMO_OPERADOR", QStringLiteral("DEMO")).toStdString(), {},
                 Setting(settings, "demo/filial", "CNAB_DEMO_FILIAL", QStringLiteral("0001")).toStdString()};

  host::StartUi startUi;
  startUi.showCreatedPassword = ShowCreatedPassword;
  startUi.askLogin = [](host::Login& login, const std::string& error) {
    host::LoginDialog dlg;
    dlg.Prefill(login);
    if (!error.empty()) dlg.ShowError(QString::fromStdString(error));
    if (dlg.exec() != QDialog::Accepted) return false;
    login = dlg.Value();
    return true;
  };
  std::string failure;
  auto started = host::Start(start, host::Hooks(), startUi, failure);
  if (!started) return failure.empty() ? 1 : Fail(screenshots, QString::fromStdString(failure));
  const host::Login shown{started->operador, {}, started->filial};
  if (start.demo)
    std::cout << "pag-host: servidor de aplicação embutido em " << started->server.host << ":" << started->server.port
              << std::endl;

  int rc = 0;
  {
    host::MainWindow window(started->environment, packagePath, helpDir, started->server.database);
    window.show();
    window.activateWindow();  // the keyboard is the operator's even where no window manager gives it
    if (screenshots) TakeScreenshots(window, args.value(shots), shown);
    rc = app.exec();
  }
  // The package is unloaded with the window; only then the session and the server go.
  host::Hooks().logout();
  host::Hooks().stopDemoServer();
  return rc;
}
