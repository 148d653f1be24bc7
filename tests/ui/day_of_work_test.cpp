// A day's work at the desktop program as it ships (the host's window and the real package
// library), twice: with the keyboard alone (key events to whatever has the focus) and with
// the mouse alone (clicks where the widgets are; the data typed into the field the click
// chose). Log in, company, filter, include, read, review, import; then the bank's reversal
// return, its question answered "Sim". Every step checks what the operator sees. Opening
// the screen from the host's menu is left out: the test enters the package as the menu does.
#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "server/demo/demo_returns.h"
#include "support/live_session.h"
#include "ui/host/host_start.h"
#include "ui/host/login_dialog.h"
#include "ui/host/main_window.h"

namespace fs = std::filesystem;

namespace {

template <class W>
W* Find(QWidget* root, const char* name) {
  return root ? root->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

// Up, in front and holding the keyboard: what the operator must see of a dialog.
bool InFront(QWidget* w) {
  return w && QTest::qWaitFor([w] { return w->isVisible() && QApplication::activeModalWidget() == w && w->isActiveWindow(); },
                              3000);
}

// How the operator works: the two ways differ only here.
class Hands {
 public:
  virtual ~Hands() = default;
  // Brings the focus to the widget (and so out of the one before).
  virtual bool Reach(QWidget* w) = 0;
  // Out of the panel: the keyboard's fields after it, or a click on `toward`.
  virtual void Leave(QWidget* panel, QWidget* toward) = 0;
  // A command: its button, or the shortcut that does the same.
  virtual bool Command(QAbstractButton* button, const QKeySequence& key) = 0;
  // An answer of a message box.
  virtual bool Choose(QMessageBox* box, QAbstractButton* button) = 0;
  // A row of a grid made current.
  virtual bool Row(QTableView* grid, int row) = 0;
  // Text typed into the field that has the focus: the same for both.
  void Type(const QString& text) {
    if (QWidget* w = QApplication::focusWidget()) QTest::keyClicks(w, text);
  }
};

class Keyboard final : public Hands {
 public:
  bool Reach(QWidget* w) override {
    for (int i = 0; i < 60 && !w->hasFocus(); ++i) {
      QWidget* focused = nullptr;
      if (!QTest::qWaitFor([&] { return (focused = QApplication::focusWidget()) != nullptr; }, 2000)) return false;
      QTest::keyClick(focused, Qt::Key_Tab);
      // Leaving a panel may run its work (a look-up, the read pass) before the focus lands.
      if (QTest::qWaitFor([w] { return w->hasFocus(); }, 300)) return true;
    }
    return w->hasFocus();
  }
  void Leave(QWidget* panel, QWidget*) override {
    for (int i = 0; i < 20; ++i) {
      QWidget* focused = QApplication::focusWidget();
      if (!focused || !panel->isAncestorOf(focused)) return;
      QTest::keyClick(focused, Qt::Key_Tab);
    }
  }
  bool Command(QAbstractButton*, const QKeySequence& key) override {
    QWidget* focused = nullptr;
    if (!QTest::qWaitFor([&] { return (focused = QApplication::focusWidget()) != nullptr; }, 2000)) return false;
    QTest::keySequence(focused, key);
    return true;
  }
  bool Choose(QMessageBox* box, QAbstractButton* button) override {
    if (button == box->defaultButton()) return Command(button, QKeySequence(Qt::Key_Return));
    if (!Reach(button)) return false;
    QTest::keyClick(button, Qt::Key_Space);
    return true;
  }
  bool Row(QTableView* grid, int row) override {
    if (!Reach(grid)) return false;
    for (int i = 0; i < 100 && grid->currentIndex().row() != row; ++i)
      QTest::keyClick(grid, grid->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    return grid->currentIndex().row() == row;
  }
};

class Mouse final : public Hands {
 public:
  bool Reach(QWidget* w) override {
    if (!w->isVisible() || !w->isEnabled()) return false;
    auto* grid = qobject_cast<QAbstractItemView*>(w);
    QWidget* target = grid ? grid->viewport() : w;
    QTest::mouseClick(target, Qt::LeftButton, {}, grid ? QPoint(5, 5) : target->rect().center());
    return QTest::qWaitFor([w] { return w->hasFocus(); }, 2000);
  }
  void Leave(QWidget*, QWidget* toward) override {
    auto* grid = qobject_cast<QAbstractItemView*>(toward);
    QTest::mouseClick(grid ? grid->viewport() : toward, Qt::LeftButton, {}, QPoint(5, 5));
  }
  bool Command(QAbstractButton* button, const QKeySequence&) override {
    if (!button || !button->isVisible() || !button->isEnabled()) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
  }
  bool Choose(QMessageBox*, QAbstractButton* button) override { return Command(button, {}); }
  bool Row(QTableView* grid, int row) override {
    const QModelIndex cell = grid->model()->index(row, 0);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    return grid->currentIndex().row() == row;
  }
};

// Runs the step once the next modal window (other than `over`) is up; a window the step
// left open is closed, so that a failure cannot hang the test.
void InNextModal(std::function<void(QWidget*)> step, QWidget* over = nullptr) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, step, over] {
    QPointer<QWidget> modal = QApplication::activeModalWidget();
    if (!modal || modal == over || !modal->isVisible()) return;
    timer->deleteLater();
    step(modal);
    if (modal && modal->isVisible()) modal->close();
  });
  timer->start(20);
}

const QString kReversalQuestion = QStringLiteral("Existe(m) ocorrência(s) referente a estorno");

}  // namespace

class DayOfWorkTest : public QObject {
  Q_OBJECT

  // Every message box is read and answered as it comes up: the reversal question "Sim",
  // the others their default button.
  QStringList messages_;
  bool answeredInFront_ = true;

  void AnswerBoxes(Hands& hands, QTimer& answerer) {
    QObject::connect(&answerer, &QTimer::timeout, [this, &hands] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box->property("answering").toBool()) return;
      box->setProperty("answering", true);
      answeredInFront_ = answeredInFront_ && InFront(box);
      messages_ << box->text();
      QAbstractButton* answer = box->defaultButton();
      if (box->text().startsWith(kReversalQuestion))
        for (QAbstractButton* b : box->buttons())
          if (b->text() == QStringLiteral("Sim")) answer = b;
      if (!hands.Choose(box, answer)) box->close();
    });
    answerer.start(50);
  }

  // The import dialog from Incluir to its close: bank, file, read, a row reviewed, Importar.
  void Import(Hands& hands, host::MainWindow& window, const std::string& file, int expectedRows) {
    int rows = -1;
    bool dialogInFront = false, bankFocused = false, reviewed = false, confirmaShown = false;
    InNextModal([&](QWidget* dialog) {
      dialogInFront = InFront(dialog);
      auto* banco = Find<QLineEdit>(dialog, "medCdBanco");
      auto* nomeBanco = Find<QLineEdit>(dialog, "medNmBanco");
      auto* arquivo = Find<QLineEdit>(dialog, "medArquivo");
      auto* grid = Find<QTableView>(dialog, "dsgRetorno");
      auto* erros = Find<QTableView>(dialog, "dbgErro");
      auto* confirma = Find<QToolButton>(dialog, "sbtConfirma");
      QVERIFY(banco && nomeBanco && arquivo && grid && erros && confirma);
      bankFocused = QTest::qWaitFor([&] { return banco->hasFocus(); }, 5000);
      hands.Type(QStringLiteral("237"));
      QVERIFY(hands.Reach(arquivo));  // leaving the bank looks it up
      QCOMPARE(nomeBanco->text().isEmpty(), false);
      hands.Type(QString::fromStdString(file));
      QVERIFY(hands.Reach(grid));  // out of the panel: the read pass; the grid keeps the keyboard
      (void)QTest::qWaitFor([&] { return grid->model()->rowCount() > 0 || !messages_.isEmpty(); }, 10000);
      rows = grid->model()->rowCount();
      if (rows < 2) return;
      reviewed = hands.Row(grid, 1) && erros->isVisible() && grid->hasFocus();
      confirmaShown = confirma->isVisible() && confirma->isEnabled();
      hands.Command(confirma, QKeySequence(Qt::CTRL | Qt::Key_Return));  // Importar
    });
    QVERIFY(hands.Command(Find<QToolButton>(&window, "sbtIncluir"), QKeySequence(Qt::CTRL | Qt::Key_Insert)));
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 20000);
    QVERIFY(dialogInFront);
    QVERIFY(bankFocused);
    QCOMPARE(rows, expectedRows);
    QVERIFY(reviewed);
    QVERIFY(confirmaShown);
  }

  void Day(Hands& hands) {
    // The import dialog makes the file's folder the current one; that folder goes at the end.
    struct KeepCurrentFolder {
      fs::path cwd = fs::current_path();
      ~KeepCurrentFolder() { fs::current_path(cwd); }
    } keepCurrentFolder;
    testsupport::LiveSession live;
    // The login's session ends before the server does, however the day ends.
    struct LogoutAtEnd {
      ~LogoutAtEnd() { host::Hooks().logout(); }
    } logoutAtEnd;
    const fs::path dir = fs::temp_directory_path() / ("cnab-day-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir);
    const auto demo = srv::demo::BradescoDemoReturns(live.db(), "15032023");
    QVERIFY(demo.payables > 1);
    const std::string pays = (dir / "pagamento.txt").string(), reverses = (dir / "estorno.txt").string();
    std::ofstream(pays, std::ios::binary) << demo.pays;
    std::ofstream(reverses, std::ios::binary) << demo.reverses;

    // Log in: the password typed, Entrar.
    host::StartOptions options;
    options.serverAddress = live.host() + ":" + std::to_string(live.port());
    options.database = live.connection();
    options.login = {live.operador(), {}, "0001"};
    host::StartUi startUi;
    bool loginInFront = false;
    startUi.askLogin = [&](host::Login& login, const std::string&) {
      host::LoginDialog dlg;
      dlg.Prefill(login);
      InNextModal([&](QWidget* shown) {
        loginInFront = InFront(shown);
        QLineEdit* senha = nullptr;
        for (auto* e : shown->findChildren<QLineEdit*>())
          if (e->echoMode() == QLineEdit::Password) senha = e;
        QVERIFY(senha && hands.Reach(senha));
        hands.Type(QString::fromStdString(live.password()));
        QPushButton* entrar = nullptr;
        for (auto* b : shown->findChildren<QPushButton*>())
          if (b->text() == QStringLiteral("Entrar")) entrar = b;
        QVERIFY(entrar && entrar->isDefault());
        hands.Command(entrar, QKeySequence(Qt::Key_Return));
      });
      if (dlg.exec() != QDialog::Accepted) return false;
      login = dlg.Value();
      return true;
    };
    std::string failure;
    auto started = host::Start(options, host::Hooks(), startUi, failure);
    QVERIFY2(started, failure.c_str());
    QVERIFY(loginInFront);

    {
      host::MainWindow window(started->environment, QStringLiteral(CNAB_PACKAGE_PATH), QString(),
                              started->server.database);
      window.show();
      window.activateWindow();  // as pag-host does: an X server may run no window manager
      QVERIFY(QTest::qWaitForWindowActive(&window));
      QVERIFY(window.OpenRetornoCNAB());
      QTimer answerer;
      AnswerBoxes(hands, answerer);

      // The company, then out of its panel.
      auto* empresa = Find<QLineEdit>(&window, "medCdEmpresa");
      auto* lista = Find<QTableView>(&window, "dbgPadrao");
      QVERIFY(empresa && lista);
      QTRY_VERIFY(empresa->hasFocus());
      hands.Type(QStringLiteral("01"));
      QWidget* panel = empresa->parentWidget();
      hands.Leave(panel, lista);
      QTRY_VERIFY(QApplication::focusWidget() && !panel->isAncestorOf(QApplication::focusWidget()));
      QTRY_COMPARE(Find<QLineEdit>(&window, "edtNmEmpresa")->text(), QStringLiteral("Comercial Exemplo Ltda"));
      QCOMPARE(lista->model()->rowCount(), 0);  // nothing imported today yet

      // The filter: shown in front with the focus inside it, confirmed as it is.
      bool filterInFront = false, focusInside = false;
      InNextModal([&](QWidget* dialog) {
        filterInFront = InFront(dialog);
        focusInside = QTest::qWaitFor([dialog] { return dialog->isAncestorOf(QApplication::focusWidget()); }, 3000);
        hands.Command(Find<QToolButton>(dialog, "sbtConfirma"), QKeySequence(Qt::CTRL | Qt::Key_Return));
      });
      QVERIFY(hands.Command(Find<QToolButton>(&window, "sbtFiltro"), QKeySequence(Qt::CTRL | Qt::Key_L)));
      QTRY_VERIFY(!QApplication::activeModalWidget());
      QVERIFY(filterInFront);
      QVERIFY(focusInside);

      // The payment return: read, reviewed, imported; the browser lists it.
      Import(hands, window, pays, demo.payables);
      if (QTest::currentTestFailed()) return;
      QCOMPARE(messages_, QStringList{QStringLiteral("O arquivo CNAB foi importado com sucesso.")});
      QTRY_COMPARE(lista->model()->rowCount(), 1);

      // The reversal return: imported, and the settlements undone with the operator's "Sim".
      messages_.clear();
      Import(hands, window, reverses, demo.payables);
      if (QTest::currentTestFailed()) return;
      // Nothing left to settle; the question, "Sim", and the settlements undone.
      QVERIFY2(messages_.size() == 3, qPrintable(messages_.join(QLatin1Char('|'))));
      QCOMPARE(messages_[0], QStringLiteral("Não há dados a serem importados."));
      QVERIFY(messages_[1].startsWith(kReversalQuestion));
      QCOMPARE(messages_[2], QStringLiteral("Estorno realizado com sucesso."));
      QCOMPARE(lista->model()->rowCount(), 1);  // a reversal adds no return of its own
      QVERIFY(answeredInFront_);
      answerer.stop();
    }
    fs::remove_all(dir);
  }

 private slots:
  void init() {
    messages_.clear();
    answeredInFront_ = true;
  }
  void withTheKeyboardAlone() {
    Keyboard keys;
    Day(keys);
  }
  void withTheMouseAlone() {
    Mouse mouse;
    Day(mouse);
  }
};

QTEST_MAIN(DayOfWorkTest)
#include "day_of_work_test.moc"
