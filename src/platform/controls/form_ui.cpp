#include "platform/controls/form_ui.h"

#include "platform/controls/form.h"

namespace plat {

namespace {

// A process without an interface (a library test, a server): nothing shows, nothing
// blocks, every question is cancelled.
class SilentFormUi final : public FormUi {
 public:
  void ShowForm(TForm&) override {}
  void RunModal(TForm& form) override { form.Close(); }
  void FreezePainting(TForm&, bool) override {}
  std::optional<std::vector<int>> PickRows(const PickRequest&) override { return std::nullopt; }
  std::optional<SearchAnswer> AskSearch(const SearchRequest&) override { return std::nullopt; }
  void ShowHelp(int) override {}
};

SilentFormUi g_silent;
FormUi* g_current = &g_silent;

}  // namespace

FormUi& CurrentFormUi() { return *g_current; }
void SetCurrentFormUi(FormUi* ui) { g_current = ui ? ui : &g_silent; }

}  // namespace plat
