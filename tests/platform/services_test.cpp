#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/recording_ui.h"
#include "platform/server_result.h"

using namespace plat;

TEST(Messages, LooksUpTextsByKey) {
  TMessages m{"BANCO_NINF|Banco deve ser informado.", "S|Sim", "EMPTY|", "A|x|y", "S|segunda"};
  EXPECT_EQ(m.Msg("BANCO_NINF"), "Banco deve ser informado.");
  EXPECT_EQ(m.Msg("A"), "x|y");          // only the first bar separates
  EXPECT_EQ(m.Msg("EMPTY"), "");
  EXPECT_EQ(m.Msg("S"), "Sim");          // the first line of a key wins
  EXPECT_EQ(m.Msg("NOPE"), "[NOPE]");    // visible, never fatal
  EXPECT_EQ(m.GetMsgCount(), 5);
  EXPECT_EQ(m.Line(1), "S|Sim");
}

TEST(MensErro, ShowsTheTextThenEndsTheOperationSilently) {
  ScopedRecordingUi scope;
  bool after = false;
  bool completed = RunEvent([&] {
    MensErro("Arquivo deve ser informado.", true);
    after = true;
  });
  EXPECT_FALSE(completed);
  EXPECT_FALSE(after);
  EXPECT_EQ(scope.ui.Messages(), std::vector<std::string>{"Arquivo deve ser informado."});

  // Other errors reach the operator once, through the dispatcher.
  RunEvent([] { throw std::runtime_error("falha de E/S"); });
  EXPECT_EQ(scope.ui.Messages().back(), "falha de E/S");
  EXPECT_EQ(scope.ui.Messages().size(), 2u);
}

TEST(CheckResultServ, UnwrapsOrReportsAndEnds) {
  ScopedRecordingUi scope;
  EXPECT_EQ(CheckResultServ(WrapOk({1, 2})), nlohmann::json({1, 2}));

  EXPECT_THROW(CheckResultServ(WrapError("ALT_BLOQ", "Operação bloqueada.")), EAbort);
  EXPECT_EQ(scope.ui.Messages().back(), "Operação bloqueada.");

  for (const auto& bad : {nlohmann::json(), nlohmann::json(42), nlohmann::json{{"result", 1}},
                          nlohmann::json{{"ok", "yes"}}}) {
    EXPECT_THROW(CheckResultServ(bad), EAbort);
    EXPECT_EQ(scope.ui.Messages().back(), "Resposta inválida do servidor de aplicação.");
  }
  // Without abort the failure is shown and a null payload comes back.
  EXPECT_TRUE(CheckResultServ(WrapError("X", "falhou"), false).is_null());
}
