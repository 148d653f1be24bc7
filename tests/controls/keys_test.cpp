/*
 * Sends keys to a form and checks who gets them and in what order. An enabled menu shortcut takes
 * the key first, then the form's FormKeyDown, then the focused control, and typed characters also
 * pass the control's OnKeyPress. A handler that sets the key to 0 ends its way there. The handlers
 * write to one log, so its order shows the path taken; the last test checks which help context F1
 * asks for.
 */
#include <gtest/gtest.h>

#include "platform/controls/edits.h"
#include "platform/controls/form.h"
#include "platform/controls/menu.h"
#include "platform/controls/scripted_ui.h"
#include "platform/text.h"

using namespace plat;

namespace {

struct KeyForm : TForm {
  KeyForm() : TForm("frmTeclas") {
    SetHelpContext(11900201);
    mnuFiltro.OnClick = [this] { log.push_back("mnuFiltro"); };
    pmuLimpa.OnClick = [this] { log.push_back("pmuLimpa"); };
    // Hidden but still enabled, so its shortcut keeps working.
    pmuLimpa.SetVisible(false);
    edtValor.OnKeyPress = [this](char& key) {
      // The value fields of the filter: no minus, at most 10 integer and 2 decimal digits.
      if (key == '-' || !MaxNumber(edtValor.Text(), 10, 2, key, edtValor.SelStart(), edtValor.SelLength())) key = 0;
    };
    edtTexto.OnKeyDown = [this](int& key, Shift) { log.push_back("control " + std::to_string(key)); };
  }
  void FormKeyDown(int& key, Shift shift) override {
    log.push_back("form " + std::to_string(key));
    if (key == VK_RETURN && shift.Has(ShiftKey::Ctrl)) {
      // Zeroing the key keeps Ctrl+Enter from reaching the focused control.
      key = 0;
      log.push_back("confirma");
    }
  }
  TMenuItem mnuFiltro{this, "mnuFiltro", "&Filtrar", Ctrl('L')};
  TMenuItem pmuLimpa{this, "pmuLimpa", "Limpar", Ctrl('D')};
  TEdit edtTexto{this, "edtTexto"};
  TNumberEdit edtValor{this, "edtValor"};
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(Keys, ShortcutsComeFirstAndHiddenItemsStillAnswer) {
  KeyForm f;
  f.edtTexto.SetFocus();
  f.SendKey('L', ShiftKey::Ctrl);
  f.SendKey('D', ShiftKey::Ctrl);
  EXPECT_EQ(f.log, (Log{"mnuFiltro", "pmuLimpa"}));  // neither the form nor the control saw them
  EXPECT_EQ(f.edtTexto.Text(), "");

  f.log.clear();
  // A disabled item gives its shortcut up, and the key (76 is "L") goes on to the form and the
  // control.
  f.mnuFiltro.SetEnabled(false);
  f.SendKey('L', ShiftKey::Ctrl);
  EXPECT_EQ(f.log, (Log{"form 76", "control 76"}));
}

TEST(Keys, TheFormSeesAKeyBeforeTheControlAndMaySwallowIt) {
  KeyForm f;
  f.edtTexto.SetFocus();
  f.SendKey(VK_RETURN, ShiftKey::Ctrl);
  EXPECT_EQ(f.log, (Log{"form 13", "confirma"}));
  f.log.clear();
  f.SendKey(VK_ESCAPE);
  EXPECT_EQ(f.log, (Log{"form 27", "control 27"}));
}

TEST(Keys, TypingGoesThroughKeyPressHandlers) {
  KeyForm f;
  f.edtValor.SetFocus();
  f.TypeText("-12345678901,234");
  EXPECT_EQ(f.edtValor.Text(), "1234567890,23");  // the minus, the 11th digit and the 3rd decimal refused
  // Three steps back remove the 3, the 2 and the comma, leaving the ten integer digits.
  f.SendKey(VK_BACK);
  f.SendKey(VK_BACK);
  f.SendKey(VK_BACK);
  EXPECT_EQ(f.edtValor.Text(), "1234567890");
  // The first 5 would be an eleventh integer digit and is refused; the comma is taken, and the
  // second 5 is then a decimal.
  f.TypeText("5,5");
  EXPECT_EQ(f.edtValor.Text(), "1234567890,5");  // an 11th integer digit stays refused
}

TEST(Keys, F1AsksForTheHelpOfTheScreen) {
  ScopedScriptedUi script;
  KeyForm f;
  f.edtTexto.SetFocus();
  // The edit has no help context of its own, so the form's number is used; edtValor below is given
  // one, and that wins.
  f.SendKey(VK_F1);
  f.edtValor.SetHelpContext(42);
  f.edtValor.SetFocus();
  f.SendKey(VK_F1);
  EXPECT_EQ(script.forms.helpContexts, (std::vector<int>{11900201, 42}));
}
