// The import dialog driven as an operator would, against the application server on SQLite
// with the demo data: the read pass, validation, review, log files, confirmation and the
// reversal of Bradesco returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "browser/frm_retorno_cnab.h"
#include "import/frm_importa_cnab.h"
#include "import/reader_dispatch.h"
#include "layouts/core/reader_site.h"
#include "layouts/core/frame.h"
#include "layouts/core/reading_core.h"
#include "package/units.h"
#include "support/live_session.h"
#include "package/module_vars.h"
#include "platform/controls/lookups.h"
#include "platform/controls/scripted_ui.h"
#include "platform/env/environment.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "server/db/sql.h"
#include "server/demo/demo_returns.h"
#include "tools/bradesco_writer.h"

namespace fs = std::filesystem;
using Cli_pag00202::TfrmImportaCNAB;

namespace {

// Fixture that drives one import dialog through focus changes, clicks and keys, with user
// interface answers scripted in advance and the server on a live demo session. Read performs the
// read pass and Confirm the import; tests then compare the recorded messages, the dialog's record
// sets and the database rows. Answers must be queued before the event that asks for them.
class ImportDialog : public ::testing::Test {
 protected:
  plat::ScopedScriptedUi script;
  testsupport::LiveSession live;
  std::unique_ptr<Cli_pag00200::TfrmRetornoCNAB> browser;
  std::unique_ptr<TfrmImportaCNAB> dlg;
  // The working directory is saved while the fixture is constructed, before a read pass can change
  // it to the file's directory.
  fs::path dir, cwd = fs::current_path();
  srv::demo::DemoReturnFiles demo;

  void SetUp() override {
    // The package\'s units as the host starts them: the readers are registered by their units.
    pkg::StartUnits(pkg::PackageUnits());
    std::random_device rd;
    // The random suffix keeps runs on the same machine from writing into each other's directory.
    dir = fs::temp_directory_path() / ("cnab-dialog-" + std::to_string(rd()));
    fs::create_directories(dir);
    // The returns are generated from the payables in this session's database, so expected counts
    // come from demo.payables and not from fixed numbers.
    demo = srv::demo::BradescoDemoReturns(live.db(), "15032023");
    // With no payables the loops over rows would pass without checking anything, so an empty demo
    // ends the test here.
    ASSERT_GT(demo.payables, 0);

    // The browser form exists before the dialog and stays for the whole test, while OpenDialog may
    // replace the dialog several times.
    Cli_pag00200::frmRetornoCNAB = plat::CreateForm(browser);
    OpenDialog();
  }
  // Leaves the temporary directory before removing it, since a read pass makes it the current one.
  // The global form pointers are cleared before the forms they point to are destroyed, and
  // remove_all takes an error code so that a failed cleanup does not throw.
  void TearDown() override {
    fs::current_path(cwd);
    Cli_pag00202::frmImportaCNAB = nullptr;
    Cli_pag00200::frmRetornoCNAB = nullptr;
    dlg.reset();
    browser.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Puts a new form in dlg and in the global pointer, ready for a read. Tests call it again after
  // a confirmation, because a successful import closes the dialog. Pointers or references taken
  // from the former dialog must not be used afterwards.
  void OpenDialog() {
    Cli_pag00202::frmImportaCNAB = plat::CreateForm(dlg);
    dlg->medCdEmpresa.SetText("01");
    dlg->Activate();  // message copy loaded, focus on the bank code
  }

  std::string Write(const std::string& name, const std::string& text) {
    auto path = (dir / name).string();
    // Binary mode keeps each "\r\n" exactly as given; text mode on Windows would turn it into
    // "\r\r\n" and change the records.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Bank and file typed, then the focus leaves the panel: the read pass.
  bool Read(const std::string& bank, const std::string& file) {
    dlg->medArquivo.SetText("");  // a bad name left there would hold the focus
    // After an earlier read the focus is on the grid, so it has to go back to the bank field for
    // the next departure from the panel to count as one.
    if (!dlg->medCdBanco.Focused()) plat::RunEvent([&] { dlg->medCdBanco.SetFocus(); });
    dlg->medCdBanco.SetText(bank);
    plat::RunEvent([&] { dlg->medArquivo.SetFocus(); });
    dlg->medArquivo.SetText(file);
    // True needs both an event that ran through and a grid that really got the focus. A failed
    // validation can leave the grid focused and still give false, as the test with company 77
    // shows.
    return plat::RunEvent([&] { dlg->dsgRetorno.SetFocus(); }) && dlg->dsgRetorno.Focused();
  }

  // Sends Ctrl+Enter to the dialog. True means that the event was not stopped, not that something
  // was imported: answering "Não" to the question about importing a file again also gives true.
  bool Confirm() {
    return plat::RunEvent([&] { dlg->SendKey(plat::VK_RETURN, plat::ShiftKey::Ctrl); });
  }

  std::vector<std::string> Messages() const { return script.ui.Messages(); }
  std::string Msg(const char* key) const { return dlg->msgPadrao.Msg(key); }
  // The argument is everything after FROM, so it may carry a condition, as in "BAIXAPAG WHERE
  // IDESTORNADA = 'N'".
  long long Count(const std::string& sql) {
    return static_cast<long long>(srv::db::Select(live.db().session(), "SELECT COUNT(*) AS N FROM " + sql).Num(0, "N"));
  }
  // Walks cdsErro under the filter in force, so the result depends on the row selected in
  // cdsRetorno. A test that wants the problems of the whole file switches the filter off first.
  // The cursor is left at the end of the set.
  std::vector<std::string> ShownProblems() {
    std::vector<std::string> out;
    auto& e = dlg->cdsErro;
    for (e.First(); !e.Eof(); e.Next()) out.push_back(e.FieldByName("DESCRICAO").AsString());
    return out;
  }
  // The demo's payments imported: their payables settled.
  void ImportPayments() {
    // A failing ASSERT returns from this helper only, so the caller has to look at HasFatalFailure
    // before it goes on.
    ASSERT_TRUE(Read("237", Write("pagamento.txt", demo.pays)));
    ASSERT_TRUE(Confirm());
    ASSERT_EQ(Count("BAIXAPAG WHERE IDESTORNADA = 'N'"), demo.payables);
    // Drops the messages of this import so that later comparisons see just those of the test
    // itself.
    script.ui.calls.clear();
    OpenDialog();
  }
};

TEST_F(ImportDialog, ReadPassValidatesTheDemoReturnAndShowsItsPayables) {
  std::string file = Write("pagamento.txt", demo.pays);
  ASSERT_TRUE(Read("237", file));

  auto& rows = dlg->cdsRetorno;
  // Header and trailer rows have a null BOLETO, which is how this filter hides them while
  // TotalRowCount still counts them.
  EXPECT_EQ(rows.Filter(), "NOT BOLETO IS NULL");
  EXPECT_EQ(rows.RecordCount(), demo.payables);        // header and trailer hidden
  EXPECT_EQ(rows.TotalRowCount(), demo.payables + 2);  // but still in the set
  EXPECT_EQ(rows.RecNo(), 1);
  for (int r = 0; r < rows.RecordCount(); ++r) {
    // The display text is the description for the operator, whereas SITUACAO below is compared as
    // the stored value.
    EXPECT_EQ(rows.CellDisplayText(r, rows.FindFieldIndex("IDSITUCNABP")), "Liquidado");
    EXPECT_FALSE(rows.CellIsNull(r, rows.FindFieldIndex("NMRAZSOCFORN")));  // completed by the server
    EXPECT_EQ(std::get<std::string>(rows.CellValue(r, rows.FindFieldIndex("SITUACAO"))), "S");
  }
  EXPECT_EQ(rows.CellDisplayText(0, rows.FindFieldIndex("CDLINHA")), "0002");
  EXPECT_TRUE(dlg->sbtConfirma.Enabled());
  EXPECT_TRUE(dlg->sbtGeraLog.Enabled());
  EXPECT_TRUE(dlg->sbtProcurar.Enabled());
  EXPECT_EQ(dlg->edtDataArq.Text(), "15032023");
  EXPECT_EQ(dlg->medNmBanco.Text().empty(), false);
  EXPECT_EQ(fs::current_path(), dir);  // the file's directory became the current one
  // Both counters must be back at zero, which shows that each busy window opened and each form
  // frozen during the pass was released.
  EXPECT_EQ(script.ui.busyDepth, 0);
  EXPECT_EQ(script.forms.frozen, 0);
  EXPECT_FALSE(rows.ControlsDisabled());
  EXPECT_TRUE(Messages().empty());
  // One busy window for the whole pass, with the validation's text.
  EXPECT_EQ(std::count_if(script.ui.calls.begin(), script.ui.calls.end(),
                          [&](auto& c) { return c.kind == "ShowBusy" && c.text == Msg("Valida_Arquivo"); }),
            1);
}

TEST_F(ImportDialog, ProblemsOfTheFileAndOfTheSelectedLineAreListed) {
  // Line 2 pays an unknown payable, line 3 is blank, line 4 is a known payable.
  tools::BradescoPayment unknown;
  unknown.document = "9999999999";
  unknown.nossoNumero = "000000001";
  unknown.paidCents = 1000;
  // Skips the header with its line end, then keeps the next record up to and including its own
  // "\r\n", which is the demo's first payable.
  std::string firstKnown = demo.pays.substr(demo.pays.find("\r\n") + 2);
  firstKnown = firstKnown.substr(0, firstKnown.find("\r\n") + 2);
  std::string file = Write("mix.txt", tools::BradescoHeader("15032023", '3') + "\r\n" +
                                          tools::BradescoDetail(unknown, 2) + "\r\n\r\n" + firstKnown +
                                          tools::BradescoTrailer(5) + "\r\n");
  ASSERT_TRUE(Read("237", file));

  auto& rows = dlg->cdsRetorno;
  ASSERT_EQ(rows.RecordCount(), 2);
  rows.First();
  auto onUnknown = ShownProblems();
  EXPECT_NE(std::find(onUnknown.begin(), onUnknown.end(), Msg("LINHA_VAZIA")), onUnknown.end());
  EXPECT_NE(std::find(onUnknown.begin(), onUnknown.end(), Msg("BOLETO_EMPTY")), onUnknown.end());
  rows.Next();
  auto onKnown = ShownProblems();
  EXPECT_NE(std::find(onKnown.begin(), onKnown.end(), Msg("LINHA_VAZIA")), onKnown.end());
  EXPECT_EQ(std::find(onKnown.begin(), onKnown.end(), Msg("BOLETO_EMPTY")), onKnown.end());
  EXPECT_EQ(dlg->cdsErro.Filter(), "CDGERAL = 'S'OR CDLINHA = '0000000004'");
}

TEST_F(ImportDialog, ATrailerThatDoesNotAddUpIsShownBesideEveryPayableAndTheOperatorDecides) {
  // The demo's return with its trailer counting one record more than the file holds.
  const long long records = demo.payables + 2;
  std::string file = demo.pays;
  // The file ends in "\r\n" at size - 2. Starting the backward search at size - 3 passes over that
  // pair and finds the one before the trailer; adding 2 gives the trailer's first character.
  const std::size_t trailer = file.rfind("\r\n", file.size() - 3) + 2;
  // Checks that the count really stands in the six characters after the first one before they are
  // overwritten. With 3 payables there are 5 records, so "000005" becomes "000006" and the length
  // of the record does not change.
  ASSERT_EQ(file.substr(trailer + 1, 6), plat::Ajusta(std::to_string(records), 6));
  file.replace(trailer + 1, 6, plat::Ajusta(std::to_string(records + 1), 6));
  ASSERT_TRUE(Read("237", Write("trailer.txt", file)));

  const std::string told = "Quantidade de registros informada no trailer (" + std::to_string(records + 1) +
                           ") difere da quantidade lida no arquivo (" + std::to_string(records) + ")";
  auto& rows = dlg->cdsRetorno;
  ASSERT_EQ(rows.RecordCount(), demo.payables);
  // Moving through the rows changes the filter on the problems, so the trailer's message has to be
  // looked for again at each row.
  for (rows.First(); !rows.Eof(); rows.Next()) {
    auto shown = ShownProblems();
    EXPECT_NE(std::find(shown.begin(), shown.end(), told), shown.end()) << rows.RecNo();
  }
  // The difference is reported but does not block the import, and the confirmation below settles
  // the payables as usual.
  EXPECT_TRUE(dlg->sbtConfirma.Enabled());
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(Count("BAIXAPAG WHERE IDESTORNADA = 'N'"), demo.payables);
}

TEST_F(ImportDialog, ChecksOfBankAndFileStopThePassWithTheirMessages) {
  // Bank 998 exists in the table but has no reader, which separates RETORNO_INV from the BANCO_INV
  // of the unregistered code 997.
  srv::db::Exec(live.db().session(), "INSERT INTO BANCO (CDBANCO, NMBANCO, CDBANCCNAB) VALUES ('998', 'Sem Leitor', '')");
  std::string good = Write("pagamento.txt", demo.pays);
  // A file that names its bank proposes it: only one that does not leaves the bank missing.
  std::string unknown = Write("notas.txt", "Pagamentos de dezembro\r\n");
  struct Case {
    std::string bank, file, key;
  } cases[] = {
      {"", unknown, "BANCO_NINF"},
      {"997", good, "BANCO_INV"},
      {"237", "", "ARQU_DEVE_SER"},
      {"237", "sem-diretorio.txt", "DIR_INVALIDO"},
      {"237", (dir / "nao-existe" / "x.txt").string(), "DIR_INVALIDO"},
      {"237", (dir / "nao-existe.txt").string(), "ARQU_INVALIDO"},
      {"237", " " + good, "ARQU_INVALIDO"},  // the directory passes trimmed, the name as typed does not
      {"998", good, "RETORNO_INV"},
  };
  // Cases share one dialog, so the recorded calls are cleared at the start of each, and the
  // working directory is restored at the end because a pass may have moved it before it stopped.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " " + c.bank + " " + c.file);
    script.ui.calls.clear();
    EXPECT_FALSE(Read(c.bank, c.file));
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().front(), Msg(c.key.c_str()));
    EXPECT_FALSE(dlg->sbtConfirma.Enabled());
    EXPECT_EQ(dlg->cdsRetorno.RecordCount(), 0);
    EXPECT_EQ(script.ui.busyDepth, 0);
    fs::current_path(cwd);
  }
}

TEST_F(ImportDialog, BankCodeIsAlignedAndLookedUpOnceWhenTheFieldIsLeft) {
  plat::RunEvent([&] { dlg->medCdBanco.SetFocus(); });
  dlg->medCdBanco.SetText("1");
  // Leaving the field pads "1" to "001" and only then looks up the name and sets stCdBancCnab.
  ASSERT_TRUE(plat::RunEvent([&] { dlg->medArquivo.SetFocus(); }));
  EXPECT_EQ(dlg->medCdBanco.Text(), "001");
  EXPECT_EQ(dlg->medNmBanco.Text().empty(), false);
  EXPECT_EQ(Cli_pag00202::stCdBancCnab, "001");
  dlg->medCdBanco.SetText("237");  // typed again, not left: the name goes, nothing is looked up
  EXPECT_EQ(dlg->medNmBanco.Text(), "");
  EXPECT_EQ(Cli_pag00202::stCdBancCnab, "001");
}

// A stand-in reader for a bank without its own yet: payable rows with the occurrence given.
void RegisterSafraStandIn(int rows, const char* occurrence) {
  // The lambda copies the occurrence pointer and not its text, so callers must pass a string that
  // outlives the registration; they pass literals. Each test takes the reader out again by
  // registering an empty function.
  Cli_pag00202::RegisterReader("Retorno_Safra", [=](layouts::ReaderSite& site) {
    auto& set = site.Core().cdsRetorno;
    for (int i = 1; i <= rows; ++i) {
      set.Append();
      set.FieldByName("BOLETO").SetAsString("BOLETO");
      // Ten digits, the same form the problem filter uses to match a row with its line.
      set.FieldByName("CDLINHA").SetAsString(plat::Ajusta(std::to_string(i), 10));
      site.Core().Grava_Ocorrencia(occurrence, 2);
    }
  });
}

TEST_F(ImportDialog, HsbcReaderFollowsTheCompanysLayoutWithTheCnab240Default) {
  std::string called;
  for (const char* name : {"Retorno_HSBC", "Retorno_HSBC_266"})
    Cli_pag00202::RegisterReader(name, [&called, name](layouts::ReaderSite&) { called = name; });
  std::string file = Write("hsbc.txt", "x\r\n");
  // Without a row for the company and bank 399 the dialog falls back to Retorno_HSBC; the row
  // inserted further down with layout 266 selects the other reader.
  srv::db::Exec(live.db().session(), "DELETE FROM EMPRBANC WHERE CDBANCCNAB = '399'");
  EXPECT_TRUE(Read("399", file));
  EXPECT_EQ(called, "Retorno_HSBC");
  srv::db::Exec(live.db().session(), "INSERT INTO EMPRBANC VALUES ('01', '399', '266', NULL)");
  EXPECT_TRUE(Read("399", file));
  EXPECT_EQ(called, "Retorno_HSBC_266");
  // Both readers hold a reference to the local variable called, so they are taken out before it
  // goes out of scope.
  for (const char* name : {"Retorno_HSBC", "Retorno_HSBC_266"}) Cli_pag00202::RegisterReader(name, {});
}

TEST_F(ImportDialog, MissingParametersStopTheReadAndAdvancePaymentsTheImport) {
  // Without this parameter the pass stops before any row is read, and its message is the single
  // one shown.
  srv::db::Exec(live.db().session(), "UPDATE PARAMPAG SET CDAJDESCPAG = NULL");
  EXPECT_FALSE(Read("237", Write("pagamento.txt", demo.pays)));
  EXPECT_EQ(Messages(), std::vector<std::string>{Msg("TpAj_Inf")});
  EXPECT_EQ(dlg->cdsRetorno.RecordCount(), 0);
  // Restores the first parameter and clears the other, so that the second half can fail only for
  // the advance-payment type.
  srv::db::Exec(live.db().session(), "UPDATE PARAMPAG SET CDAJDESCPAG = '04', CDAJUANTAUTO = NULL");

  // HSBC 266 with an advance payment ("30") needs the advance-payment adjustment type.
  Cli_pag00202::RegisterReader("Retorno_HSBC_266", [](layouts::ReaderSite& site) {
    auto& rows = site.Core().cdsRetorno;
    rows.Append();
    rows.FieldByName("BOLETO").SetAsString("BOLETO");
    rows.FieldByName("CDLINHA").SetAsString(plat::Ajusta("1", 10));
    rows.FieldByName("IDSITUCNABP").SetAsString("30");
  });
  // Selects the reader just registered, since the company's layout decides which HSBC reader runs.
  srv::db::Exec(live.db().session(), "UPDATE EMPRBANC SET IDLAYOUTCNAB = '266' WHERE CDBANCCNAB = '399'");
  script.ui.calls.clear();
  ASSERT_TRUE(Read("399", Write("hsbc.txt", "x\r\n")));
  EXPECT_FALSE(Confirm());
  Cli_pag00202::RegisterReader("Retorno_HSBC_266", {});
  EXPECT_EQ(Messages(), std::vector<std::string>{Msg("TpAjAntAut_NInf")});
  // A refused confirmation leaves the grid as the read pass did: filtered to payables, controls
  // enabled and ready for another attempt.
  EXPECT_EQ(dlg->cdsRetorno.Filter(), "NOT BOLETO IS NULL");
  EXPECT_FALSE(dlg->cdsRetorno.ControlsDisabled());
  EXPECT_TRUE(dlg->sbtConfirma.Enabled());  // stopped before the import
  EXPECT_FALSE(Cli_pag00200::boAtualiza);
}

TEST_F(ImportDialog, BankPickedFromTheList) {
  // Queues the choice of the first row before the click, because the list asks for its answer
  // while the click is being handled.
  script.forms.picks.push_back(std::vector<int>{0});
  plat::RunEvent([&] { dlg->btnBanco.Click(); });
  ASSERT_EQ(script.forms.pickRequests.size(), 1u);
  EXPECT_GT(dlg->cdsBancoLista.RecordCount(), 10);  // every bank: the parameter was cleared
  dlg->cdsBancoLista.First();
  EXPECT_EQ(dlg->medCdBanco.Text(), dlg->cdsBancoLista.FieldByName("CDBANCO").AsString());
  EXPECT_EQ(dlg->medNmBanco.Text(), dlg->cdsBancoLista.FieldByName("NMBANCO").AsString());
  EXPECT_TRUE(dlg->medCdBanco.Focused());
}

TEST_F(ImportDialog, AReaderThatFailsMidFileKeepsTheRowsReadAndTheFileCannotBeImported) {
  Cli_pag00202::RegisterReader("Retorno_Safra", [](layouts::ReaderSite& site) {
    layouts::WalkLines(site, {}, [&](const layouts::Line& line) {
      site.Core().MarkPayable(line.number);
      if (line.number == 3) throw std::runtime_error("memória esgotada");
    });
  });
  EXPECT_FALSE(Read("422", Write("safra.txt", "0\r\n1\r\n1\r\n1\r\n")));
  Cli_pag00202::RegisterReader("Retorno_Safra", {});
  const std::string text = layouts::ReadFailureText(dlg->msgPadrao, layouts::ReaderError(3, "memória esgotada"));
  EXPECT_EQ(Messages(), std::vector<std::string>{text});
  EXPECT_EQ(dlg->cdsRetorno.TotalRowCount(), 3);  // the rows before the failure, and its own
  EXPECT_FALSE(dlg->sbtConfirma.Enabled());
  EXPECT_TRUE(dlg->sbtGeraLog.Enabled());
  EXPECT_EQ(script.ui.busyDepth, 0);
  // With the filter off, the comparison proves that the failure was recorded once and that no
  // other problem was.
  dlg->cdsErro.SetFiltered(false);
  EXPECT_EQ(ShownProblems(), std::vector<std::string>{text});
}

TEST_F(ImportDialog, AFailedValidationKeepsTheReadRowsAndTheLogHoldsNoOccurrences) {
  RegisterSafraStandIn(3, "BD");
  dlg->medCdEmpresa.SetText("77");  // a company the server does not know
  EXPECT_FALSE(Read("422", Write("safra.txt", "x\r\n")));
  Cli_pag00202::RegisterReader("Retorno_Safra", {});
  EXPECT_EQ(dlg->cdsRetorno.RecordCount(), 3);
  EXPECT_EQ(script.ui.busyDepth, 0);
  EXPECT_EQ(script.forms.frozen, 0);
  EXPECT_TRUE(dlg->sbtGeraLog.Enabled());
  EXPECT_TRUE(dlg->sbtProcurar.Enabled());
  EXPECT_TRUE(dlg->dsgRetorno.Focused());

  script.ui.answers = {plat::mrYes};
  ASSERT_TRUE(plat::RunEvent([&] { dlg->sbtGeraLog.Click(); }));
  std::vector<fs::path> logs;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".cds") logs.push_back(e.path());
  // One log holds the rows and the other the occurrences. Both are written even when the
  // occurrences are empty, so the loop expects 3 rows in one and 0 in the other.
  ASSERT_EQ(logs.size(), 2u);
  for (const auto& p : logs) {
    plat::RecordSet set;
    set.LoadFromFile(p.string());
    bool ocorrencia = p.filename().string().starts_with("cdsLogOcorrenciaCNAB");
    EXPECT_EQ(set.TotalRowCount(), ocorrencia ? 0 : 3) << p;
    // The question named both files.
    EXPECT_NE(script.ui.Messages().back().find(p.filename().string()), std::string::npos);
  }
}

TEST_F(ImportDialog, LogQuestionAnsweredNoWritesNothing) {
  ASSERT_TRUE(Read("237", Write("pagamento.txt", demo.pays)));
  script.ui.answers = {plat::mrNo};
  ASSERT_TRUE(plat::RunEvent([&] { dlg->sbtGeraLog.Click(); }));
  for (auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".cds");
}

TEST_F(ImportDialog, ConfirmationSettlesThePayablesAndASecondImportFindsNothing) {
  std::string file = Write("pagamento.txt", demo.pays);
  ASSERT_TRUE(Read("237", file));
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(Messages(), std::vector<std::string>{Msg("Sucesso")});
  EXPECT_TRUE(Cli_pag00200::boAtualiza);
  EXPECT_EQ(dlg->ModalResult(), plat::mrCancel);  // closed through sbtCancel
  EXPECT_FALSE(dlg->sbtConfirma.Enabled());
  // The import takes the filter off, so header and trailer rows are visible in the set again.
  EXPECT_FALSE(dlg->cdsRetorno.Filtered());
  EXPECT_EQ(script.ui.busyDepth, 0);
  EXPECT_EQ(Count("BAIXAPAG WHERE IDESTORNADA = 'N'"), demo.payables);
  // The import record carries the branch's processing date with the time of the confirmation.
  auto& dados = dlg->cdsDados;
  dados.First();
  EXPECT_EQ(plat::DateOnly(dados.FieldByName("DTLANCAMENTO").AsDateTime()), plat::DataProc(plat::FiliProc()));
  EXPECT_EQ(dados.FieldByName("CDOPERADOR").AsString(), live.operador());
  EXPECT_EQ(dados.FieldByName("DSARQCNABPAG").AsString(), file);

  // Read again: the server knows the file, and importing it again is the operator's call.
  for (int answer : {10, 11}) {
    // Reset in each round, otherwise the true left by the first import would hide what this
    // confirmation does.
    Cli_pag00200::boAtualiza = false;
    script.ui.calls.clear();
    OpenDialog();
    ASSERT_TRUE(Read("237", file));
    const std::string finding = dlg->stArqImportado;
    EXPECT_TRUE(finding.starts_with("Arquivo já importado em ")) << finding;
    EXPECT_TRUE(finding.ends_with(", retorno nº 1")) << finding;
    auto problems = ShownProblems();
    EXPECT_NE(std::find(problems.begin(), problems.end(), finding), problems.end());
    // The first answer goes to the question about the file already imported, 10 for "Não" and 11
    // for "Sim". mrOk is for the message that there is nothing to import, which comes only after
    // "Sim".
    script.ui.answers = {answer, plat::mrOk};
    ASSERT_TRUE(Confirm());
    std::string question = Msg("REIMPORTA");
    question.replace(question.find("%s"), 2, finding);
    if (answer == 10) {
      EXPECT_EQ(Messages(), std::vector<std::string>{question});
      EXPECT_FALSE(Cli_pag00200::boAtualiza);
      EXPECT_NE(dlg->ModalResult(), plat::mrCancel);  // still open, the file not imported
      EXPECT_TRUE(dlg->sbtConfirma.Enabled());
    } else {
      EXPECT_EQ(Messages(), (std::vector<std::string>{question, Msg("Nao_ha_dados")}));
      EXPECT_TRUE(Cli_pag00200::boAtualiza);  // not an error: the browser still reloads
    }
    // Whatever the answer, neither a settlement nor a second import record is added.
    EXPECT_EQ(Count("BAIXAPAG"), demo.payables);
    EXPECT_EQ(Count("CNABPAG"), 1);
  }
}

// How many of the imported settlements a case expects to find reversed; AllButOne stands for
// demo.payables - 1.
enum class Undone { None, All, AllButOne };

// The reversal file of the demo, read after its payments were imported, with the server's
// state set up for each branch and the operator's answer.
struct ReversalCase {
  const char* name;
  const char* setup;  // SQL run before the read; empty: none
  int answer;         // MsgAlert: 10 "Não", 11 "Sim"; 0 when not asked
  std::vector<const char*> keys;  // messages after the question
  // False when the confirmation ends with a message before the operator is asked, as with the
  // missing credit type.
  bool asked;
  Undone undone;
};

// Adds the case parameter to the fixture, so each case starts with its own session and dialog.
class Reversal : public ImportDialog, public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(Reversal, FollowsTheServersAnswersAndTheOperatorsChoice) {
  const ReversalCase& c = GetParam();
  ImportPayments();
  if (HasFatalFailure()) return;
  // Runs after the payments are imported because some cases alter the settlement rows that the
  // import created.
  if (*c.setup) srv::db::Exec(live.db().session(), c.setup);
  ASSERT_TRUE(Read("237", Write("estorno.txt", demo.reverses)));
  EXPECT_EQ(Cli_pag00202::stMensEstorno, "S");
  // mrOk dismisses the message that nothing was imported, which precedes the question; the case's
  // answer then goes to the question itself.
  if (c.answer) script.ui.answers = {plat::mrOk, c.answer};
  ASSERT_TRUE(Confirm());

  std::vector<std::string> want = {Msg("Nao_ha_dados")};  // settled payables are not imported again
  if (c.asked) want.push_back(Msg("Estorno"));
  for (auto* k : c.keys) want.push_back(Msg(k));
  EXPECT_EQ(Messages(), want);
  // Translates the expectation into a number: with 3 payables, All gives 3, AllButOne 2 and None
  // 0.
  const long long undone = c.undone == Undone::All ? demo.payables : c.undone == Undone::AllButOne ? demo.payables - 1 : 0;
  EXPECT_EQ(Count("BAIXAPAG WHERE IDESTORNADA = 'S'"), undone);
  // Both flags must return to "N" on every branch, refusals included, since they are outside the
  // dialog and would carry over to the next file.
  EXPECT_EQ(Cli_pag00202::stGeraEstorno, "N");
  EXPECT_EQ(Cli_pag00202::stMensEstorno, "N");
  EXPECT_TRUE(Cli_pag00200::boAtualiza);
  EXPECT_EQ(script.ui.busyDepth, 0);
}

// In OneNotByAReturn the inner SELECT picks a single row by its lowest rowid, so exactly one
// settlement loses its link to the return and the rest are reversed.
INSTANTIATE_TEST_SUITE_P(
    Branches, Reversal,
    ::testing::Values(
        ReversalCase{"Sim", "", 11, {"EstornoSucesso"}, true, Undone::All},
        ReversalCase{"Nao", "", 10, {}, true, Undone::None},
        ReversalCase{"CreditTypeMissing", "UPDATE PARAMPAG SET CDTPCREDEST = NULL", 0, {"ExcluNReal"}, false,
                     Undone::None},
        // Settlements not made by a return are left to the settlement screen.
        ReversalCase{"NoneByAReturn", "UPDATE BAIXAPAG SET NRCNABPAG = NULL", 11, {"EstornoNReal"}, true, Undone::None},
        ReversalCase{"OneNotByAReturn",
                     "UPDATE BAIXAPAG SET NRCNABPAG = NULL WHERE rowid = (SELECT MIN(rowid) FROM BAIXAPAG)", 11,
                     {"EstornoIncomp"}, true, Undone::AllButOne}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportDialog, AReversalOfNothingSettledAsksNothing) {
  tools::BradescoPayment unknown;
  unknown.document = "9999999999";
  unknown.nossoNumero = "000000001";
  // This occurrence makes the read pass set stMensEstorno to "S", although the document matches no
  // payable. Whether there is anything to reverse is found out at the confirmation.
  unknown.occurrences = "JB";
  ASSERT_TRUE(Read("237", Write("estorno.txt", tools::BradescoHeader("15032023", '3') + "\r\n" +
                                                   tools::BradescoDetail(unknown, 2) + "\r\n" +
                                                   tools::BradescoTrailer(3) + "\r\n")));
  ASSERT_EQ(Cli_pag00202::stMensEstorno, "S");
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(Messages(), std::vector<std::string>{Msg("Nao_ha_dados")});  // VerificaEstorno answered "S", "N"
  // The busy window shows that the check for a reversal did run, so the missing question comes
  // from its answer and not from a skipped step.
  EXPECT_EQ(std::count_if(script.ui.calls.begin(), script.ui.calls.end(),
                          [&](auto& c) { return c.kind == "ShowBusy" && c.text == Msg("Verifica_Estorno"); }),
            1);
  EXPECT_EQ(Cli_pag00202::stMensEstorno, "N");
  EXPECT_TRUE(Cli_pag00200::boAtualiza);
}

TEST_F(ImportDialog, ReversalOccurrencesOfAnotherBankNeverReachTheReversal) {
  // Gives the same occurrence as a Bradesco reversal, but through the reader of bank 422.
  RegisterSafraStandIn(1, "JB");
  ASSERT_TRUE(Read("422", Write("safra.txt", "x\r\n")));
  Cli_pag00202::RegisterReader("Retorno_Safra", {});
  bool reversalOccurrence = false;
  dlg->cdsErro.SetFiltered(false);
  for (dlg->cdsErro.First(); !dlg->cdsErro.Eof(); dlg->cdsErro.Next())
    reversalOccurrence = reversalOccurrence || dlg->cdsErro.FieldByName("DESCRICAO").AsString().starts_with("JB");
  // Makes sure the occurrence was recorded; otherwise the "N" below would hold even if the reader
  // had written nothing.
  EXPECT_TRUE(reversalOccurrence);
  EXPECT_EQ(Cli_pag00202::stMensEstorno, "N");
}

TEST_F(ImportDialog, KeysFollowTheStateOfTheRead) {
  // A file the reader refuses: rows shown, import disabled; Esc does nothing.
  std::string broken = demo.pays;
  // Changes the first character of the header. The pass still returns true and shows rows, but the
  // import stays disabled.
  broken[0] = '5';
  ASSERT_TRUE(Read("237", Write("invalido.txt", broken)));
  ASSERT_FALSE(dlg->sbtConfirma.Enabled());
  ASSERT_GT(dlg->cdsRetorno.RecordCount(), 0);
  const int before = dlg->cdsRetorno.RecordCount();
  dlg->SendKey(plat::VK_ESCAPE);
  // With rows on screen Esc leaves the dialog open; once the focus is back in the panel and the
  // sets are empty, the same key closes it.
  EXPECT_EQ(dlg->ModalResult(), plat::mrNone);
  dlg->SendKey(plat::VK_RETURN, plat::ShiftKey::Ctrl);  // Ctrl+Enter with the import disabled
  EXPECT_EQ(Count("BAIXAPAG"), 0);
  dlg->SendKey(plat::VK_DELETE, plat::ShiftKey::Ctrl);  // no row can be deleted
  EXPECT_EQ(dlg->cdsRetorno.RecordCount(), before);
  EXPECT_TRUE(script.ui.Messages().empty());

  // Back in the panel the sets are empty: Esc closes.
  plat::RunEvent([&] { dlg->medCdBanco.SetFocus(); });
  EXPECT_EQ(dlg->cdsRetorno.RecordCount(), 0);
  EXPECT_FALSE(dlg->sbtGeraLog.Enabled());
  dlg->SendKey(plat::VK_ESCAPE);
  EXPECT_EQ(dlg->ModalResult(), plat::mrCancel);
}

TEST_F(ImportDialog, BrowseAndSearch) {
  std::string file = Write("pagamento.txt", demo.pays);
  // The file dialog takes its result from this queue, so it is filled before the click.
  script.ui.files = {file};
  plat::RunEvent([&] { dlg->btnArquivo.Click(); });
  EXPECT_EQ(dlg->medArquivo.Text(), file);
  EXPECT_TRUE(dlg->medArquivo.Focused());
  EXPECT_EQ(script.ui.calls.back().kind, "OpenFile");
  EXPECT_EQ(script.ui.calls.back().text, "Abrir");

  ASSERT_TRUE(Read("237", file));
  auto& rows = dlg->cdsRetorno;
  std::string lastDoc = std::get<std::string>(rows.CellValue(rows.RecordCount() - 1, rows.FindFieldIndex("NRLANBOLPAG")));
  auto columns = plat::ListColumns(rows);
  // The search answer counts columns in the list shown to the operator, which need not match the
  // field index used for CellValue above, so the position is looked up in ListColumns.
  int docColumn = static_cast<int>(std::find_if(columns.begin(), columns.end(),
                                                [](auto& c) { return c.fieldName == "NRLANBOLPAG"; }) - columns.begin());
  script.forms.searches.push_back(plat::SearchAnswer{docColumn, lastDoc});
  plat::RunEvent([&] { dlg->sbtProcurar.Click(); });
  // RecNo starts at 1, so equality with RecordCount means that the search stopped on the last
  // visible row, whose document was asked for.
  EXPECT_EQ(rows.RecNo(), rows.RecordCount());
  EXPECT_TRUE(dlg->dsgRetorno.Focused());
}

}  // namespace
