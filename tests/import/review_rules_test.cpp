/*
 * Checks the rules applied to a return file once it has been read. Most checks call free functions
 * with fixed inputs and compare texts, colours, keys or steps. The log test goes further: it
 * derives two file names from one date, saves the form's two record sets under them twice, and
 * loads the files back from a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "import/frm_importa_cnab.h"
#include "layouts/core/import_messages.h"
#include "import/log_files.h"
#include "import/reversal_rules.h"
#include "import/review_rules.h"

using namespace Cli_pag00202;

TEST(Review, SituationTextsAndColours) {
  const auto& m = ImportaCNABMessages();
  struct Case { const char* code; const char* text; std::optional<Rgb> colour; };
  // An unknown code falls back to itself in square brackets, so "77" shows as "[77]" and an empty
  // code as "[]"; neither has a colour.
  for (const Case& c : std::initializer_list<Case>{
           {"20", "Agendado", Rgb{128, 128, 0}},  {"90", "Liquidado", Rgb{0, 128, 0}},
           {"00", "Não Agendado", std::nullopt},   {"01", "Rejeitado", Rgb{255, 0, 0}},
           {"10", "Sem Retorno", std::nullopt},    {"30", "Antecipado", Rgb{0, 0, 255}},
           {"S", "Sim", std::nullopt},              // a code that is itself a key
           {"77", "[77]", std::nullopt},           {"", "[]", std::nullopt}}) {
    EXPECT_EQ(SituacaoText(m, c.code), c.text) << c.code;
    EXPECT_EQ(SituacaoColor(c.code), c.colour) << c.code;
  }
  // The last four digits are wanted, not the number without its leading zeros, which would be
  // 12345.
  EXPECT_EQ(LineText("0000012345"), "2345");
  EXPECT_EQ(ErroFilterFor("0000000007"), "CDGERAL = 'S'OR CDLINHA = '0000000007'");
}

TEST(Review, ReversalDecisions) {
  EXPECT_EQ(NextReversalStep("N", "S"), ReversalStep::TellMissing);
  EXPECT_EQ(NextReversalStep("S", "S"), ReversalStep::AskOperator);
  EXPECT_EQ(NextReversalStep("S", "N"), ReversalStep::Nothing);
  EXPECT_EQ(NextReversalStep("N", "N"), ReversalStep::Nothing);
  struct Case { long long failed, reversed; const char* key; };
  // A negative failure count gives no key, whatever was reversed. With nothing reversed the key is
  // EstornoNReal even when nothing failed.
  for (const Case& c : std::initializer_list<Case>{{0, 3, "EstornoSucesso"}, {1, 2, "EstornoIncomp"},
                                                    {2, 0, "EstornoNReal"},  {0, 0, "EstornoNReal"},
                                                    {-1, 0, ""},             {-1, 2, ""}})
    EXPECT_EQ(ReversalOutcomeKey(c.failed, c.reversed), c.key) << c.failed << "/" << c.reversed;
}

TEST(LogFiles, NamesShareOneStampAndLandBesideTheReturn) {
  plat::TDateTime when = *plat::TryEncodeDate(2024, 12, 25) + plat::EncodeTime(14, 3, 9);
  LogNames names = LogNamesAt(when);
  EXPECT_EQ(names.retorno, "cdsLogRetornoCNAB241225140309.cds");
  EXPECT_EQ(names.ocorrencia, "cdsLogOcorrenciaCNAB241225140309.cds");
  EXPECT_EQ(LogQuestion(ImportaCNABMessages(), names),
            "Atenção! Serão gerados os arquivos de log (cdsLogRetornoCNAB241225140309.cds) e "
            "(cdsLogOcorrenciaCNAB241225140309.cds) dentro do diretório onde se encontra o arquivo de retorno. "
            "Confirma geração?");
  EXPECT_EQ(ReturnFileDirectory("/tmp/retornos/ret.txt"), "/tmp/retornos");
  EXPECT_EQ(ReturnFileDirectory("ret.txt"), "");
  // Inserted text is not scanned again, so the "%s" given as a value stays, and so does a
  // placeholder with no value left.
  EXPECT_EQ(FillPercentS("a %s b %s c %s", {"1", "%s"}), "a 1 b %s c %s");

  // Saved twice in the same second: the second run overwrites the first.
  TfrmImportaCNAB frm;
  auto dir = std::filesystem::temp_directory_path() / ("cnab_logs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  frm.cdsRetorno.Append();
  frm.cdsRetorno.FieldByName("CDLINHA").SetAsString("0000000001");
  frm.cdsRetorno.Post();
  SaveLogs(dir.string(), names, frm.cdsRetorno, frm.cdsOcorrencia);
  // This empty row makes the second save differ from the first: one row then, two now.
  frm.cdsRetorno.Append();
  frm.cdsRetorno.Post();
  SaveLogs(dir.string(), names, frm.cdsRetorno, frm.cdsOcorrencia);
  plat::RecordSet back;
  back.LoadFromFile((dir / names.retorno).string());
  EXPECT_EQ(back.RecordCount(), 2);
  plat::RecordSet occ;
  occ.LoadFromFile((dir / names.ocorrencia).string());
  // A set without rows still saves its columns.
  EXPECT_EQ(occ.RecordCount(), 0);
  EXPECT_EQ(occ.FieldCount(), 4);
  std::filesystem::remove_all(dir);
}
