/*
 * Moves the focus around a form of nested containers and checks the order of the enter and exit
 * events, which the controls write to a shared log. A move leaves controls only up to the
 * container common to both ends, then enters down to the target. The tests then disturb this path
 * with handlers that throw or move the focus themselves, with targets that cannot take it, and
 * with pages that are switched or controls destroyed while focused. Take() empties the log between
 * steps, so each expectation covers one move.
 */
#include <gtest/gtest.h>

#include "platform/controls/buttons.h"
#include "platform/controls/edits.h"
#include "platform/controls/form.h"
#include "platform/controls/pages.h"
#include "platform/controls/scripted_ui.h"
#include "platform/errors.h"

using namespace plat;

namespace {

// panA { edtA1, grbA { edtA2 } }, panB { edtB1, sbtB }, pgc { tsh1 { edtP1 }, tsh2 { edtP2 } }
struct FocusForm : TForm {
  // The body runs after all the members are built, so their addresses can be hooked here. The page
  // control and its sheets get no handlers, which is why moves between pages log only the edits.
  FocusForm() : TForm("frmFoco") {
    for (TControl* c : std::initializer_list<TControl*>{&panA, &edtA1, &grbA, &edtA2, &panB, &edtB1, &edtP1, &edtP2}) {
      c->OnEnter = [this, c] { log.push_back("enter " + c->Name()); };
      c->OnExit = [this, c] { log.push_back("exit " + c->Name()); };
    }
  }
  TPanel panA{this, "panA"};
  TEdit edtA1{&panA, "edtA1"};
  TGroupBox grbA{&panA, "grbA"};
  TEdit edtA2{&grbA, "edtA2"};
  TPanel panB{this, "panB"};
  TEdit edtB1{&panB, "edtB1"};
  TSpeedButton sbtB{&panB, "sbtB"};
  TPageControl pgc{this, "pgc"};
  TTabSheet tsh1{&pgc, "tsh1"};
  TEdit edtP1{&tsh1, "edtP1"};
  TTabSheet tsh2{&pgc, "tsh2"};
  TEdit edtP2{&tsh2, "edtP2"};
  std::vector<std::string> log;

  // Hands over the events logged so far and leaves the log empty for the next step.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(Focus, ExitsInnermostFirstThenEntersOutermostFirst) {
  FocusForm f;
  struct Move {
    TControl* to;
    Log expected;
  };
  // The rows depend on their order: each move starts where the one before it ended.
  const Move moves[] = {
      {&f.edtA2, {"enter panA", "enter grbA", "enter edtA2"}},
      {&f.edtA1, {"exit edtA2", "exit grbA", "enter edtA1"}},  // panA is not left
      {&f.edtB1, {"exit edtA1", "exit panA", "enter panB", "enter edtB1"}},
      {&f.edtA2, {"exit edtB1", "exit panB", "enter panA", "enter grbA", "enter edtA2"}},
      {&f.edtA2, {}},  // already there: nothing fires
  };
  for (const Move& m : moves) {
    EXPECT_TRUE(m.to->SetFocus());
    EXPECT_EQ(f.Take(), m.expected) << m.to->Name();
    EXPECT_TRUE(m.to->Focused());
  }
}

TEST(Focus, ErrorInAControlExitKeepsTheFocusAndRunsAgainNextTime) {
  ScopedScriptedUi script;
  FocusForm f;
  f.edtA1.SetFocus();
  f.Take();
  int fails = 1;
  // This replaces the logging handler of the constructor, so it has to write the log itself. With
  // fails at 1 the first exit throws and the second passes.
  f.edtA1.OnExit = [&] {
    f.log.push_back("exit edtA1");
    if (fails-- > 0) MensErro("Banco deve ser informado.", true);
  };
  EXPECT_THROW(f.edtB1.SetFocus(), EAbort);
  // The error stops the move at once: panA is not left and nothing is entered.
  EXPECT_EQ(f.Take(), Log{"exit edtA1"});
  EXPECT_EQ(f.ActiveControl(), &f.edtA1);

  EXPECT_TRUE(f.edtB1.SetFocus());
  EXPECT_EQ(f.Take(), (Log{"exit edtA1", "exit panA", "enter panB", "enter edtB1"}));
}

TEST(Focus, ErrorInAPanelExitLeavesTheFocusWhereTheHandlerPutIt) {
  // The read pass of a selection panel: its check fails and puts the focus on the field.
  ScopedScriptedUi script;
  FocusForm f;
  f.edtA2.SetFocus();
  f.Take();
  f.panA.OnExit = [&] {
    f.log.push_back("exit panA");
    // Runs while panA is being left, after edtA2 and grbA are already out. Since panA itself was
    // never fully left, going to edtA1 logs no "enter panA".
    f.edtA1.SetFocus();
    MensErro("Arquivo deve ser informado.", true);
  };
  EXPECT_THROW(f.edtB1.SetFocus(), EAbort);
  EXPECT_EQ(f.Take(), (Log{"exit edtA2", "exit grbA", "exit panA", "enter edtA1"}));
  EXPECT_EQ(f.ActiveControl(), &f.edtA1);
  EXPECT_EQ(script.ui.Messages(), Log{"Arquivo deve ser informado."});

  // Still inside the panel: leaving it again runs its exit again.
  EXPECT_THROW(f.edtB1.SetFocus(), EAbort);
  EXPECT_EQ(f.Take(), (Log{"exit edtA1", "exit panA", "enter edtA1"}));
}

TEST(Focus, ErrorInAPanelExitWithoutAMoveGoesBackToTheControl) {
  ScopedScriptedUi script;
  FocusForm f;
  f.edtA2.SetFocus();
  f.Take();
  f.panA.OnExit = [] { throw std::runtime_error("falhou"); };
  EXPECT_THROW(f.edtB1.SetFocus(), std::runtime_error);
  // Putting the focus back on edtA2 after the error logs no enter events; the replaced panA
  // handler does not log either.
  EXPECT_EQ(f.Take(), (Log{"exit edtA2", "exit grbA"}));
  EXPECT_EQ(f.ActiveControl(), &f.edtA2);
  f.panA.OnExit = nullptr;
  EXPECT_TRUE(f.edtA1.SetFocus());
  EXPECT_EQ(f.Take(), (Log{"exit edtA2", "exit grbA", "enter edtA1"}));  // grbA had been left back in
}

TEST(Focus, AHandlerThatMovesTheFocusEndsTheMoveThatRanIt) {
  FocusForm f;
  f.edtA1.SetFocus();
  f.Take();
  f.edtA1.OnExit = [&] {
    f.log.push_back("exit edtA1");
    f.edtA2.SetFocus();
  };
  // False, because the focus did not end on the control that was asked for.
  EXPECT_FALSE(f.edtB1.SetFocus());
  EXPECT_EQ(f.ActiveControl(), &f.edtA2);
  // The redirect runs while edtA1 is leaving: its exit is not run twice.
  EXPECT_EQ(f.Take(), (Log{"exit edtA1", "enter grbA", "enter edtA2"}));
}

TEST(Focus, ControlsThatCannotTakeTheFocusAreSkipped) {
  FocusForm f;
  f.edtA1.SetFocus();
  f.Take();
  f.edtB1.SetEnabled(false);
  EXPECT_FALSE(f.edtB1.SetFocus());
  f.edtB1.SetEnabled(true);
  f.panB.SetVisible(false);
  EXPECT_FALSE(f.edtB1.SetFocus());
  f.panB.SetVisible(true);
  EXPECT_FALSE(f.edtP2.SetFocus());  // its page is not shown
  EXPECT_FALSE(f.sbtB.SetFocus());   // toolbar buttons never take it
  // A refused move must be turned down before any exit runs; otherwise the check of edtA1 would
  // fire though the operator stays there.
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.ActiveControl(), &f.edtA1);

  // Clicking a toolbar button leaves the focused field and its exit alone.
  int clicks = 0;
  f.sbtB.OnClick = [&] { ++clicks; };
  f.sbtB.Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(f.log.empty());

  f.pgc.SetActivePage(&f.tsh2);
  EXPECT_TRUE(f.edtP2.SetFocus());
}

TEST(Focus, TabFollowsCreationOrderOverWhatCanTakeTheFocus) {
  FocusForm f;
  f.edtA2.SetEnabled(false);
  f.edtA1.SetFocus();
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    f.SendKey(VK_TAB);
    order.push_back(f.ActiveControl()->Name());
  }
  // The disabled edtA2, the toolbar button sbtB and edtP2 on its hidden page are passed over, and
  // after edtP1 the order wraps round to edtA1.
  EXPECT_EQ(order, (Log{"edtB1", "edtP1", "edtA1", "edtB1"}));
  f.SendKey(VK_TAB, ShiftKey::Shift);
  EXPECT_EQ(f.ActiveControl(), &f.edtA1);
}

TEST(Focus, PickingAPageMovesTheFocusOffTheHiddenOne) {
  FocusForm f;
  f.edtP1.SetFocus();
  f.Take();
  int changes = 0;
  f.pgc.OnChange = [&] { ++changes; };
  // SelectPage acts as the operator's click: it asks OnChanging, moves the focus into the new page
  // and fires OnChange.
  EXPECT_TRUE(f.pgc.SelectPage(&f.tsh2));
  EXPECT_EQ(f.ActiveControl(), &f.edtP2);
  EXPECT_EQ(f.Take(), (Log{"exit edtP1", "enter edtP2"}));
  EXPECT_EQ(changes, 1);
  f.pgc.SetActivePage(&f.tsh1);  // by the code: no change event
  EXPECT_EQ(changes, 1);
  f.pgc.OnChanging = [](bool& allow) { allow = false; };
  // OnChanging has turned the change down, so the call returns false and the page shown stays.
  EXPECT_FALSE(f.pgc.SelectPage(&f.tsh2));
  EXPECT_EQ(f.pgc.ActivePage(), &f.tsh1);
}

TEST(Focus, AControlThatGoesAwayIsForgotten) {
  FocusForm f;
  {
    // Destroyed at the end of the block while it holds the focus; the form must not keep a pointer
    // to it.
    TEdit temp(&f.panB, "temp");
    temp.SetFocus();
    EXPECT_EQ(f.ActiveControl(), &temp);
  }
  EXPECT_EQ(f.ActiveControl(), nullptr);
  f.Take();
  EXPECT_TRUE(f.edtA1.SetFocus());
  // The destroyed edit logs no exit, but its container panB still counts as entered and is left
  // properly by the next move.
  EXPECT_EQ(f.Take(), (Log{"exit panB", "enter panA", "enter edtA1"}));
}
