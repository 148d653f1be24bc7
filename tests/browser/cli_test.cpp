// `list` and `show` of the command line against a live server: the same filter model and
// server calls as the screens, printed for people and for programs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "browser_world.h"
#include "cli/list_command.h"
#include "cli/show_command.h"

using namespace browsertest;

namespace {

class Cli : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    world = new World;
    auto p = world->Bradesco(3);
    nrHoje = world->Import({{p[0], "90", "BWBD"}, {p[1], "20"}}, Today(10, 0), "HOJE.TXT");
    nrOntem = world->Import({{p[2], "90"}}, Today(10, 0) - 1, "ONTEM.TXT");
  }
  static void TearDownTestSuite() {
    delete world;
    world = nullptr;
  }
  void SetUp() override { setenv("CNAB_SENHA", world->live().password().c_str(), 1); }
  void TearDown() override { unsetenv("CNAB_SENHA"); }
  cli::SessionOptions Session() const {
    cli::SessionOptions s;
    s.server = world->live().host() + ":" + std::to_string(world->live().port());
    s.db = world->live().connection();
    return s;
  }
  static World* world;
  static std::string nrHoje, nrOntem;
};
World* Cli::world = nullptr;
std::string Cli::nrHoje, Cli::nrOntem;

TEST_F(Cli, ListAppliesTheDialogsFilterAndPrintsJson) {
  cli::ListOptions o;
  o.session = Session();
  o.empresa = "1";
  o.format = cli::Format::Json;
  testing::internal::CaptureStdout();
  ASSERT_EQ(cli::RunList(o), 0);
  auto rows = nlohmann::json::parse(testing::internal::GetCapturedStdout());
  // As the dialog starts: today's returns only.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["NRCNABPAG"], nrHoje);
  EXPECT_EQ(rows[0]["DSARQCNABPAG"], "/retornos/HOJE.TXT");

  o.semData = true;
  testing::internal::CaptureStdout();
  ASSERT_EQ(cli::RunList(o), 0);
  EXPECT_EQ(nlohmann::json::parse(testing::internal::GetCapturedStdout()).size(), 2u);

  // A check of the dialog refuses, as it would on the screen.
  o.semData = false;
  o.operadores = "";
  o.nrIni = "";
  o.nrFin = "5";
  testing::internal::CaptureStdout();
  EXPECT_EQ(cli::RunList(o), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // A value that is not a number is refused, not read as 0 (which would list everything).
  o.nrFin = "";
  o.semData = true;
  o.vrLiqIni = "abc";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(cli::RunList(o), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Número inválido: abc."), std::string::npos);
}

TEST_F(Cli, ShowPrintsThePayablesWithTheirOccurrences) {
  cli::ShowOptions o;
  o.session = Session();
  o.empresa = "01";
  o.retorno = nrHoje;
  o.format = cli::Format::Json;
  testing::internal::CaptureStdout();
  ASSERT_EQ(cli::RunShow(o), 0);
  auto out = nlohmann::json::parse(testing::internal::GetCapturedStdout());
  EXPECT_EQ(out["retorno"]["NRCNABPAG"], nrHoje);
  ASSERT_EQ(out["boletos"].size(), 2u);
  EXPECT_EQ(out["boletos"][0]["IDSITUCNABP_TEXTO"], "Baixado via CNAB");
  ASSERT_EQ(out["boletos"][0]["ocorrencias"].size(), 2u);
  EXPECT_EQ(out["boletos"][0]["ocorrencias"][1]["CDERCNABBOLP"], "BD");
  EXPECT_EQ(out["boletos"][1]["IDSITUCNABP_TEXTO"], "Retorno Ok");

  o.retorno = "999";
  testing::internal::CaptureStdout();
  EXPECT_EQ(cli::RunShow(o), 1);
  testing::internal::GetCapturedStdout();
}

}  // namespace
