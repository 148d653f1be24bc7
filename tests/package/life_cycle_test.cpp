/*
 * Checks how the package starts and finishes its units, and how the browser and the import dialog
 * are created, shown, reused and closed. The Units tests call the start and finish functions
 * directly and look at their order, the readers they register and the module variables they set.
 * The LifeCycle tests run between a start and a finish made by the fixture, with the server
 * replaced by a fake that counts connections, and the user interface by a script that records
 * calls and plays the operator inside a modal dialog. Screens are reached through module-level
 * pointers and flags, which the tests read after each step.
 */
#include <gtest/gtest.h>

#include "import/reader_dispatch.h"
#include "layouts/catalogue/catalogue.h"

#include <stdexcept>

#include "browser/frm_retorno_cnab.h"
#include "import/frm_importa_cnab.h"
#include "package/life_cycle.h"
#include "package/module_vars.h"
#include "package/units.h"
#include "platform/controls/scripted_ui.h"
#include "platform/env/environment.h"

using namespace plat;

namespace {

// Shared tally of the fake connections. It lives in the fixture, so the counts remain readable
// after a screen has dropped its connection.
struct Connections {
  int made = 0, opened = 0, closed = 0;
  std::string host;
  int port = 0;
  bool failOpen = false;
};

// Stands in for the application server. Creation and opening are counted apart, so a test can tell
// a reused connection from a reopened or a new one.
class FakeConnection final : public ServerConnection {
 public:
  explicit FakeConnection(Connections& c) : c_(c) { ++c_.made; }
  void Close() override {
    // Closing twice counts once, because only an open connection adds to the tally.
    if (open_) ++c_.closed;
    open_ = false;
  }
  bool Connected() const override { return open_; }
  nlohmann::json Call(const std::string&, std::vector<nlohmann::json>&) override { return nullptr; }

 protected:
  void DoOpen() override {
    // Thrown before anything is recorded, so a failed opening leaves the connection closed and the
    // opened count unchanged.
    if (c_.failOpen) throw std::runtime_error("Servidor de aplicação fora do ar.");
    c_.host = Host;
    c_.port = Port;
    open_ = true;
    ++c_.opened;
  }

 private:
  Connections& c_;
  bool open_ = false;
};

// Environment and connection factory are installed before the package starts, and removed only
// after it has finished.
class LifeCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    Environment env;
    env.operador = "ANA";
    env.webURL = "10.0.0.7";
    env.webPort = 8211;
    SetEnvironment(env);
    // The factory captures the fixture, so TearDown has to clear it before the fixture is
    // destroyed.
    SetConnectionFactory([this] { return std::make_unique<FakeConnection>(conns); });
    pkg::StartPackage();
  }
  void TearDown() override {
    pkg::FinishPackage();
    SetConnectionFactory(nullptr);
    SetEnvironment({});
  }
  ScopedScriptedUi script;
  Connections conns;
};

}  // namespace

TEST(Units, StartInTheirOrderAndFinishInReverse) {
  // Static, so that the lambdas below can reach it without a capture; it is cleared because it
  // would keep its content if the test were repeated in the same process.
  static std::vector<std::string> log;
  log.clear();
  // B has neither a start nor a finish function: both walks must skip it rather than call a null.
  const std::vector<pkg::UnitEntry> units{{"A", [] { log.push_back("+A"); }, [] { log.push_back("-A"); }},
                                          {"B", nullptr, nullptr},
                                          {"C", [] { log.push_back("+C"); }, [] { log.push_back("-C"); }}};
  pkg::StartUnits(units);
  pkg::FinishUnits(units);
  EXPECT_EQ(log, (std::vector<std::string>{"+A", "+C", "-C", "-A"}));

  const auto& package = pkg::PackageUnits();
  ASSERT_EQ(package.size(), 21u);  // the filter, eighteen readers, the import dialog, the browser
  EXPECT_EQ(package.front().name, "Cli_pag00201");
  EXPECT_EQ(package[19].name, "Cli_pag00202");
  EXPECT_EQ(package[20].name, "Cli_pag00200");
  for (std::size_t i = 1; i <= 18; ++i) EXPECT_EQ(package[i].name.substr(0, 10), "Cli_pag002") << i;
}

TEST(Units, StartingTheReaderUnitsRegistersEveryBuiltReader) {
  pkg::StartPackage();
  for (const layouts::CatalogueEntry& e : layouts::Catalogue()) {
    // A catalogue entry may list several bank codes; the first three characters give the first
    // one, which is enough to choose the reader.
    const std::string code(e.bankCodes.substr(0, 3));
    const layouts::ReaderChoice choice{code, e.chosenWhen == layouts::ChosenWhen::Padrao2 ? "2" : "",
                                       e.chosenWhen == layouts::ChosenWhen::Layout240 ? "240" : ""};
    // The name is found for catalogue entries whether built or not, while the procedure itself
    // exists only for built ones.
    EXPECT_EQ(Cli_pag00202::ReaderNameFor(choice), e.procedure);
    EXPECT_EQ(static_cast<bool>(Cli_pag00202::ReaderFor(choice)), e.built) << e.procedure;
  }
  pkg::FinishPackage();
  // Finishing takes the registrations away again, so even bank 237 no longer yields a reader.
  EXPECT_FALSE(Cli_pag00202::ReaderFor({"237", "", ""}));
}

TEST(Units, StartingSetsTheModuleVariablesAndFinishingReleasesTheStrings) {
  // Values a start must overwrite. Without them the checks below could pass on what the variables
  // held already.
  Cli_pag00202::boIdCriado = Cli_pag00200::boIdCriado = true;
  Cli_pag00202::stMensEstorno = Cli_pag00202::stGeraEstorno = "S";
  pkg::StartPackage();
  EXPECT_FALSE(Cli_pag00202::boIdCriado || Cli_pag00200::boIdCriado);
  EXPECT_EQ(Cli_pag00202::stMensEstorno, "N");
  EXPECT_EQ(Cli_pag00202::stGeraEstorno, "N");
  Cli_pag00202::stNrInsJurEmpr = "12345678000199";
  pkg::FinishPackage();
  // Finished strings are empty, not back at the "N" that a start gives them.
  EXPECT_TRUE(Cli_pag00202::stNrInsJurEmpr.empty() && Cli_pag00202::stMensEstorno.empty());
  EXPECT_FALSE(pkg::PackageStarted());
}

// The second call must find the first browser through the module flag and pointer, and restore and
// show it instead of building another.
TEST_F(LifeCycle, TwoIniProcCallsLeaveOneBrowserBroughtForward) {
  pkg::IniProc();
  auto* first = Cli_pag00200::frmRetornoCNAB;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Cli_pag00200::boIdCriado);
  EXPECT_TRUE(first->Showing());
  EXPECT_EQ(first->Caption(), "Retorno");
  EXPECT_TRUE(first->netRetornoCNAB->Connected());
  EXPECT_EQ(conns.host, "10.0.0.7");
  EXPECT_EQ(conns.port, 8211);
  for (auto* set : {&first->cdsCnabPag, &first->cdsBoletPagar, &first->cdsErrCnabBolP}) {
    EXPECT_TRUE(set->Active()) << set->Name();
    EXPECT_TRUE(set->IsEmpty()) << set->Name();
  }

  first->SetWindowState(WindowState::Minimized);
  pkg::IniProc();
  EXPECT_EQ(Cli_pag00200::frmRetornoCNAB, first);
  EXPECT_EQ(first->GetWindowState(), WindowState::Normal);
  // The second call created no connection, so the browser kept the one it had.
  EXPECT_EQ(conns.made, 1);
  // Each call gives three entries: hourglass on, form shown, hourglass off.
  EXPECT_EQ(script.Kinds(), (std::vector<std::string>{"SetHourglass", "ShowForm", "SetHourglass", "SetHourglass",
                                                      "ShowForm", "SetHourglass"}));
}

TEST_F(LifeCycle, ClosingTheBrowserThenIniProcGivesAFreshOneWithANewConnection) {
  pkg::IniProc();
  auto* first = Cli_pag00200::frmRetornoCNAB;
  first->Close();
  EXPECT_FALSE(Cli_pag00200::boIdCriado);
  EXPECT_EQ(conns.closed, 1);
  // The closed form is only marked as released and can still be examined here; the flag, already
  // false, is what makes the next call build a new one.
  EXPECT_TRUE(first->Released());

  pkg::IniProc();
  ASSERT_NE(Cli_pag00200::frmRetornoCNAB, nullptr);
  EXPECT_TRUE(Cli_pag00200::boIdCriado);
  EXPECT_FALSE(Cli_pag00200::frmRetornoCNAB->Released());
  EXPECT_EQ(conns.made, 2);
  EXPECT_EQ(conns.opened, 2);
}

TEST_F(LifeCycle, ABrowserThatCannotBeCreatedIsReportedAndNotKept) {
  conns.failOpen = true;
  pkg::IniProc();
  EXPECT_FALSE(Cli_pag00200::boIdCriado);
  EXPECT_EQ(Cli_pag00200::frmRetornoCNAB, nullptr);
  EXPECT_EQ(script.ui.Messages(), std::vector<std::string>{"Servidor de aplicação fora do ar."});
  // The hourglass is gone before the operator reads the message.
  EXPECT_EQ(script.Kinds(), (std::vector<std::string>{"SetHourglass", "SetHourglass", "MessageDlg"}));
  // Call 0 turns the hourglass on and call 1 turns it off, ahead of the message at call 2.
  EXPECT_EQ(script.ui.calls[1].text, "off");
  conns.failOpen = false;
  pkg::IniProc();
  EXPECT_TRUE(Cli_pag00200::boIdCriado);
}

TEST_F(LifeCycle, EachOpeningOfTheImportDialogAfterACloseLoadsTheMessagesAndFocusesTheBank) {
  std::vector<Cli_pag00202::TfrmImportaCNAB*> seen;
  // Runs while the dialog is modal, the only time its open state can be observed, since the call
  // that shows it does not return until it closes.
  const auto look = [&](TForm& f) {
    auto& dlg = static_cast<Cli_pag00202::TfrmImportaCNAB&>(f);
    seen.push_back(&dlg);
    EXPECT_EQ(&dlg, Cli_pag00202::frmImportaCNAB);
    EXPECT_EQ(dlg.cdsMsg.RecordCount(), dlg.msgPadrao.GetMsgCount());
    EXPECT_EQ(dlg.ActiveControl(), &dlg.medCdBanco);
    EXPECT_EQ(dlg.medCdEmpresa.Text(), "01");
    EXPECT_EQ(dlg.edtNmEmpresa.Text(), "Empresa Um");
    EXPECT_FALSE(dlg.panProgresso.Visible());
    EXPECT_TRUE(dlg.Modal());
    dlg.cdsMsg.EmptyDataSet();  // whatever happened to the copy, the next instance reloads it
  };
  // One step is consumed by each modal showing, hence the same function queued twice.
  script.forms.modalSteps.push_back(look);
  script.forms.modalSteps.push_back(look);

  Cli_pag00202::CriaImportaCNAB("01", "Empresa Um", "12345678000199");
  EXPECT_EQ(Cli_pag00202::stNrInsJurEmpr, "12345678000199");
  EXPECT_FALSE(Cli_pag00202::boIdCriado);  // closed by the operator
  Cli_pag00202::CriaImportaCNAB("01", "Empresa Um", "12345678000199");
  // Proves the step ran on both openings; otherwise its own expectations would be skipped
  // unnoticed.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(Cli_pag00202::frmImportaCNAB->Showing());
  EXPECT_EQ(script.Kinds(), (std::vector<std::string>{"ShowModal", "ShowModal"}));
}

TEST_F(LifeCycle, TheImportDialogLoadsItsMessagesOnTheFirstActivationOnly) {
  script.forms.modalSteps.push_back([](TForm& f) {
    auto& dlg = static_cast<Cli_pag00202::TfrmImportaCNAB&>(f);
    dlg.cdsMsg.EmptyDataSet();
    dlg.medArquivo.SetFocus();
    // A second activation must neither reload the messages, emptied above, nor pull the focus back
    // from the file box to the bank.
    dlg.Activate();  // the dialog comes back to the front
    EXPECT_TRUE(dlg.cdsMsg.IsEmpty());
    EXPECT_EQ(dlg.ActiveControl(), &dlg.medArquivo);
    // Ends the modal showing as the operator would, which resets the flag checked after the call.
    dlg.sbtCancel.Click();
  });
  Cli_pag00202::CriaImportaCNAB("01", "Empresa Um", "");
  EXPECT_FALSE(Cli_pag00202::boIdCriado);
}
