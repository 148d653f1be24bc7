// Binders and the grid model on real widgets (offscreen platform).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/controls/buttons.h"
#include "platform/controls/data_source.h"
#include "platform/controls/edits.h"
#include "platform/controls/form.h"
#include "platform/controls/grid.h"
#include "platform/controls/scripted_ui.h"
#include "platform/errors.h"
#include "ui/binding.h"
#include "ui/grid_model.h"
#include "ui/qt_ui.h"

using namespace plat;

namespace {

// A small form whose bank field refuses "999" when it is left. The exits counter counts refused
// exits as well as accepted ones.
struct Tela : TForm {
  Tela() : TForm("frmTela") {
    medCdBanco.OnExit = [this] {
      ++exits;
      if (medCdBanco.Text() == "999") {
        // The focus is asked back before the message is raised, so it does not depend on the
        // handler going on after MensErro.
        medCdBanco.SetFocus();
        MensErro("Banco não cadastrado.", true);
      }
    };
  }
  // Parents stand before their controls: members are built in declaration order, and each control
  // is handed its parent's address.
  TPanel panFiltro{this, "panFiltro"};
  TMaskEdit medCdBanco{&panFiltro, "medCdBanco", "999;0; "};
  TEdit edtNome{&panFiltro, "edtNome"};
  TGroupBox grb{this, "grb"};
  TRadioButton rbtTodos{&grb, "rbtTodos", "Todos", true};
  TRadioButton rbtLista{&grb, "rbtLista", "Lista"};
  TSpeedButton sbtConfirma{this, "sbtConfirma", "Confirmar"};
  int exits = 0;
};

// Plain widgets under one root, bound to the controls of a Tela. The binding refers to the form,
// so each test declares the Tela first and the View is destroyed before it.
struct View {
  explicit View(Tela& t) : binding(t, &root) {
    auto* layout = new QVBoxLayout(&root);
    for (QWidget* w : std::initializer_list<QWidget*>{banco, nome, todos, lista, confirma}) layout->addWidget(w);
    binding.Edit(t.medCdBanco, banco);
    binding.Edit(t.edtNome, nome);
    binding.Radio(t.rbtTodos, todos);
    binding.Radio(t.rbtLista, lista);
    binding.Button(t.sbtConfirma, confirma);
    root.show();
    // A widget reports the focus only inside the active window; without this the hasFocus checks
    // would wait in vain.
    QApplication::setActiveWindow(&root);
  }
  // Owns the widgets below, which are its children and are deleted with it.
  QWidget root;
  QLineEdit* banco = new QLineEdit(&root);
  QLineEdit* nome = new QLineEdit(&root);
  QRadioButton* todos = new QRadioButton(&root);
  QRadioButton* lista = new QRadioButton(&root);
  QToolButton* confirma = new QToolButton(&root);
  // Declared last, so that it is built when the widgets exist and goes before they do.
  ui::FormBinding binding;
};

FieldDef Def(const char* name, FieldKind kind, int size, const char* label) {
  FieldDef f;
  f.name = name;
  f.kind = kind;
  f.size = size;
  f.label = label;
  return f;
}

}  // namespace

class BindingTest : public QObject {
  Q_OBJECT

 private slots:
  void modelChangesReachTheWidgets() {
    Tela t;
    View v(t);
    t.edtNome.SetText("Banco do Brasil");
    QCOMPARE(v.nome->text(), QStringLiteral("Banco do Brasil"));
    t.edtNome.SetReadOnly(true);
    QVERIFY(v.nome->isReadOnly());
    t.sbtConfirma.SetEnabled(false);
    QVERIFY(!v.confirma->isEnabled());
    // Only one button is set; the other must clear by itself, as both sit in the same group box.
    t.rbtLista.SetChecked(true);
    QVERIFY(v.lista->isChecked() && !v.todos->isChecked());
    t.edtNome.SetVisible(false);
    QVERIFY(v.nome->isHidden());
    t.medCdBanco.SetFocus();
    // The focus may land only once events are processed, hence the waiting form of the check.
    QTRY_VERIFY(v.banco->hasFocus());
  }

  void typingAndClicksReachTheModel() {
    ScopedScriptedUi script;
    Tela t;
    View v(t);
    t.medCdBanco.SetFocus();
    QTRY_VERIFY(v.banco->hasFocus());
    QTest::keyClicks(v.banco, "2a37x9");  // the mask takes three digits
    // The letters are dropped, and the 9 too, as a fourth digit. Model and widget must agree on
    // what is left.
    QCOMPARE(QString::fromStdString(t.medCdBanco.Text()), QStringLiteral("237"));
    QCOMPARE(v.banco->text(), QStringLiteral("237"));

    int clicks = 0;
    t.sbtConfirma.OnClick = [&] { ++clicks; };
    QTest::mouseClick(v.confirma, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QVERIFY(v.banco->hasFocus());  // a toolbar button does not take the focus
    // Follows from the focus staying put: a click that took it would have run the bank's exit.
    QCOMPARE(t.exits, 0);

    // A radio button reacts only on its indicator and text, and the layout may stretch it far
    // wider, so a click at the centre could miss.
    QTest::mouseClick(v.lista, Qt::LeftButton, {}, QPoint(6, v.lista->height() / 2));  // on the indicator
    QVERIFY(t.rbtLista.Checked() && !t.rbtTodos.Checked());
    QVERIFY(!v.todos->isChecked());
  }

  void leavingAFieldRunsItsExitAndAnErrorKeepsTheFocus() {
    ScopedScriptedUi script;
    Tela t;
    View v(t);
    t.medCdBanco.SetFocus();
    QTRY_VERIFY(v.banco->hasFocus());
    QTest::keyClicks(v.banco, "999");
    QTest::keyClick(v.banco, Qt::Key_Tab);
    // The exit ran once and was refused; taking the focus back must not count as another.
    QCOMPARE(t.exits, 1);
    QCOMPARE(t.ActiveControl(), static_cast<TControl*>(&t.medCdBanco));
    QTRY_VERIFY(v.banco->hasFocus());
    QCOMPARE(script.ui.Messages(), std::vector<std::string>{"Banco não cadastrado."});

    // Exactly one character goes, so the returning focus left the text unselected. The remaining
    // "99" is not the refused code, so the next exit succeeds.
    QTest::keyClick(v.banco, Qt::Key_Backspace);
    QCOMPARE(v.banco->text(), QStringLiteral("99"));
    QTest::mouseClick(v.nome, Qt::LeftButton);  // a click moves the focus like Tab does
    QTRY_COMPARE(t.ActiveControl(), static_cast<TControl*>(&t.edtNome));
    QCOMPARE(t.exits, 2);
    QVERIFY(v.nome->hasFocus());
  }

  void gridModelShowsTextsColoursAndFollowsTheCursor() {
    RecordSet set("cdsRetorno");
    FieldDef vrpago = Def("VRPAGO", FieldKind::Float, 0, "Valor Pago");
    vrpago.displayFormat = "#,##0.00";
    set.SetFields({Def("IDSITUCNABP", FieldKind::String, 2, "Situação"), vrpago});
    set.CreateDataSet();
    // Even rows hold "01" and odd rows "90", with amounts rising by 1 from 1234.5; row 1 is
    // therefore "90" with 1235.5, shown as 1.235,50.
    for (int i = 0; i < 1000; ++i) {
      set.Append();
      set.FieldByName("IDSITUCNABP").SetAsString(i % 2 ? "90" : "01");
      set.FieldByName("VRPAGO").SetAsFloat(1234.5 + i);
      set.Post();
    }
    set.First();
    // Changes the shown text only. The stored value stays "90", which is what the colour handler
    // below compares.
    set.SetGetText("IDSITUCNABP", [](const Field& f) { return f.AsString() == "90" ? "Liquidado" : "Rejeitado"; });
    TDataSource dts("dtsRetorno", &set);
    struct F : TForm {
      F() : TForm("f") {}
    } form;
    TDBGrid grid(&form, "dsgRetorno", &dts);
    grid.OnDrawColumnCell = [&](int row, const TColumn& c, bool, CellStyle& s) {
      // The column name is tested first, so the handler colours just the status cell and leaves
      // the amount of the same row alone.
      if (c.fieldName == "IDSITUCNABP" && std::get<std::string>(set.CellValue(row, 0)) == "90") s.font = clGreen;
    };
    QTableView view;
    ui::FormBinding binding(form);
    binding.Grid(grid, &view);
    // The cast relies on Grid having installed a RecordSetModel on the view.
    auto* model = static_cast<ui::RecordSetModel*>(view.model());
    QCOMPARE(model->rowCount(), 1000);
    QCOMPARE(model->columnCount(), 2);
    QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Valor Pago"));
    QCOMPARE(model->data(model->index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("Liquidado"));
    QCOMPARE(model->data(model->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("1.235,50"));
    QCOMPARE(model->data(model->index(1, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 128, 0));
    // Row 0 is "01", which the handler leaves alone; the model then gives no colour, so the view's
    // own applies.
    QVERIFY(!model->data(model->index(0, 0), Qt::ForegroundRole).isValid());
    QVERIFY(model->data(model->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

    view.show();
    // Model rows count from 0 and RecNo from 1: row 41 is record 42, and record 700 below is row
    // 699.
    view.setCurrentIndex(model->index(41, 0));  // the operator picks a row: the set follows
    QCOMPARE(set.RecNo(), 42);
    set.SetRecNo(700);  // the code moves the set: the view follows
    QCOMPARE(view.currentIndex().row(), 699);

    // The cursor is still on record 700, so the edit must show in row 699 without the model being
    // told.
    set.Edit();
    set.FieldByName("VRPAGO").SetAsFloat(1);
    set.Post();
    QCOMPARE(model->data(model->index(699, 1), Qt::DisplayRole).toString(), QStringLiteral("1,00"));
    set.SetFilter("IDSITUCNABP = '90'");
    // Only the odd rows hold "90", which leaves 500 of the 1000.
    set.SetFiltered(true);
    QCOMPARE(model->rowCount(), 500);
    set.EmptyDataSet();
    QCOMPARE(model->rowCount(), 0);
  }

  void fileFiltersInQtsForm() {
    // Labels and patterns alternate between bars and become Qt's entries, joined by two
    // semicolons. A label that already shows its pattern is kept as it is; the bare "Retornos"
    // below gets its patterns added in parentheses, separated by spaces.
    QCOMPARE(ui::QtFileFilter("Arquivos Texto (*.txt)|*.txt|Todos os Arquivos (*.*)|*.*"),
             QStringLiteral("Arquivos Texto (*.txt);;Todos os Arquivos (*.*)"));
    QCOMPARE(ui::QtFileFilter("Retornos|*.ret;*.txt"), QStringLiteral("Retornos (*.ret *.txt)"));
  }
};

QTEST_MAIN(BindingTest)
#include "binding_test.moc"
