/*
 * Drives controls bound to a RecordSet through a TDataSource and checks that both sides stay in
 * step. Moving in the set refreshes the edit, while typing, the toolbar buttons and the grid's
 * keys change the set and its state, which in turn decides the buttons that are enabled. The
 * pick-list, search and look-up tests run without windows: each queues the operator's answers in a
 * ScopedScriptedUi before the call that asks for them, then reads back the messages and requests
 * it recorded.
 */
#include <gtest/gtest.h>

#include "platform/controls/db_edits.h"
#include "platform/controls/btn_pesquisa.h"
#include "platform/controls/lookups.h"
#include "platform/controls/frm_padrao.h"
#include "platform/controls/scripted_ui.h"
#include "platform/errors.h"

using namespace plat;

namespace {

FieldDef Text(const char* name, int size, const char* label) {
  FieldDef f;
  f.name = name;
  f.size = size;
  f.label = label;
  return f;
}

// The first call defines the two fields and creates the set; later calls only empty it, so one set
// can be refilled with its controls attached. Appending leaves the cursor on the last row, hence
// the final First().
void Fill(RecordSet& set, const std::vector<std::pair<std::string, std::string>>& rows) {
  if (!set.Active()) {
    set.SetFields({Text("CDBANCO", 3, "Código"), Text("NMBANCO", 30, "Nome")});
    set.CreateDataSet();
  }
  set.EmptyDataSet();
  for (const auto& [cd, nm] : rows) {
    set.Append();
    set.FieldByName("CDBANCO").SetAsString(cd);
    set.FieldByName("NMBANCO").SetAsString(nm);
    set.Post();
  }
  set.First();
}

const std::vector<std::pair<std::string, std::string>> kBancos{
    {"001", "Banco do Brasil"}, {"237", "Bradesco"}, {"341", "Itaú"}, {"399", "HSBC"}};

// The data source belongs to the base class, so it is built before cds and outlives it. The
// destructor body still runs while cds exists, which is why the set is detached there and not left
// to the members' destruction.
struct Cadastro : TfrmPadrao {
  Cadastro() : TfrmPadrao("frmCadastro") { dtsPadrao.SetDataSet(&cds); }
  ~Cadastro() override { dtsPadrao.SetDataSet(nullptr); }
  RecordSet cds{"cds"};
  TDBEdit dbeNome{&tshFormulario, "dbeNome", &dtsPadrao, "NMBANCO"};
};

}  // namespace

TEST(DataAware, EditFollowsTheRecordAndWritesItBack) {
  Cadastro f;
  Fill(f.cds, kBancos);
  f.Create();
  EXPECT_EQ(f.dbeNome.Text(), "Banco do Brasil");
  f.cds.Next();
  EXPECT_EQ(f.dbeNome.Text(), "Bradesco");

  f.pgcPadrao.SetActivePage(&f.tshFormulario);
  f.dbeNome.SetFocus();
  // Selects all eight letters of "Bradesco", so the typed "B" replaces the name instead of being
  // inserted into it.
  f.dbeNome.SetSel(0, 8);
  f.TypeText("B");  // typing puts the set into edit state and writes the field
  EXPECT_EQ(f.cds.State(), DataSetState::Edit);
  EXPECT_EQ(f.cds.FieldByName("NMBANCO").AsString(), "B");
  EXPECT_FALSE(f.sbtIncluir.Enabled());
  EXPECT_TRUE(f.sbtConfirmar.Enabled() && f.mnuConfirmar.Enabled());
  // Cancelling drops the edit: the field goes back to the stored name and the buttons return to
  // their browsing state.
  f.sbtCancelar.Click();
  EXPECT_EQ(f.dbeNome.Text(), "Bradesco");
  EXPECT_TRUE(f.sbtIncluir.Enabled() && f.mnuIncluir.Enabled());
  EXPECT_FALSE(f.sbtConfirmar.Enabled());
}

TEST(DataAware, BaseFormButtonsFollowTheDataSource) {
  ScopedScriptedUi script;
  Cadastro f;
  Fill(f.cds, {});
  f.Create();
  EXPECT_TRUE(f.sbtIncluir.Enabled());
  EXPECT_FALSE(f.sbtAlterar.Enabled() || f.sbtExcluir.Enabled() || f.sbtProcurar.Enabled());

  f.sbtIncluir.Click();
  EXPECT_EQ(f.cds.State(), DataSetState::Insert);
  EXPECT_EQ(f.pgcPadrao.ActivePage(), &f.tshFormulario);
  // Inserting has already shown the form page and focused its edit, so the typing below needs no
  // SetFocus.
  EXPECT_EQ(f.ActiveControl(), &f.dbeNome);
  f.TypeText("Novo");
  f.mnuConfirmar.Click();
  EXPECT_EQ(f.cds.RecordCount(), 1);
  EXPECT_TRUE(f.sbtAlterar.Enabled() && f.sbtExcluir.Enabled());

  // The answer is queued before the click, because the confirmation is asked and answered inside
  // Click().
  script.ui.answers.push_back(mrNo);
  f.sbtExcluir.Click();
  EXPECT_EQ(f.cds.RecordCount(), 1);
  script.ui.answers.push_back(mrYes);
  f.sbtExcluir.Click();
  EXPECT_EQ(f.cds.RecordCount(), 0);
  EXPECT_EQ(script.ui.Messages(), (std::vector<std::string>(2, "Confirma a exclusão do registro?")));
}

TEST(DataAware, GridDeletesOnCtrlDeleteUnlessReadOnly) {
  ScopedScriptedUi script;
  Cadastro f;
  Fill(f.cds, kBancos);
  f.Create();
  f.dbgPadrao.SetFocus();
  f.SendKey(VK_DELETE, ShiftKey::Ctrl);  // the base form's delete item has the same shortcut
  // Four rows become three: one key press deletes one row, although both the menu item and the
  // grid know the shortcut.
  EXPECT_EQ(f.cds.RecordCount(), 3);
  // With the menu item disabled the key reaches the grid, and from here the grid's own ReadOnly
  // decides.
  f.mnuExcluir.SetEnabled(false);
  f.dbgPadrao.ReadOnly = false;
  f.SendKey(VK_DELETE, ShiftKey::Ctrl);
  EXPECT_EQ(f.cds.RecordCount(), 2);
  f.dbgPadrao.ReadOnly = true;
  f.SendKey(VK_DELETE, ShiftKey::Ctrl);
  EXPECT_EQ(f.cds.RecordCount(), 2);
}

TEST(DataAware, GridCellsUseDisplayTextsAndTheDrawHook) {
  Cadastro f;
  Fill(f.cds, kBancos);
  f.cds.SetGetText("NMBANCO", [](const Field& fld) { return "<" + fld.AsString() + ">"; });
  // The hook gets a row counted from 0, so bank 237 is row 1; column 0 of the set is CDBANCO.
  f.dbgPadrao.OnDrawColumnCell = [&](int row, const TColumn& col, bool, CellStyle& style) {
    if (col.fieldName == "CDBANCO" && f.cds.CellDisplayText(row, 0) == "237") style.font = clRed;
  };
  auto cols = f.dbgPadrao.VisibleColumns();
  ASSERT_EQ(cols.size(), 2u);
  EXPECT_EQ(cols[0].title, "Código");
  EXPECT_EQ(f.dbgPadrao.CellText(2, cols[1]), "<Itaú>");
  EXPECT_EQ(f.dbgPadrao.CellStyleOf(1, cols[0], false).font, clRed);
  EXPECT_FALSE(f.dbgPadrao.CellStyleOf(0, cols[0], false).font.has_value());
  f.dbgPadrao.SelectRow(3);
  // Grid rows count from 0 and RecNo from 1, so row 3 is record 4.
  EXPECT_EQ(f.cds.RecNo(), 4);
}

TEST(PesquisaLista, ChecksRowsOfTheSourceAndWritesTheirKeys) {
  ScopedScriptedUi script;
  RecordSet bancos("qryBancBene");
  Fill(bancos, kBancos);
  TDataSource dts("dtsBancBene", &bancos);

  std::string list = "237";
  script.forms.picks.push_back(std::vector<int>{0, 3});
  // The text before the bar is the title of the pick window; the text after it is the message
  // shown when the source has no rows.
  EXPECT_TRUE(PesquisaLista(dts, "CDBANCO", "Banco Beneficiário|Não há banco cadastrado.", false, list));
  // Picks 0 and 3 are the rows 001 and 399. They replace the list, so the 237 that came in checked
  // and was not picked again is gone.
  EXPECT_EQ(list, "001,399");
  ASSERT_EQ(script.forms.pickRequests.size(), 1u);
  EXPECT_EQ(script.forms.pickRequests[0].title, "Banco Beneficiário");
  EXPECT_EQ(script.forms.pickRequests[0].selected, std::vector<int>{1});  // the list's rows come checked
  EXPECT_TRUE(script.forms.pickRequests[0].multiple);

  // No pick is queued any more, which the script plays as a cancel; the list must keep its former
  // value.
  EXPECT_FALSE(PesquisaLista(dts, "CDBANCO", "Banco Beneficiário|Não há banco cadastrado.", false, list));  // cancelled
  EXPECT_EQ(list, "001,399");

  Fill(bancos, {});
  EXPECT_FALSE(PesquisaLista(dts, "CDBANCO", "Banco Beneficiário|Não há banco cadastrado.", false, list));
  EXPECT_EQ(script.ui.Messages(), std::vector<std::string>{"Não há banco cadastrado."});
  EXPECT_EQ(script.forms.pickRequests.size(), 2u);  // the empty source opened nothing

  // Blanks around a code are trimmed and empty pieces dropped, so stray commas add no codes.
  EXPECT_EQ(SplitPickList(" 001, 399 ,,"), (std::vector<std::string>{"001", "399"}));
}

TEST(Procura, PositionsOnTheFirstRowThatStartsWithTheText) {
  ScopedScriptedUi script;
  RecordSet bancos("cds");
  Fill(bancos, kBancos);
  // Column 1 is NMBANCO. "itA" finds "Itaú" in record 3 whatever the case of the letters; "Caixa"
  // matches no row, and the failed search leaves the cursor where it was.
  script.forms.searches.push_back(SearchAnswer{1, "itA"});
  script.forms.searches.push_back(SearchAnswer{1, "Caixa"});
  EXPECT_TRUE(Procura(bancos));
  EXPECT_EQ(bancos.RecNo(), 3);
  EXPECT_FALSE(Procura(bancos));
  EXPECT_EQ(bancos.RecNo(), 3);
  EXPECT_EQ(script.ui.Messages(), std::vector<std::string>{"Registro não encontrado."});
}

TEST(BtnPesquisa, RunsTheLookUpAndLandsOnItsField) {
  ScopedScriptedUi script;
  RecordSet bancos("qryBanco");
  TDataSource dts("dtsBanco", &bancos);
  struct F : TForm {
    F() : TForm("f") {}
    TMaskEdit medCdBanco{this, "medCdBanco"};
    TBtnPesquisa btnBanco{this, "btnBanco", "Banco"};
  } f;
  std::vector<std::string> log;
  f.btnBanco.DataSource = &dts;
  f.btnBanco.Associate = &f.medCdBanco;
  f.btnBanco.EmptyError = "Não há banco cadastrado.";
  // The set is not even created until this handler fills it, so the button must run it before
  // looking at the source's rows.
  f.btnBanco.OnBeforePesq = [&] {
    log.push_back("before");
    Fill(bancos, kBancos);
  };
  f.btnBanco.OnAfterPesq = [&] { f.medCdBanco.SetText(bancos.FieldByName("CDBANCO").AsString()); };
  script.forms.picks.push_back(std::vector<int>{2});
  f.btnBanco.Click();
  EXPECT_EQ(f.medCdBanco.Text(), "341");
  EXPECT_TRUE(f.medCdBanco.Focused());

  f.btnBanco.OnBeforePesq = [&] { Fill(bancos, {}); };
  // An empty source shows EmptyError and aborts the click, which RunEvent reports as false.
  EXPECT_FALSE(RunEvent([&] { f.btnBanco.Click(); }));
  EXPECT_EQ(script.ui.Messages(), std::vector<std::string>{"Não há banco cadastrado."});
}
