// The browser against a live server: company checks, the pages and their loads, the
// reload after an import, and the record page's checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "browser/frm_filtro_retorno_cnab.h"
#include "browser/frm_retorno_cnab.h"
#include "browser_world.h"
#include "import/frm_importa_cnab.h"
#include "package/life_cycle.h"
#include "package/module_vars.h"
#include "package/units.h"
#include "platform/controls/scripted_ui.h"
#include "platform/errors.h"
#include "server/db/sql.h"

using namespace browsertest;
using Cli_pag00200::TfrmRetornoCNAB;

namespace {

// Shares one World, with its database and imported returns, among the tests of a suite, while each
// test gets its own package start, browser form and scripted interface. A test that adds returns
// belongs in a derived fixture, because GoogleTest runs the suite set-up again for it and so gives
// it a World of its own.
class Browser : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    world = new World;
    // Return A today with three payables (one with two occurrences), B yesterday with one.
    auto p = world->Bradesco(4);
    // The last item holds occurrence codes of two characters each: BWBD is stored as two
    // occurrences, and the payables test expects BD as the last of them. An entry without it has
    // no occurrence.
    nrA = world->Import({{p[0], "90", "BWBD"}, {p[1], "20"}, {p[2], "01", "BW"}}, Today(10, 30), "RETA.TXT");
    // Dates are numbers that count days, so minus 1 is the same time yesterday. That keeps this
    // return out of the filter's default period, which is today alone.
    nrB = world->Import({{p[3], "90"}}, Today(9, 0) - 1, "RETB.TXT");
    world->live().db();  // a connection of its own for the set-up rows of some tests
    // The company checks need a company that exists but is not related to the operator.
    srv::db::Exec(world->live().db().session(), "INSERT INTO EMPRESA VALUES ('03', 'Sem Acesso Ltda', '99888777000166')");
  }
  static void TearDownTestSuite() {
    delete world;
    world = nullptr;
  }
  void SetUp() override {
    // The World outlives the single test, so calls recorded by an earlier one would spoil the
    // counts below.
    world->calls.clear();
    pkg::StartPackage();
    pkg::IniProc();
    b = Cli_pag00200::frmRetornoCNAB;
    // A fatal failure here makes GoogleTest skip the test body, which uses b without checking it.
    ASSERT_NE(b, nullptr);
  }
  void TearDown() override {
    pkg::FinishPackage();
    Cli_pag00201::LiberaFiltroRetornoCNAB();
  }
  // The operator types the company and tabs out of the panel.
  bool ChooseCompany(const std::string& code) {
    b->medCdEmpresa.SetFocus();
    b->medCdEmpresa.SetText(code);
    // Moving the focus to the grid leaves the panel and so runs the company checks. The result is
    // true only if the event ran to its end and the grid really has the focus; a refused company
    // gives false.
    return plat::RunEvent([&] { b->dbgPadrao.SetFocus(); }) && b->dbgPadrao.Focused();
  }
  std::vector<std::string> Messages() const { return script.ui.Messages(); }

  static World* world;
  static std::string nrA, nrB;
  // Being a member, the scripted interface is in place before SetUp starts the package and is
  // still there in TearDown.
  plat::ScopedScriptedUi script;
  // Points at the package's global form, read in SetUp; the fixture does not own it.
  TfrmRetornoCNAB* b = nullptr;
};
World* Browser::world = nullptr;
std::string Browser::nrA, Browser::nrB;

TEST_F(Browser, CreatedWithTheCompanyToChooseAndNothingToFilterOrInclude) {
  EXPECT_TRUE(b->medCdEmpresa.Focused());
  EXPECT_FALSE(b->sbtFiltro.Enabled());
  EXPECT_FALSE(b->mnuFiltro.Enabled());
  EXPECT_FALSE(b->sbtIncluir.Enabled());
  EXPECT_FALSE(b->mnuIncluir.Enabled());
  EXPECT_TRUE(b->cdsCnabPag.IsEmpty());
  // Clicking include anyway opens nothing: no company was cleared.
  b->sbtIncluir.OnClick();
  // Calling OnClick directly runs the handler although the button is disabled, so the handler's
  // own refusal is tested. The null pointer shows that no import dialog was made.
  EXPECT_EQ(Cli_pag00202::frmImportaCNAB, nullptr);
}

// Each case types a code, tries to leave the panel and expects one message, the focus back in the
// field and no list loaded. A short code is padded even when it is refused, 9 to 09, while an
// empty one stays empty.
TEST_F(Browser, CompanyChecksKeepTheFocusAndLoadNothing) {
  struct Case {
    const char* typed;
    const char* shownCode;
    const char* message;
    const char* name;
  } cases[] = {
      {"", "", "Empresa deve ser informada.", ""},
      {"9", "09", "Empresa não cadastrada.", ""},
      // A company the operator is not related to: its name shows meanwhile.
      {"3", "03", "Empresa não relacionada ao operador logado.", "Sem Acesso Ltda"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Messages pile up in the script, so they are cleared for the comparison with a list of
    // exactly one.
    script.ui.calls.clear();
    EXPECT_FALSE(ChooseCompany(c.typed));
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_TRUE(b->medCdEmpresa.Focused());
    EXPECT_EQ(b->medCdEmpresa.Text(), c.shownCode);
    EXPECT_EQ(b->edtNmEmpresa.Text(), c.name);
    EXPECT_TRUE(b->cdsCnabPag.IsEmpty());
    EXPECT_FALSE(b->sbtFiltro.Enabled());
    EXPECT_FALSE(b->sbtIncluir.Enabled());
    // The refusal must come before the load: the server was never asked for returns.
    EXPECT_TRUE(world->CallsOf("GetCNABPag").empty());
  }
  // "Atualizar" before any company passed its checks asks for one.
  script.ui.calls.clear();
  b->medCdEmpresa.SetText("");
  // The refresh button goes through the same check as leaving the panel, and RunEvent returns
  // false because the check ended the event.
  EXPECT_FALSE(plat::RunEvent([&] { b->sbtVerificar.Click(); }));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Empresa deve ser informada."});
  EXPECT_TRUE(b->medCdEmpresa.Focused());
  EXPECT_TRUE(world->CallsOf("GetCNABPag").empty());
}

// Follows a valid company from the typed code to the loaded list, and then back into the panel.
TEST_F(Browser, LeavingThePanelAppliesTheRememberedFilterWithoutShowingIt) {
  ASSERT_TRUE(ChooseCompany("1"));
  EXPECT_EQ(b->medCdEmpresa.Text(), "01");
  EXPECT_EQ(b->edtNmEmpresa.Text(), "Comercial Exemplo Ltda");
  EXPECT_EQ(b->NrInsJurEmpr(), "11222333000181");

  auto calls = world->CallsOf("GetCNABPag");
  ASSERT_EQ(calls.size(), 1u);
  const double today = Today();
  // With no filter confirmed yet, the request carries the company and today as both ends of the
  // period. The other criteria go out blank, as empty strings or 0.0 according to their type, and
  // their order is part of what is checked.
  const std::vector<nlohmann::json> expected{"01", "", today, today, "", "", "", "", 0.0, 0.0, "", 0.0, 0.0, ""};
  EXPECT_EQ(calls[0].args, expected);
  // The filter's values are used without opening its dialog, so no modal form may appear among the
  // recorded calls.
  for (const auto& kind : script.Kinds()) EXPECT_NE(kind, "ShowModal");

  // Only today's return; its texts as the list shows them.
  ASSERT_EQ(b->cdsCnabPag.RecordCount(), 1);
  // Return B is dated yesterday and falls outside the default period.
  EXPECT_EQ(b->cdsCnabPag.FieldByName("NRCNABPAG").AsString(), nrA);
  const std::string when = plat::FormatDateTime("ddd dd/mm/yyyy", today) + " 10:30";
  EXPECT_EQ(b->dbgPadrao.CellText(0, b->dbgPadrao.Columns[1]), when);
  EXPECT_EQ(b->cdsCnabPag.FieldByName("DATANOME").DisplayText(), when + " - Operador de Demonstração");
  EXPECT_EQ(b->medDtCnab.Text(), when);
  EXPECT_TRUE(b->sbtFiltro.Enabled());
  EXPECT_TRUE(b->mnuFiltro.Enabled());
  EXPECT_TRUE(b->sbtIncluir.Enabled());
  // These two stay off although the list has a row, unlike the include button.
  EXPECT_FALSE(b->sbtAlterar.Enabled());
  EXPECT_FALSE(b->sbtExcluir.Enabled());
  EXPECT_TRUE(b->tshFolhaDados.Enabled() && b->tshFormulario.Enabled() && b->tshBoletos.Enabled());

  // Back into the panel: the list empties, filter and include go off until it is left again.
  b->medCdEmpresa.SetFocus();
  EXPECT_TRUE(b->cdsCnabPag.IsEmpty());
  EXPECT_FALSE(b->sbtFiltro.Enabled());
  EXPECT_FALSE(b->sbtIncluir.Enabled());
}

// Company 02 passes its checks but has no returns, so the pages that show a selected return are
// off. Including stays on, since that is how a first return gets in.
TEST_F(Browser, ACompanyWithoutReturnsLeavesOnlyTheEmptyList) {
  ASSERT_TRUE(ChooseCompany("02"));
  EXPECT_TRUE(b->cdsCnabPag.IsEmpty());
  EXPECT_FALSE(b->tshFolhaDados.Enabled());
  EXPECT_FALSE(b->tshBoletos.Enabled());
  EXPECT_FALSE(b->mnuBoletos.Enabled());
  EXPECT_TRUE(b->sbtIncluir.Enabled());
}

// Checks that loading is put off: the payables come when their page is opened, and the occurrences
// for one payable at a time as it becomes current.
TEST_F(Browser, ThePayablesPageLoadsThePayablesAndTheOccurrencesOfTheSelectedOne) {
  ASSERT_TRUE(ChooseCompany("01"));
  b->mnuFormulario.Click();
  EXPECT_TRUE(b->tshFormulario.IsActive());
  EXPECT_TRUE(b->mnuFormulario.Checked());
  // The form page shows no payables, so the server has not been asked for them yet.
  EXPECT_TRUE(world->CallsOf("GetBoletoPag").empty());

  b->mnuBoletos.Click();
  EXPECT_TRUE(b->tshBoletos.IsActive());
  EXPECT_TRUE(b->mnuBoletos.Checked());
  EXPECT_FALSE(b->mnuFormulario.Checked());
  auto boletos = world->CallsOf("GetBoletoPag");
  ASSERT_EQ(boletos.size(), 1u);
  EXPECT_EQ(boletos[0].args, (std::vector<nlohmann::json>{"01", nrA}));

  plat::RecordSet& p = b->cdsBoletPagar;
  ASSERT_EQ(p.RecordCount(), 3);
  EXPECT_EQ(p.FieldByName("IDSITUCNABP").DisplayText(), "Baixado via CNAB");
  EXPECT_EQ(p.FieldByName("IDBPAGREAL").DisplayText(), "Sim");
  const plat::TColumn& valor = b->DBGrid2.Columns[3];
  // Makes sure that index 3 is still the amount column before its alignment is judged.
  EXPECT_EQ(valor.fieldName, "VRFINALBPAG");
  EXPECT_EQ(valor.titleAlignment, plat::Alignment::Right);
  EXPECT_EQ(b->DBGrid2.CellStyleOf(0, valor, false).alignment, plat::Alignment::Right);
  EXPECT_EQ(b->DBGrid2.CellStyleOf(0, b->DBGrid2.Columns[1], false).alignment, plat::Alignment::Left);

  // The first payable came back with two occurrences of the bank.
  ASSERT_EQ(world->CallsOf("GetErroCNABPag").size(), 1u);
  ASSERT_EQ(b->cdsErrCnabBolP.RecordCount(), 2);
  b->cdsErrCnabBolP.Last();
  EXPECT_EQ(b->cdsErrCnabBolP.FieldByName("CDERCNABBOLP").AsString(), "BD");

  // Another payable: its own occurrences.
  p.Next();
  auto erros = world->CallsOf("GetErroCNABPag");
  // The first call came with the page, for the payable then current, and the move to the next one
  // makes the second. Its arguments must be the key of the payable now current.
  ASSERT_EQ(erros.size(), 2u);
  EXPECT_EQ(erros[1].args, (std::vector<nlohmann::json>{p.FieldByName("CDFILIAL").AsString(),
                                                        p.FieldByName("NRLANBOLPAG").AsString()}));
  EXPECT_EQ(p.FieldByName("IDSITUCNABP").DisplayText(), "Retorno Ok");
}

// With two returns in the list, moving between them must ask for payables on their own page and
// leave the server alone on another.
TEST_F(Browser, MovingThroughTheReturnsReloadsThePayablesOnlyOnThatPage) {
  ASSERT_TRUE(ChooseCompany("01"));
  // Widen the remembered filter to yesterday, through the dialog.
  script.forms.modalSteps.push_back([](plat::TForm&) {
    // The step is queued before the click because it plays the user while the modal dialog is up.
    // Moving the start of the period back one day brings return B into the list.
    auto* f = Cli_pag00201::frmFiltroRetornoCNAB;
    f->depDtIniVen.SetDate(Today() - 1);
    f->sbtConfirma.Click();
  });
  b->sbtFiltro.Click();
  ASSERT_EQ(b->cdsCnabPag.RecordCount(), 2);
  EXPECT_TRUE(world->CallsOf("GetBoletoPag").empty());

  b->mnuBoletos.Click();
  b->cdsCnabPag.First();
  b->cdsCnabPag.Next();
  auto boletos = world->CallsOf("GetBoletoPag");
  // The exact number of loads is left open, as opening the page and each move may cause one. What
  // counts is that the last call is for the return now current.
  ASSERT_GE(boletos.size(), 2u);
  EXPECT_EQ(boletos.back().args[1], b->cdsCnabPag.FieldByName("NRCNABPAG").AsString());
  // Return A has three payables and B has one, so the check holds whichever of them stands second.
  EXPECT_EQ(b->cdsBoletPagar.RecordCount(), b->cdsCnabPag.FieldByName("NRCNABPAG").AsString() == nrA ? 3 : 1);

  b->mnuFolhaDados.Click();
  // Counted after the page change, so that only a load caused by the move below would raise the
  // number.
  const auto before = world->CallsOf("GetBoletoPag").size();
  b->cdsCnabPag.First();
  EXPECT_EQ(world->CallsOf("GetBoletoPag").size(), before);
}

TEST_F(Browser, SearchOnThePayablesPageLooksInThePayables) {
  ASSERT_TRUE(ChooseCompany("01"));
  b->mnuBoletos.Click();
  // Rows count from zero, so the name searched for is that of the second payable, and the answer
  // has to be found in the payables' set and not in the returns'.
  const std::string second = b->cdsBoletPagar.CellDisplayText(1, b->cdsBoletPagar.FindFieldIndex("NMFANTFORN"));
  script.forms.searches.push_back(plat::SearchAnswer{1, second});  // column "Fornecedor"
  b->sbtProcurar.OnClick();
  EXPECT_EQ(b->cdsBoletPagar.FieldByName("NMFANTFORN").AsString(), second);
}

// Its import adds a return: a world of its own.
class Include : public Browser {};

// Opens the dialog twice, first with nothing imported and then with a step that imports and sets
// boAtualiza. Closing the dialog alone must not cause a reload.
TEST_F(Include, OpensTheImportDialogAndReloadsOnlyAfterAnImport) {
  ASSERT_TRUE(ChooseCompany("01"));
  b->mnuBoletos.Click();
  // Drops the calls made by choosing the company and opening the page, so those counted below come
  // from the include button.
  world->calls.clear();

  // Closed without importing: nothing is reloaded.
  b->sbtIncluir.Click();
  // The form object still exists after the dialog closes, so the company data handed to it can be
  // read here.
  ASSERT_NE(Cli_pag00202::frmImportaCNAB, nullptr);
  EXPECT_EQ(Cli_pag00202::frmImportaCNAB->medCdEmpresa.Text(), "01");
  EXPECT_EQ(Cli_pag00202::frmImportaCNAB->edtNmEmpresa.Text(), "Comercial Exemplo Ltda");
  EXPECT_EQ(Cli_pag00202::stNrInsJurEmpr, "11222333000181");
  EXPECT_TRUE(world->CallsOf("GetCNABPag").empty());
  EXPECT_TRUE(world->CallsOf("GetBoletoPag").empty());

  // An import confirmed in the dialog: the list and the payables come again.
  std::string nrC;
  script.forms.modalSteps.push_back([&](plat::TForm& dialog) {
    // The step stands in for the dialog's own import: it puts the return on the server directly,
    // sets the flag and closes the dialog.
    auto p = world->Bradesco(2);
    nrC = world->Import({{p[0], "90"}, {p[1], "90"}}, Today(11, 0), "RETC.TXT");
    Cli_pag00200::boAtualiza = true;
    dialog.Close();
  });
  b->sbtIncluir.Click();
  EXPECT_EQ(world->CallsOf("GetCNABPag").size(), 1u);
  EXPECT_FALSE(world->CallsOf("GetBoletoPag").empty());
  // These are return A and the new one, both of today; B is still outside the period.
  ASSERT_EQ(b->cdsCnabPag.RecordCount(), 2);
  EXPECT_TRUE(b->cdsCnabPag.Locate({"NRCNABPAG"}, {nrC}));
  // Locate moved to the new return, so the page must show its two payables and not the three of
  // return A.
  EXPECT_EQ(b->cdsBoletPagar.RecordCount(), 2);
  EXPECT_EQ(world->CallsOf("GetBoletoPag").back().args[1], nrC);
}

// Starts each test with company 01 chosen and a folder that holds a real file, RET.TXT, for the
// checks on the file name.
class RecordPage : public Browser {
 protected:
  void SetUp() override {
    Browser::SetUp();
    ASSERT_TRUE(ChooseCompany("01"));
    // One folder per test process: CTest runs the cases of this suite at the same time.
    dir = std::filesystem::temp_directory_path() / ("cnab-browser-record-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "RET.TXT") << "x\n";
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the folder first, then the package and its forms.
    std::filesystem::remove_all(dir);
    Browser::TearDown();
  }
  std::filesystem::path dir;
};

// Append alone must bring up the form page and fill in company, operator, type and date. While the
// record is being inserted, the company, the filter and the list page are off, and cancelling
// turns company and filter on again.
TEST_F(RecordPage, AnInsertedRecordIsFilledAndOnlyItsBankAndFileCanBeEdited) {
  b->cdsCnabPag.Append();
  EXPECT_TRUE(b->tshFormulario.IsActive());
  plat::RecordSet& r = b->cdsCnabPag;
  EXPECT_EQ(r.FieldByName("CDEMPRESA").AsString(), "01");
  EXPECT_EQ(r.FieldByName("CDOPERADOR").AsString(), "DEMO");
  EXPECT_EQ(r.FieldByName("NMOPERADOR").AsString(), "Operador de Demonstração");
  EXPECT_EQ(r.FieldByName("IDTIPCNABPAG").AsString(), "1");
  // The day alone is compared, because the time of day was taken when the record was appended.
  EXPECT_EQ(plat::DateOnly(r.FieldByName("DTCNABPAG").AsDateTime()), Today());
  EXPECT_EQ(b->medDtCnab.Text(), plat::FormatDateTime("ddd ddddd hh:nn", r.FieldByName("DTCNABPAG").AsDateTime()));
  EXPECT_TRUE(b->dbeCdBanco.Enabled() && b->btnBanco.Enabled() && b->dbeArquivo.Enabled() && b->btnArquivo.Enabled());
  EXPECT_FALSE(b->medCdEmpresa.Enabled());
  EXPECT_FALSE(b->sbtFiltro.Enabled());
  EXPECT_FALSE(b->tshFolhaDados.Enabled());

  b->dbeArquivo.SetText((dir / "RET.TXT").string());
  b->sbtCancelar.Click();
  // Cancelling drops the inserted row and leaves return A alone in the list.
  EXPECT_EQ(r.RecordCount(), 1);
  EXPECT_FALSE(b->dbeArquivo.Enabled());
  EXPECT_TRUE(b->medCdEmpresa.Enabled());
  EXPECT_TRUE(b->sbtFiltro.Enabled());
}

// Each case gets one step further than the one before: bank missing, bank unknown, file missing,
// folder missing, file not in the folder, bank without returns, and at last one that is accepted.
TEST_F(RecordPage, ConfirmationChecksBankFileAndTheBanksWithReturns) {
  struct Case {
    const char* bank;
    std::string file;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {"", "RET.TXT", "Banco deve ser informado."},
      {"999", "RET.TXT", "Banco não cadastrado."},
      {"237", "", "Arquivo deve ser informado."},
      {"237", "/nao/existe/RET.TXT", "Diretório não existe."},
      {"237", "OUTRO.TXT", "Arquivo não existe."},
      {"389", "RET.TXT", "Retorno não está disponível para o banco informado."},
      {"237", "RET.TXT", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bank) + " " + c.file);
    b->cdsCnabPag.Append();
    b->dbeCdBanco.SetFocus();
    b->dbeCdBanco.SetText(c.bank);
    // An empty name and a path from the root are used as they stand; other names are placed in the
    // test's folder. OUTRO.TXT therefore has a real folder but no file, which sets it apart from
    // the case with no folder.
    const std::string file = c.file.empty() || c.file[0] == '/' ? c.file : (dir / c.file).string();
    // Leaving the bank looks it up; an unknown one stops there.
    const bool left = plat::RunEvent([&] { b->dbeArquivo.SetFocus(); });
    b->dbeArquivo.SetText(file);
    // Confirming is skipped when leaving the bank was already refused, so the last message is
    // still the one from that look-up.
    if (left) plat::RunEvent([&] { b->sbtConfirmar.Click(); });
    const auto shown = Messages();
    if (c.message) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back(), c.message);
    } else {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(b->cdsCnabPag.FieldByName("NMBANCO").AsString().empty(), false);
    }
    // The recorded messages and the unfinished record are both cleared away, so the next case
    // starts with an empty log and can append again.
    script.ui.calls.clear();
    b->cdsCnabPag.Cancel();
  }
}

TEST_F(RecordPage, ABankCodeIsRightAlignedAndNamedWhenTheFieldIsLeft) {
  b->cdsCnabPag.Append();
  b->dbeCdBanco.SetFocus();
  b->dbeCdBanco.SetText("1");
  // Leaving the field is what runs the look-up: the typed 1 becomes 001 and the bank's name is
  // filled in.
  ASSERT_TRUE(plat::RunEvent([&] { b->dbeArquivo.SetFocus(); }));
  EXPECT_EQ(b->cdsCnabPag.FieldByName("CDBANCO").AsString(), "001");
  EXPECT_FALSE(b->cdsCnabPag.FieldByName("NMBANCO").AsString().empty());
  EXPECT_EQ(b->CdBancCnab(), "001");
  // A change of the code forgets the name.
  b->dbeCdBanco.SetText("237");
  // The name goes as soon as the text changes, before the field is left, so an old name does not
  // stand beside a new code.
  EXPECT_TRUE(b->cdsCnabPag.FieldByName("NMBANCO").IsNull());
}

}  // namespace
