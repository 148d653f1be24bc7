// The dialog and the file's own record structure, on the live demo world: a file chosen
// before the bank proposes the bank; a chosen bank that does not fit the file, or a
// remittance, is a warning beside the problems, and the operator's bank stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "browser/frm_retorno_cnab.h"
#include "import/frm_importa_cnab.h"
#include "layouts/cnab240/cnab240_layout.h"
#include "package/module_vars.h"
#include "package/units.h"
#include "platform/controls/scripted_ui.h"
#include "platform/errors.h"
#include "server/demo/demo_returns.h"
#include "support/live_session.h"
#include "tools/record_writer.h"

namespace fs = std::filesystem;

namespace {

namespace c240 = layouts::cnab240::layout;

// An Itaú CNAB 240 file of the company: a return (kind "2") or its remittance ("1").
std::string ItauFile(const char* kind) {
  const std::string header = tools::RecordWriter(c240::kFileHeader, c240::kWidth)
                                 .Set("BANCO", "341").Set("LOTE", "0000").Set("TIPO", "0").Set("TPINSCRICAO", "2")
                                 .Set("INSCRICAO", "12345678000199").Set("TPARQUIVO", kind);
  const std::string batch = tools::RecordWriter(c240::kBatchHeader, c240::kWidth).Set("BANCO", "341").Set("TIPO", "1");
  const std::string end = tools::RecordWriter(c240::kFileTrailer, c240::kWidth).Set("BANCO", "341").Set("TIPO", "9");
  return header + "\r\n" + batch + "\r\n" + end + "\r\n";
}

class BankDetection : public ::testing::Test {
 protected:
  plat::ScopedScriptedUi script;
  testsupport::LiveSession live;
  std::unique_ptr<Cli_pag00200::TfrmRetornoCNAB> browser;
  std::unique_ptr<Cli_pag00202::TfrmImportaCNAB> dlg;
  fs::path dir = fs::temp_directory_path() / ("cnab-detect-dialog-" + std::to_string(std::random_device{}()));
  fs::path cwd = fs::current_path();

  void SetUp() override {
    pkg::StartUnits(pkg::PackageUnits());
    fs::create_directories(dir);
    Cli_pag00200::frmRetornoCNAB = plat::CreateForm(browser);
    Cli_pag00202::frmImportaCNAB = plat::CreateForm(dlg);
    dlg->medCdEmpresa.SetText("01");
    dlg->Activate();
  }
  void TearDown() override {
    fs::current_path(cwd);
    Cli_pag00202::frmImportaCNAB = nullptr;
    Cli_pag00200::frmRetornoCNAB = nullptr;
    dlg.reset();
    browser.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The bank as typed (empty: none), then the file, then the focus back on the bank.
  void Choose(const std::string& bank, const std::string& file) {
    plat::RunEvent([&] { dlg->medCdBanco.SetFocus(); });
    dlg->medCdBanco.SetText(bank);
    plat::RunEvent([&] { dlg->medArquivo.SetFocus(); });
    dlg->medArquivo.SetText(file);
    plat::RunEvent([&] { dlg->medCdBanco.SetFocus(); });
  }
  bool ReadPass() { return plat::RunEvent([&] { dlg->dsgRetorno.SetFocus(); }) && dlg->dsgRetorno.Focused(); }
  // The problems that are warnings of the detection, each with its flag.
  std::vector<std::pair<std::string, std::string>> Warnings() {
    const std::string prefix = dlg->msgPadrao.Msg("DETECTA_ARQUIVO").substr(0, 6);  // "Aviso:"
    std::vector<std::pair<std::string, std::string>> out;
    auto& e = dlg->cdsErro;
    e.SetFiltered(false);
    for (e.First(); !e.Eof(); e.Next())
      if (e.FieldByName("DESCRICAO").AsString().starts_with(prefix))
        out.emplace_back(e.FieldByName("DESCRICAO").AsString(), e.FieldByName("CDGERAL").AsString());
    return out;
  }
};

TEST_F(BankDetection, AFileChosenFirstProposesItsBankAndReadsWithoutWarning) {
  const auto demo = srv::demo::BradescoDemoReturns(live.db(), "15032023");
  Choose("", Write("pagamento.txt", demo.pays));
  EXPECT_EQ(dlg->medCdBanco.Text(), "237");
  EXPECT_FALSE(dlg->medNmBanco.Text().empty());  // looked up as if typed
  ASSERT_TRUE(ReadPass());
  EXPECT_EQ(dlg->cdsRetorno.RecordCount(), demo.payables);
  EXPECT_TRUE(Warnings().empty());
  EXPECT_TRUE(dlg->sbtConfirma.Enabled());
}

TEST_F(BankDetection, TheOperatorsBankStaysAndAMismatchIsAWarningBesideTheProblems) {
  const auto demo = srv::demo::BradescoDemoReturns(live.db(), "15032023");
  Choose("341", Write("pagamento.txt", demo.pays));
  EXPECT_EQ(dlg->medCdBanco.Text(), "341");
  ASSERT_TRUE(ReadPass());
  EXPECT_EQ(dlg->medCdBanco.Text(), "341");
  const auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].first.find("Retorno_Bradesco (banco 237, Pag-For)"), std::string::npos) << warnings[0].first;
  EXPECT_EQ(warnings[0].second, "S");  // shown whatever line is selected
}

TEST_F(BankDetection, ARemittanceIsNamedAndProposesNoBank) {
  const std::string file = Write("remessa.txt", ItauFile("1"));
  Choose("", file);
  EXPECT_EQ(dlg->medCdBanco.Text(), "");
  Choose("341", file);
  ASSERT_TRUE(ReadPass());
  const auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].first.find("remessa"), std::string::npos) << warnings[0].first;
}

TEST_F(BankDetection, ABinaryFileIsNamedAndAFileNoReaderKnowsIsLeftToTheReadersProblems) {
  Choose("237", Write("planilha.xls", std::string("\xD0\xCF\x11\xE0\0\0\0\0\x01\x02\x03\x04", 12) + "\r\n"));
  ASSERT_TRUE(ReadPass());
  auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].first.find("não é de texto"), std::string::npos) << warnings[0].first;

  plat::RunEvent([&] { dlg->medArquivo.SetFocus(); });  // back into the panel
  Choose("237", Write("notas.txt", "Pagamentos de dezembro\r\nconferidos pela tesouraria\r\n"));
  ASSERT_TRUE(ReadPass());
  EXPECT_TRUE(Warnings().empty());
  EXPECT_FALSE(dlg->cdsErro.IsEmpty());  // the reader's own problems
}

}  // namespace
