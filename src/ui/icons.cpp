#include "ui/icons.h"

#include <QString>

// Outside any namespace: the resource's initialiser is a global function.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace ui {

namespace {

QIcon Named(const char* file) {
  static const bool loaded = (InitIconResources(), true);
  (void)loaded;
  return QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(file) + ".png");
}

struct Entry {
  std::string_view control;
  const char* icon;
};

// Toolbar buttons and their menu items share the role; the icons are the theme's names.
constexpr Entry kIcons[] = {
    {"sbtIncluir", "document-new"},   {"sbtAlterar", "document-edit"},  {"sbtExcluir", "edit-delete"},
    {"sbtConfirmar", "object-select"}, {"sbtCancelar", "edit-undo"},    {"sbtProcurar", "edit-find"},
    {"sbtVerificar", "view-refresh"}, {"sbtFiltro", "system-search"},   {"sbtSair", "application-exit"},
    {"sbtConfirma", "object-select"}, {"sbtCancel", "edit-undo"},       {"sbtGeraLog", "document-save"},
    {"btnArquivo", "document-open"},
};

}  // namespace

QIcon IconFor(std::string_view controlName) {
  for (const Entry& e : kIcons)
    if (e.control == controlName) return Named(e.icon);
  return {};
}

QIcon LookupIcon() { return Named("edit-find"); }

QIcon NavigatorIcon(int button) {
  static const char* const kFiles[] = {"go-first", "go-previous", "go-next", "go-last"};
  return button >= 0 && button < 4 ? Named(kFiles[button]) : QIcon();
}

}  // namespace ui
