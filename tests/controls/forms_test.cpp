/*
 * Runs forms through their life without a screen: modal dialogs, the actions on closing, options
 * saved from a filter screen, and questions answered on a console. Modal dialogs are played by
 * steps queued in a ScopedScriptedUi before ShowModal, which runs them while the dialog is open.
 * The options tests share a fixture that points the process-wide options path and environment at a
 * temporary place and resets them afterwards. The console test feeds prepared lines to a ConsoleUi
 * and reads what it printed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/controls/console_ui.h"
#include "platform/controls/edits.h"
#include "platform/controls/frm_filtro_padrao.h"
#include "platform/controls/frm_roti_geral.h"
#include "platform/controls/scripted_ui.h"
#include "platform/env/environment.h"
#include "platform/errors.h"

using namespace plat;

namespace {

// A dialog whose closing is steered by the test: allowClose answers the query, and only if it
// agrees is FormClose reached, which logs and passes on the chosen action.
struct Dialog : TfrmRotiGeral {
  Dialog() : TfrmRotiGeral("frmDialogo") {}
  TEdit edtNome{this, "edtNome"};
  std::vector<std::string> log;
  bool allowClose = true;
  CloseAction action = CloseAction::Hide;

 protected:
  void FormActivate() override {
    log.push_back("activate");
    edtNome.SetFocus();
  }
  void FormCloseQuery(bool& canClose) override { canClose = allowClose; }
  void FormClose(CloseAction& a) override {
    log.push_back("close");
    a = action;
  }
  // Setting the modal result is what ends the dialog's loop and becomes the value returned by
  // ShowModal.
  void sbtConfirmaClick() override { SetModalResult(mrOk); }
};

}  // namespace

TEST(Form, ModalDialogActivatesRunsTheOperatorAndReturnsItsResult) {
  ScopedScriptedUi script;
  Dialog d;
  d.Create();
  // The step gets the dialog as a plain TForm; the cast holds because d is the only form shown
  // here.
  script.forms.modalSteps.push_back([](TForm& f) {
    auto& dlg = static_cast<Dialog&>(f);
    EXPECT_TRUE(dlg.edtNome.Focused());
    dlg.TypeText("abc");
    dlg.sbtConfirma.Click();
  });
  EXPECT_EQ(d.ShowModal(), mrOk);
  EXPECT_EQ(d.log, (std::vector<std::string>{"activate", "close"}));
  EXPECT_EQ(d.edtNome.Text(), "abc");
  EXPECT_FALSE(d.Showing());

  // Cancel, and a close the form refuses (the script's close is refused too: the loop
  // ends anyway and the window goes).
  d.log.clear();
  script.forms.modalSteps.push_back([](TForm& f) { static_cast<Dialog&>(f).sbtCancel.Click(); });
  EXPECT_EQ(d.ShowModal(), mrCancel);
  d.allowClose = false;
  // No step is queued for this run, and since no button set a result ShowModal returns 0.
  EXPECT_EQ(d.ShowModal(), 0);
  EXPECT_FALSE(d.Showing());
  EXPECT_EQ(script.Kinds(), (std::vector<std::string>{"ShowModal", "ShowModal", "ShowModal"}));
}

TEST(Form, CloseActionsDecideWhatHappensToTheWindow) {
  ScopedScriptedUi script;
  Dialog d;
  d.Show();
  d.action = CloseAction::None;
  d.Close();
  EXPECT_TRUE(d.Showing());
  d.action = CloseAction::Minimize;
  d.Close();
  // A minimized window still counts as showing.
  EXPECT_TRUE(d.Showing());
  EXPECT_EQ(d.GetWindowState(), WindowState::Minimized);
  d.action = CloseAction::Free;
  d.Close();
  EXPECT_FALSE(d.Showing());
  // Free only marks the form as released here; d is a local object and can still be read.
  EXPECT_TRUE(d.Released());
}

namespace {

// The screen code is both the caption shown after Create() and part of the key under which the
// options are saved, so it is set in the constructor.
struct Filtro : TfrmFiltroPadrao {
  Filtro() : TfrmFiltroPadrao("frmFiltro") { ScreenCode = "PAG00201"; }
};

// The seed and the test name in the folder's name keep tests from sharing files. The "sub" folder
// is not created here, so saving has to create it.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("opcoes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    SetOptionsFilePath(dir / "sub" / "opcoes.json");
    Environment env;
    env.operador = "ANA";
    SetEnvironment(env);
  }
  // The path and the environment are global and would otherwise reach the tests that run later.
  void TearDown() override {
    SetOptionsFilePath({});
    SetEnvironment({});
    std::filesystem::remove_all(dir);
  }
  void LogIn(const std::string& op) {
    Environment env;
    env.operador = op;
    SetEnvironment(env);
  }
  std::filesystem::path dir;
};

}  // namespace

TEST_F(OptionsTest, SavedPerOperatorAndScreenAndLoadedBack) {
  ScopedScriptedUi script;
  Filtro f;
  f.Create();
  EXPECT_EQ(f.lblCodTela.Caption(), "PAG00201");
  f.Opcoes.SetValue("stListOperador", "ANA,BETO");
  // An empty value is still an entry: it has to come back from the file as an item, not vanish.
  f.Opcoes.SetValue("stListTpBx", "");
  f.btfSaveOpc.Click();

  LogIn("BETO");
  Filtro other;
  other.btfLoadOpcClick();  // nothing saved for this operator
  EXPECT_TRUE(other.Opcoes.Empty());
  other.Opcoes.SetValue("stListOperador", "CAIO");
  other.btfSaveOpcClick();

  LogIn("ANA");
  Filtro again;
  // Loading replaces the whole list, so this entry must be gone afterwards.
  again.Opcoes.SetValue("lixo", "x");
  again.btfLoadOpc.Click();
  EXPECT_EQ(again.Opcoes.Items(),
            (std::vector<std::pair<std::string, std::string>>{{"stListOperador", "ANA,BETO"}, {"stListTpBx", ""}}));
  EXPECT_EQ(script.ui.Messages(), (std::vector<std::string>{"Opções gravadas.", "Não há opções gravadas para esta tela.",
                                                            "Opções gravadas."}));
}

TEST_F(OptionsTest, ADamagedFileIsKeptAsideNotLost) {
  std::filesystem::create_directories(dir / "sub");
  // Text that does not parse as JSON: the save moves it aside under the suffix .danificado and
  // starts a new file, from which the options can be read back.
  std::ofstream(dir / "sub" / "opcoes.json") << "{ nao e json";
  OptionList o;
  o.SetValue("a", "1");
  SaveOptions("ANA", "PAG00201", o);
  EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "opcoes.json.danificado"));
  OptionList back;
  EXPECT_TRUE(LoadOptions("ANA", "PAG00201", back));
  EXPECT_EQ(back.Value("a"), "1");
}

TEST_F(OptionsTest, AFileThatCannotBeWrittenIsReportedAndEndsTheSave) {
  ScopedScriptedUi script;
  std::filesystem::create_directories(dir);
  // A plain file named "sub" stands where the options folder belongs, so neither the folder nor
  // the file in it can be created.
  std::ofstream(dir / "sub") << "um arquivo no lugar da pasta";
  Filtro f;
  EXPECT_THROW(f.btfSaveOpcClick(), EAbort);
  ASSERT_EQ(script.ui.Messages().size(), 1u);
  EXPECT_TRUE(script.ui.Messages()[0].starts_with("Não foi possível gravar as opções em ")) << script.ui.Messages()[0];
}

TEST(ConsoleUi, AnswersFromTheInputAndDefaultsAtItsEnd) {
  // Four answers: "n", "2", an empty line and "s". Each question that offers a choice takes one
  // line, so the fifth one meets the end of the input.
  std::istringstream in("n\n2\n\ns\n");
  std::ostringstream out;
  ConsoleUi ui(in, out);
  EXPECT_EQ(ui.MessageDlg("Confirma geração?", MsgType::Confirmation, {MsgButton::Yes, MsgButton::No}), mrNo);
  // MsgAlert returns 10 plus the button's position counted from 0, so "2" gives 11. The default
  // passed as last argument counts from 1, so 1 stands for "Não", which is 10.
  EXPECT_EQ(ui.MsgAlert("Estornar?", MsgType::Confirmation, {"Não", "Sim"}, 1), 11);  // the second button
  EXPECT_EQ(ui.MsgAlert("Estornar?", MsgType::Confirmation, {"Não", "Sim"}, 1), 10);  // empty line: default
  EXPECT_EQ(ui.MsgAlert("Estornar?", MsgType::Confirmation, {"Não", "Sim"}, 1), 11);  // a letter, as MessageDlg
  // With the input used up the first button, Yes, is the answer.
  EXPECT_EQ(ui.MessageDlg("De novo?", MsgType::Confirmation, {MsgButton::Yes, MsgButton::No}), mrYes);  // end of input
  EXPECT_EQ(ui.MessageDlg("Arquivo não existe.", MsgType::Error, {MsgButton::Ok}), mrOk);
  EXPECT_NE(out.str().find("[Erro] Arquivo não existe."), std::string::npos);
  EXPECT_NE(out.str().find("Sim / Não?"), std::string::npos);
  EXPECT_NE(out.str().find("Não / Sim?"), std::string::npos);  // one question style for both
  EXPECT_EQ(out.str().find("Opção"), std::string::npos);
}
