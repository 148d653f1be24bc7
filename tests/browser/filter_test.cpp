// The filter dialog against a live server: its checks with page, focus and message, the
// arguments of GetCNABPag, and what it remembers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "browser/frm_filtro_retorno_cnab.h"
#include "browser/frm_retorno_cnab.h"
#include "browser_world.h"
#include "package/life_cycle.h"
#include "package/module_vars.h"
#include "package/units.h"
#include "platform/controls/option_store.h"
#include "platform/controls/scripted_ui.h"
#include "platform/errors.h"
#include "server/db/sql.h"

using namespace browsertest;
using Cli_pag00201::Filtro;
using Cli_pag00201::TfrmFiltroRetornoCNAB;

namespace {

// Fixture that shares one World per suite but starts the package anew for each test. SetUp brings
// up the main form and leaves the dialog ready in f; tests then work in the dialog through
// OpenAndConfirm and look at three traces: the recorded server calls, the scripted messages and
// the global Filtro.
class Filter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    world = new World;
    auto p = world->Bradesco(1);
    // Dated today, so that the filter the dialog starts with, today's returns, finds it.
    world->Import({{p[0], "90"}}, Today(8, 0), "RETF.TXT");
  }
  static void TearDownTestSuite() {
    delete world;
    world = nullptr;
  }
  void SetUp() override {
    // One file per test process: CTest runs the cases of this suite at the same time.
    options = std::filesystem::temp_directory_path() / ("cnab-filter-options-" + std::to_string(::getpid()) + ".json");
    plat::SetOptionsFilePath(options);
    world->calls.clear();
    pkg::StartPackage();
    pkg::IniProc();
    b = Cli_pag00200::frmRetornoCNAB;
    b->medCdEmpresa.SetFocus();
    b->medCdEmpresa.SetText("01");
    // Entering the company and moving on to the grid must succeed and leave the dialog created,
    // which the assertion on f confirms.
    ASSERT_TRUE(plat::RunEvent([&] { b->dbgPadrao.SetFocus(); }));
    f = Cli_pag00201::frmFiltroRetornoCNAB;
    ASSERT_NE(f, nullptr);
    // Starting the package and entering the company may call the server and show messages. Both
    // logs are emptied here so that a test counts only what it causes itself.
    world->calls.clear();
    script.ui.calls.clear();
  }
  void TearDown() override {
    // The package is finished before the dialog is freed, and the options file goes last, so one
    // test's saved options never reach the next in the same process.
    pkg::FinishPackage();
    Cli_pag00201::LiberaFiltroRetornoCNAB();
    std::filesystem::remove(options);
    plat::SetOptionsFilePath({});
  }
  // Opens the dialog, lets `edit` work in it, and confirms.
  void OpenAndConfirm(const std::function<void(TfrmFiltroRetornoCNAB&)>& edit, bool confirm = true) {
    // Queued before the button is clicked, because the click runs the dialog and the step plays
    // inside it. That also keeps the captured references valid, as the step runs while this
    // function is still active.
    script.forms.modalSteps.push_back([&, confirm](plat::TForm&) {
      edit(*f);
      // With confirm false the step ends without this click, so the test can cancel, confirm by
      // itself or just look at the controls.
      if (confirm) f->sbtConfirma.Click();
    });
    b->sbtFiltro.Click();
  }

  static World* world;
  // A member, so it is in place before SetUp starts the package and goes away only after TearDown.
  plat::ScopedScriptedUi script;
  Cli_pag00200::TfrmRetornoCNAB* b = nullptr;
  TfrmFiltroRetornoCNAB* f = nullptr;
  std::filesystem::path options;
};
World* Filter::world = nullptr;

// The result is dereferenced unchecked, so day must be from 1 to 31.
plat::TDateTime May(int day) { return *plat::TryEncodeDate(2026, 5, day); }

// Runs a table of bad inputs through one dialog. Each case edits the controls, confirms, and must
// leave the dialog open on the right page with the focus on the right control, one message shown,
// no GetCNABPag sent and Filtro unchanged.
TEST_F(Filter, EachCheckShowsItsMessageOnItsPageAndSendsNothing) {
  using F = TfrmFiltroRetornoCNAB;
  struct Case {
    const char* name;
    std::function<void(F&)> edit;
    const char* message;
    // A pointer to member, since the table is written without a dialog object; it is applied to
    // the open dialog in the loop.
    plat::TTabSheet F::*page;
    // Returns the base type because the controls that take the focus are of different classes.
    plat::TControl* (*focus)(F&);
  } cases[] = {
      {"return to empty", [](F& d) { d.depDtFinVen.SetDate(0); }, "Data de retorno final deve ser informada.",
       &F::tshRetorno, [](F& d) -> plat::TControl* { return &d.depDtFinVen; }},
      {"return from empty", [](F& d) { d.depDtIniVen.SetDate(0); }, "Data de retorno inicial deve ser informada.",
       &F::tshRetorno, [](F& d) -> plat::TControl* { return &d.depDtIniVen; }},
      {"return to before from",
       [](F& d) {
         d.depDtIniVen.SetDate(May(10));
         d.depDtFinVen.SetDate(May(9));
       },
       "Data de retorno inicial deve ser menor ou igual à data de retorno final.", &F::tshRetorno,
       [](F& d) -> plat::TControl* { return &d.depDtIniVen; }},
      {"operator list empty", [](F& d) { d.rbtListaOper.Click(); }, "Operador deve ser informado.", &F::tshRetorno,
       [](F& d) -> plat::TControl* { return &d.rbtListaOper; }},
      {"supplier list empty", [](F& d) { d.rbtListForn.Click(); }, "Fornecedor deve ser informado.", &F::tshBoletos,
       [](F& d) -> plat::TControl* { return &d.rbtListForn; }},
      {"bank list empty", [](F& d) { d.rbtListBancBene.Click(); }, "Banco Beneficiário deve ser informado.",
       &F::tshBoletos, [](F& d) -> plat::TControl* { return &d.rbtListBancBene; }},
      {"to-number without from-number", [](F& d) { d.medDocFin.SetText("12"); }, "Número inicial deve ser informado.",
       &F::tshBoletos, [](F& d) -> plat::TControl* { return &d.medDocIni; }},
      {"from-number above to-number",
       [](F& d) {
         // As plain text "20" sorts before "3", so this case passes only if the numbers are
         // compared by value or after zero filling, as 0000020 against 0000003.
         d.medDocIni.SetText("20");
         d.medDocFin.SetText("3");
       },
       "Número inicial deve ser menor ou igual ao número final.", &F::tshBoletos,
       [](F& d) -> plat::TControl* { return &d.medDocIni; }},
      {"due to without due from", [](F& d) { d.depDtVenFin.SetDate(May(9)); },
       "Data de vencimento inicial deve ser informada.", &F::tshBoletos,
       [](F& d) -> plat::TControl* { return &d.depDtVenIni; }},
      {"due from without due to", [](F& d) { d.depDtVenIni.SetDate(May(9)); },
       "Data de vencimento final deve ser informada.", &F::tshBoletos,
       [](F& d) -> plat::TControl* { return &d.depDtVenFin; }},
      {"due to before due from",
       [](F& d) {
         d.depDtVenIni.SetDate(May(10));
         d.depDtVenFin.SetDate(May(9));
       },
       "Data de vencimento inicial deve ser menor ou igual a data de vencimento final.", &F::tshBoletos,
       [](F& d) -> plat::TControl* { return &d.depDtVenIni; }},
      {"settlement type list empty", [](F& d) { d.rbtFPag.Click(); }, "Tipo de Baixa deve ser informado.",
       &F::tshBoletos, [](F& d) -> plat::TControl* { return &d.rbtFPag; }},
      // Fields on the page that is not showing: it comes forward with the focus on them.
      {"bad due date",
       [](F& d) {
         d.pgcPadrao.SelectPage(&d.tshRetorno);
         d.depDtVenFin.SetText("99/99/9999");
       },
       "Data inválida: 99/99/9999.", &F::tshBoletos, [](F& d) -> plat::TControl* { return &d.depDtVenFin; }},
      {"bad return date",
       [](F& d) {
         d.pgcPadrao.SelectPage(&d.tshBoletos);
         // Well formed but impossible, as February has no day 31, unlike the case above where no
         // part is in range.
         d.depDtFinVen.SetText("31/02/2026");
       },
       "Data inválida: 31/02/2026.", &F::tshRetorno, [](F& d) -> plat::TControl* { return &d.depDtFinVen; }},
      // Not a number: never read as 0, which would select every value.
      {"value that is not a number",
       [](F& d) {
         d.pgcPadrao.SelectPage(&d.tshRetorno);
         d.nedVrLiqFin.SetText("abc");
       },
       "Número inválido: abc.", &F::tshBoletos, [](F& d) -> plat::TControl* { return &d.nedVrLiqFin; }},
      // The blank to-value counts as 0.
      {"value from 100, to blank",
       [](F& d) {
         d.nedVrLiqIni.SetNumber(100);
         d.nedVrLiqFin.SetText("");
       },
       "Valor inicial deve ser menor ou igual ao valor final.", &F::tshBoletos,
       [](F& d) -> plat::TControl* { return &d.nedVrLiqIni; }},
  };
  // Compared after every case, so a refused edit that leaked into the stored filter shows up at
  // the case that caused it.
  const Cli_pag00201::TFILTRO before = Filtro;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.ui.calls.clear();
    bool stayed = false;
    OpenAndConfirm([&](F& d) {
      c.edit(d);
      // Confirmed here rather than by OpenAndConfirm, because page, focus and visibility have to
      // be read after the click and while the step is still running.
      plat::RunEvent([&] { d.sbtConfirma.Click(); });
      stayed = d.Showing();
      EXPECT_TRUE((d.*c.page).IsActive());
      EXPECT_TRUE(c.focus(d)->Focused());
    }, false);
    EXPECT_TRUE(stayed);
    // Compares the whole list, so a second message fails the case as well as a wrong one.
    EXPECT_EQ(script.ui.Messages(), std::vector<std::string>{c.message});
    // The call log is not emptied between cases, so this covers the cases before it too.
    EXPECT_TRUE(world->CallsOf("GetCNABPag").empty());
    EXPECT_TRUE(Filtro == before);
  }
}

// Fills in most of the dialog and checks the exact arguments, their order and their normalised
// form, then that the refresh button repeats the same call.
TEST_F(Filter, AConfirmedFilterSendsItsFourteenArgumentsAndIsRemembered) {
  OpenAndConfirm([](TfrmFiltroRetornoCNAB& d) {
    d.depDtIniVen.SetDate(May(9));
    d.depDtFinVen.SetDate(May(9));  // equal dates pass
    d.rbtListaOper.Click();
    // The code lists are globals, so the test writes them directly where a user would go through
    // the picker.
    Cli_pag00201::ListaOperador = "DEMO";
    d.rbtListForn.Click();
    Cli_pag00201::ListaFornecedor = "00001,00002";
    d.medDocIni.SetText("123");  // the to-number takes it
    d.depDtVenIni.SetDate(May(1));
    d.depDtVenFin.SetDate(May(31));
    // Has three decimals on purpose: it goes out rounded to two, as 10.01.
    d.nedVrLiqIni.SetNumber(10.005);
    d.nedVrLiqFin.SetNumber(5000);
    d.medNrRetorno.SetText("7");
  });
  auto calls = world->CallsOf("GetCNABPag");
  ASSERT_EQ(calls.size(), 1u);
  // Document numbers are zero filled to seven digits, so 123 becomes 0000123, and the return
  // number to ten. The two empty strings are the groups left on all, which are banks and
  // settlement types.
  const std::vector<nlohmann::json> expected{"01",       "DEMO",   May(9), May(9), "00001,00002", "",     "0000123",
                                             "0000123", May(1), May(31), "",          10.01, 5000.0, "0000000007"};
  EXPECT_EQ(calls[0].args, expected);
  EXPECT_FALSE(f->Showing());
  EXPECT_EQ(Filtro.DtRetIni, May(9));
  EXPECT_FALSE(Filtro.SelOperador.Todos);
  EXPECT_EQ(Filtro.SelOperador.Lista, "DEMO");
  // The stored filter keeps the filled form and also the to-number, which was never typed.
  EXPECT_EQ(Filtro.Documento.NrFin, "0000123");
  EXPECT_TRUE(Filtro.SelTpBaixa.Todos);

  // Refresh re-applies it without the dialog, with the return number that stayed in its edit.
  world->calls.clear();
  b->sbtVerificar.Click();
  calls = world->CallsOf("GetCNABPag");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, expected);
}

TEST_F(Filter, SwitchingAGroupBackToAllSendsAnEmptyList) {
  OpenAndConfirm([](TfrmFiltroRetornoCNAB& d) {
    d.rbtListaOper.Click();
    EXPECT_TRUE(d.btpOperador.Enabled());
    // Given a value first, so that the empty argument below can only come from the click on all.
    Cli_pag00201::ListaOperador = "DEMO,FINANCEIRO";
    d.rbtTodosOper.Click();
    EXPECT_FALSE(d.btpOperador.Enabled());
  });
  auto calls = world->CallsOf("GetCNABPag");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], "");
  EXPECT_TRUE(Filtro.SelOperador.Todos);
  EXPECT_EQ(Filtro.SelOperador.Lista, "");
}

// Opens the dialog twice: once to edit and cancel, once to confirm something the server rejects.
// Neither may change Filtro or the loaded returns.
TEST_F(Filter, CancellingOrAFailingServerCallLeavesTheFilterAsConfirmed) {
  const Cli_pag00201::TFILTRO confirmed = Filtro;
  OpenAndConfirm([](TfrmFiltroRetornoCNAB& d) {
    d.depDtIniVen.SetDate(May(1));
    d.medDocIni.SetText("5");
    d.medNrRetorno.SetText("0000000042");
    d.sbtCancela.Click();
  }, false);
  EXPECT_TRUE(Filtro == confirmed);
  // The next opening shows the confirmed filter again, but the return number stays.
  OpenAndConfirm([&](TfrmFiltroRetornoCNAB& d) {
    EXPECT_EQ(d.depDtIniVen.GetDate(), confirmed.DtRetIni);
    EXPECT_EQ(d.medDocIni.Text(), "");
    EXPECT_EQ(d.medNrRetorno.Text(), "0000000042");
    // Emptied so that the unreadable list is the only unusual thing in the call that follows.
    d.medNrRetorno.SetText("");
    // A list the server cannot read: the call fails and nothing changes.
    d.rbtListaOper.Click();
    // The opening quote is never closed, which makes the list unreadable.
    Cli_pag00201::ListaOperador = "\"DEMO";
    plat::RunEvent([&] { d.sbtConfirma.Click(); });
    EXPECT_TRUE(d.Showing());
  }, false);
  // The failed call counts because the recorder logs before it forwards; the cancelled opening
  // sent nothing.
  ASSERT_EQ(world->CallsOf("GetCNABPag").size(), 1u);
  EXPECT_EQ(script.ui.Messages().size(), 1u);
  EXPECT_TRUE(Filtro == confirmed);
  // The main form keeps the row it had, so the failure did not empty the data set.
  EXPECT_EQ(b->cdsCnabPag.RecordCount(), 1);
}

// Confirms a filter first, so that there is something stored to clear, then presses Ctrl+D in a
// second opening.
TEST_F(Filter, CtrlDClearsEverythingBackToTodayAndAll) {
  OpenAndConfirm([](TfrmFiltroRetornoCNAB& d) {
    d.depDtIniVen.SetDate(May(1));
    d.depDtFinVen.SetDate(May(2));
    d.rbtListBancBene.Click();
    Cli_pag00201::ListaBancBene = "237";
    d.medDocIni.SetText("0000001");
    d.medDocFin.SetText("0000009");
    d.depDtVenIni.SetDate(May(1));
    d.depDtVenFin.SetDate(May(2));
    d.nedVrLiqFin.SetNumber(99);
    d.medNrRetorno.SetText("0000000003");
  });
  OpenAndConfirm([](TfrmFiltroRetornoCNAB& d) {
    d.SendKey('D', plat::ShiftKey::Ctrl);
    // Today() has hour and minute 0, so this equality also requires a date without a time part.
    EXPECT_EQ(d.depDtIniVen.GetDate(), Today());
    EXPECT_EQ(d.depDtFinVen.GetDate(), Today());
    EXPECT_EQ(d.edtNmDiaSemIni.Text(), plat::FormatDateTime("dddd", Today()));
    EXPECT_TRUE(d.rbtTdsBancBene.Checked());
    EXPECT_FALSE(d.btnBancBenef.Enabled());
    EXPECT_EQ(Cli_pag00201::ListaBancBene, "");
    EXPECT_EQ(d.medDocIni.Text(), "");
    // Date 0 stands for an empty date edit.
    EXPECT_EQ(d.depDtVenIni.GetDate(), 0);
    EXPECT_EQ(d.nedVrLiqFin.GetNumber(), 0);
    EXPECT_EQ(d.medNrRetorno.Text(), "");
  }, false);
  // The second opening was not confirmed, so these values show that Ctrl+D resets the stored
  // filter itself and not just the controls.
  EXPECT_EQ(Filtro.DtRetIni, Today());
  EXPECT_TRUE(Filtro.SelBancBene.Todos);
  EXPECT_EQ(Filtro.VrLiqFin, 0);
}

TEST_F(Filter, PickersShowTheirListsAndWriteTheChosenCodes) {
  OpenAndConfirm([&](TfrmFiltroRetornoCNAB& d) {
    d.rbtListaOper.Click();
    // Picks are row positions counted from 0 and must be queued before the click that uses them.
    // Rows 0 and 1 come back as two codes joined by a comma.
    script.forms.picks.push_back(std::vector<int>{0, 1});
    d.btpOperador.Click();
    EXPECT_EQ(Cli_pag00201::ListaOperador, "DEMO,FINANCEIRO");
    d.rbtListForn.Click();
    script.forms.picks.push_back(std::vector<int>{0});
    d.btnListForn.Click();
    d.rbtFPag.Click();
    // Position 6 is the seventh row, whose code is 07.
    script.forms.picks.push_back(std::vector<int>{6});
    d.btnPesqFPag.Click();
    EXPECT_EQ(Cli_pag00201::ListaTpBaixa, "07");
  }, false);
  const auto& req = script.forms.pickRequests;
  // One request per picker button, in the order of the clicks, so req[1] is the supplier list.
  ASSERT_EQ(req.size(), 3u);
  EXPECT_EQ(req[0].title, "Operador ");
  EXPECT_TRUE(req[0].multiple);
  EXPECT_EQ(req[1].title, "Fornecedor");
  EXPECT_EQ(req[2].title, "Tipo de Baixa");
  // The supplier's registration as its person type writes it.
  plat::RecordSet& forn = *req[1].set;
  // A company's CNPJ written as 00.000.000/0000-00 has 18 characters and a slash; a person's CPF,
  // 000.000.000-00, has 14 and none.
  EXPECT_EQ(forn.CellDisplayText(0, forn.FindFieldIndex("NRINSJURFORN")).size(), 18u);
  EXPECT_NE(forn.CellDisplayText(0, forn.FindFieldIndex("NRINSJURFORN")).find('/'), std::string::npos);
  // The expected code is read from row 0, the row picked above, so the test does not depend on
  // which supplier the demo data puts first. An empty cell counts as an empty string.
  EXPECT_EQ(Cli_pag00201::ListaFornecedor, forn.CellValue(0, forn.FindFieldIndex("CDFORNECED")) == plat::Value{}
                                                ? ""
                                                : std::get<std::string>(forn.CellValue(0, forn.FindFieldIndex("CDFORNECED"))));
}

TEST_F(Filter, SavedOptionsBringTheFourListsBack) {
  OpenAndConfirm([](TfrmFiltroRetornoCNAB& d) {
    Cli_pag00201::ListaOperador = "DEMO";
    Cli_pag00201::ListaFornecedor = "00003";
    Cli_pag00201::ListaBancBene = "237,341";
    Cli_pag00201::ListaTpBaixa = "07";
    d.btfSaveOpc.Click();
    // The lists and the option list in memory are both wiped between saving and loading, so the
    // values checked below can only come from the stored options.
    Cli_pag00201::ListaOperador = Cli_pag00201::ListaFornecedor = Cli_pag00201::ListaBancBene =
        Cli_pag00201::ListaTpBaixa = "";
    d.Opcoes.Clear();
    d.btfLoadOpc.Click();
  }, false);
  EXPECT_EQ(Cli_pag00201::ListaOperador, "DEMO");
  EXPECT_EQ(Cli_pag00201::ListaFornecedor, "00003");
  EXPECT_EQ(Cli_pag00201::ListaBancBene, "237,341");
  EXPECT_EQ(Cli_pag00201::ListaTpBaixa, "07");
  plat::OptionList stored;
  // Reads the store without the dialog, which shows the user and screen names the options are
  // saved under.
  ASSERT_TRUE(plat::LoadOptions("DEMO", "PAG00201", stored));
  EXPECT_EQ(stored.Value("stListBancBene"), "237,341");
}

TEST_F(Filter, LoadingOptionsWithNothingSavedKeepsTheLists) {
  OpenAndConfirm([](TfrmFiltroRetornoCNAB& d) {
    Cli_pag00201::ListaOperador = "DEMO";
    Cli_pag00201::ListaTpBaixa = "07";
    // Nothing is saved at this point, as TearDown removes the options file after each test. The
    // load must then show its message and leave the lists alone instead of emptying them.
    d.btfLoadOpc.Click();
  }, false);
  EXPECT_EQ(script.ui.Messages(), std::vector<std::string>{"Não há opções gravadas para esta tela."});
  EXPECT_EQ(Cli_pag00201::ListaOperador, "DEMO");
  EXPECT_EQ(Cli_pag00201::ListaTpBaixa, "07");
}

TEST_F(Filter, NumberFieldsRefuseTheMinusAndTooManyDigits) {
  OpenAndConfirm([](TfrmFiltroRetornoCNAB& d) {
    d.pgcPadrao.SelectPage(&d.tshBoletos);
    d.medDocIni.SetFocus();
    // TypeText goes to the control with the focus, so each edit is focused before typing.
    d.TypeText("-12");
    EXPECT_EQ(d.medDocIni.Text(), "12");
    d.nedVrLiqIni.SetFocus();
    d.nedVrLiqIni.SetText("");
    // The minus is refused, the eleventh digit before the comma is dropped and so is the third
    // decimal: 1234567890,23 remains.
    d.TypeText("-12345678901,234");
    EXPECT_EQ(d.nedVrLiqIni.Text(), "1234567890,23");
    // Leaving the from-number right-aligns it and gives it to the empty to-number.
    d.medDocIni.SetFocus();
    // The focus has already left the from-number once above, so the to-number is emptied to let
    // the second leave show the hand-over.
    d.medDocFin.SetText("");
    d.nedVrLiqIni.SetFocus();
    EXPECT_EQ(d.medDocIni.Text(), "0000012");
    EXPECT_EQ(d.medDocFin.Text(), "0000012");
  }, false);
}

// A suite of its own, so it gets a fresh World from the inherited SetUpTestSuite and the table it
// empties is not missed by the Filter tests.
class EmptyTypes : public Filter {};

TEST_F(EmptyTypes, TheSettlementTypePickerOnAnEmptyTableSaysSoAndOpensNothing) {
  auto& s = world->live().db().session();
  // With foreign keys enforced, SQLite would refuse to delete types that other rows still refer
  // to.
  srv::db::Exec(s, "PRAGMA foreign_keys = OFF");
  srv::db::Exec(s, "DELETE FROM TIPOBAIXAPAG");
  OpenAndConfirm([](TfrmFiltroRetornoCNAB& d) {
    d.pgcPadrao.SelectPage(&d.tshBoletos);
    d.rbtFPag.Click();
    plat::RunEvent([&] { d.btnPesqFPag.Click(); });
  }, false);
  EXPECT_EQ(script.ui.Messages(), std::vector<std::string>{"Não há tipo de baixa cadastrado."});
  // The message must come instead of the picker, not before an empty one.
  EXPECT_TRUE(script.forms.pickRequests.empty());
}

}  // namespace
