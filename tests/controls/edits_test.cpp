/*
 * Types into and sets text on mask, date, number and plain edits placed on one small form, and
 * checks which text is accepted, how it is rewritten and what is refused. Typed characters pass a
 * filter one by one, whereas SetText can store text that is no valid date or number. Such text is
 * dealt with when the focus leaves the field: good text is put in its display form, a bad number
 * shows a message and keeps the focus. The last test covers the exclusive choice within a radio
 * group.
 */
#include <gtest/gtest.h>

#include "platform/controls/buttons.h"
#include "platform/controls/edits.h"
#include "platform/controls/form.h"
#include "platform/controls/scripted_ui.h"
#include "platform/errors.h"

using namespace plat;

namespace {
// The radio buttons exclude each other through their common parent grbOperador, which must be
// declared before them because they take its address as they are built.
struct EditForm : TForm {
  EditForm() : TForm("frmEdits") {}
  TMaskEdit medCdEmpresa{this, "medCdEmpresa", "99;0; "};
  TDateEditPlus depData{this, "depData"};
  TNumberEdit nedValor{this, "nedValor"};
  TEdit edtOutro{this, "edtOutro"};
  TGroupBox grbOperador{this, "grbOperador"};
  TRadioButton rbtTodos{&grbOperador, "rbtTodos", "Todos", true};
  TRadioButton rbtLista{&grbOperador, "rbtLista", "Lista"};
};
}  // namespace

TEST(MaskEdit, TakesOnlyWhatTheMaskAllows) {
  EditForm f;
  f.medCdEmpresa.SetFocus();
  int changes = 0;
  f.medCdEmpresa.OnChange = [&] { ++changes; };
  // The mask holds two digits: "a" and "x" are refused, 1 and 2 fill it, and 3 finds no room.
  // Refused keys fire no OnChange, hence two changes.
  f.TypeText("a1x23");
  EXPECT_EQ(f.medCdEmpresa.Text(), "12");
  EXPECT_EQ(changes, 2);
  f.medCdEmpresa.SetText("7");  // the code's changes fire OnChange too
  EXPECT_EQ(changes, 3);
  f.medCdEmpresa.SetReadOnly(true);
  f.TypeText("4");
  EXPECT_EQ(f.medCdEmpresa.Text(), "7");
}

TEST(DateEdit, ReadsDatesAndRejectsBadTextWithTheFocusOnIt) {
  ScopedScriptedUi script;
  EditForm f;
  EXPECT_EQ(f.depData.GetDate(), 0);
  // This is what an empty date mask looks like; its separators alone do not make it a bad date.
  f.depData.SetText("  /  /    ");
  EXPECT_EQ(f.depData.GetDate(), 0);
  EXPECT_NO_THROW(f.depData.CheckValidDate());  // empty is not an error

  const auto may10 = *TryEncodeDate(2024, 5, 10);
  f.depData.SetText("10/05/2024");
  EXPECT_EQ(f.depData.GetDate(), may10);
  f.depData.SetFocus();
  f.depData.SetText("10052024");
  f.edtOutro.SetFocus();  // leaving writes the date in its form
  EXPECT_EQ(f.depData.Text(), "10/05/2024");

  f.depData.SetDate(0);
  EXPECT_EQ(f.depData.Text(), "");
  // 31 February does not exist. GetDate answers 0 without complaint, while CheckValidDate shows
  // the message, takes the focus back from edtOutro and aborts.
  f.depData.SetText("31/02/2024");
  EXPECT_EQ(f.depData.GetDate(), 0);
  EXPECT_THROW(f.depData.CheckValidDate(), EAbort);
  EXPECT_EQ(f.ActiveControl(), &f.depData);
  EXPECT_EQ(script.ui.Messages(), std::vector<std::string>{"Data inválida: 31/02/2024."});
}

TEST(NumberEdit, ShowsAndReadsBrazilianAmounts) {
  struct Case {
    double value;
    const char* text;
  };
  // Rounding to two decimals may carry into the thousands (999.995 gives 1.000,00), and an amount
  // that rounds to zero loses its minus sign.
  for (const Case& c : {Case{0, "0,00"}, Case{1234.5, "1.234,50"}, Case{-1234567.891, "-1.234.567,89"},
                        Case{999.995, "1.000,00"}, Case{-0.001, "0,00"}})
    EXPECT_EQ(FormatNumberBr(c.value), c.text) << c.value;

  struct Read {
    const char* text;
    bool ok;
    double value;
  };
  // A single dot is read by what follows it: three digits make it a thousands separator (1.234 is
  // 1234), two make it a decimal point (1234.56).
  for (const Read& r : {Read{"1.234,56", true, 1234.56}, Read{"1234,5", true, 1234.5}, Read{"1234.56", true, 1234.56},
                        Read{"1.234", true, 1234}, Read{" -7 ", true, -7}, Read{"", false, 0}, Read{"12a", false, 0},
                        Read{"1.2.3", false, 0}, Read{"1,2,3", false, 0}}) {
    double v = -1;
    EXPECT_EQ(ParseNumberBr(r.text, v), r.ok) << r.text;
    if (r.ok) {
      EXPECT_DOUBLE_EQ(v, r.value) << r.text;
    }
  }

  EditForm f;
  f.nedValor.SetFocus();
  f.TypeText("1234,5");
  EXPECT_DOUBLE_EQ(f.nedValor.GetNumber(), 1234.5);
  f.edtOutro.SetFocus();
  EXPECT_EQ(f.nedValor.Text(), "1.234,50");
  f.nedValor.SetText("");
  EXPECT_EQ(f.nedValor.GetNumber(), 0);
}

TEST(NumberEdit, ABadNumberIsRefusedWithTheFocusOnIt) {
  ScopedScriptedUi script;
  EditForm f;
  for (const char* bad : {"abc", "-", "1,2,3"}) {
    SCOPED_TRACE(bad);
    // Cleared in each round so that Messages() holds only the message of the current text.
    script.ui.calls.clear();
    f.nedValor.SetFocus();
    f.nedValor.SetText(bad);
    EXPECT_FALSE(f.nedValor.IsValidNumber());
    EXPECT_FALSE(RunEvent([&] { f.edtOutro.SetFocus(); }));
    EXPECT_TRUE(f.nedValor.Focused());
    EXPECT_EQ(script.ui.Messages(), std::vector<std::string>{std::string("Número inválido: ") + bad + "."});
  }
  f.nedValor.SetText("");
  EXPECT_TRUE(RunEvent([&] { f.edtOutro.SetFocus(); }));  // empty is no number, and no error
}

TEST(Edits, TextTypedInAtOnceObeysTheKeysRules) {
  EditForm f;
  f.nedValor.SetFocus();
  f.nedValor.OnKeyPress = [](char& key) {
    if (key == '-') key = 0;  // a handler of the screen, as for typed keys
  };
  // The screen's handler drops the minus, the edit refuses the "a" and the second comma, and 1 2 ,
  // 3 4 remain.
  f.nedValor.TypeIn("-1a2,3,4");
  EXPECT_EQ(f.nedValor.Text(), "12,34");
  f.medCdEmpresa.SetFocus();
  // The "ç" takes more than one byte in UTF-8; no part of it may slip into the mask.
  f.medCdEmpresa.TypeIn("x7ç9");
  EXPECT_EQ(f.medCdEmpresa.Text(), "79");
  f.edtOutro.SetFocus();
  f.edtOutro.TypeIn("Ação");
  EXPECT_EQ(f.edtOutro.Text(), "Ação");
}

TEST(RadioButton, OneOfAGroupAndItsClickFollowsTheCheck) {
  EditForm f;
  std::vector<std::string> clicks;
  f.rbtTodos.OnClick = [&] { clicks.push_back("todos"); };
  f.rbtLista.OnClick = [&] { clicks.push_back("lista"); };
  f.rbtLista.Click();
  EXPECT_TRUE(f.rbtLista.Checked());
  EXPECT_FALSE(f.rbtTodos.Checked());
  // Checking by code unchecks the other button and fires OnClick, just as a real click does.
  f.rbtTodos.SetChecked(true);
  EXPECT_FALSE(f.rbtLista.Checked());
  f.rbtTodos.SetChecked(true);  // no change, no click
  EXPECT_EQ(clicks, (std::vector<std::string>{"lista", "todos"}));
}
