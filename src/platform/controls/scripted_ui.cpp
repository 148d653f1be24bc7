/*
 * Plays the operator in tests: modal forms, row picks and searches take their answers from queues
 * filled beforehand, and each call is recorded in the shared log. ScopedScriptedUi installs both
 * the dialog and the form side for its scope.
 */
#include "platform/controls/scripted_ui.h"

#include "platform/controls/form.h"
#include "platform/errors.h"

namespace plat {

void ScriptedFormUi::ShowForm(TForm& form) { log_.calls.push_back({"ShowForm", form.Name()}); }

void ScriptedFormUi::RunModal(TForm& form) {
  log_.calls.push_back({"ShowModal", form.Name()});
  if (!modalSteps.empty()) {
    // The step leaves the queue before it runs, so a modal form opened inside it takes the next
    // step. RunEvent stops an EAbort or other std::exception here, so the form is still closed
    // below.
    auto step = std::move(modalSteps.front());
    modalSteps.pop_front();
    RunEvent([&] { step(form); });
  }
  if (form.Showing()) form.Close();
}

void ScriptedFormUi::FreezePainting(TForm& form, bool on) {
  frozen += on ? 1 : -1;
  log_.calls.push_back({on ? "Freeze" : "Unfreeze", form.Name()});
}

std::optional<std::vector<int>> ScriptedFormUi::PickRows(const PickRequest& request) {
  log_.calls.push_back({"PickRows", request.title});
  pickRequests.push_back(request);
  if (picks.empty()) return std::nullopt;
  std::optional<std::vector<int>> answer;
  answer.swap(picks.front());
  picks.pop_front();
  return answer;
}

std::optional<SearchAnswer> ScriptedFormUi::AskSearch(const SearchRequest& request) {
  log_.calls.push_back({"Procura", request.title});
  if (searches.empty()) return std::nullopt;
  auto answer = std::move(searches.front());
  searches.pop_front();
  return answer;
}

void ScriptedFormUi::ShowHelp(int context) {
  helpContexts.push_back(context);
  log_.calls.push_back({"Help", std::to_string(context)});
}

ScopedScriptedUi::ScopedScriptedUi() {
  SetCurrentUi(&ui);
  SetCurrentFormUi(&forms);
}

ScopedScriptedUi::~ScopedScriptedUi() {
  // Both are cleared while ui and forms still exist, since members are destroyed after this body.
  SetCurrentFormUi(nullptr);
  SetCurrentUi(nullptr);
}

std::vector<std::string> ScopedScriptedUi::Kinds() const {
  std::vector<std::string> out;
  for (const auto& c : ui.calls) out.push_back(c.kind);
  return out;
}

}  // namespace plat
