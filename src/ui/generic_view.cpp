/*
 * Turns a form's control tree into Qt widgets by walking it recursively. BuildGenericView creates
 * the binding and the menu, then hands the form to Builder::Fill, which lays out one container.
 * Fill passes nested containers to Box or Pages, and these call Fill again for what they hold;
 * Grid and Leaf end the recursion. Each widget is given to the FormBinding beside its control, so
 * Builder itself decides only kind, order and stretch.
 */
#include "ui/generic_view.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "ui/icons.h"
#include <QVBoxLayout>

#include "platform/controls/btn_pesquisa.h"
#include "platform/controls/db_edits.h"
#include "platform/controls/form.h"
#include "platform/controls/gauge.h"
#include "platform/controls/grid.h"
#include "platform/controls/menu.h"
#include "platform/controls/navigator.h"
#include "platform/controls/pages.h"

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Holds nothing but the binding, so one short-lived instance serves the whole walk.
class Builder {
 public:
  Builder(FormBinding& b) : b_(b) {}

  // Containers and grids take a full line each, while neighbouring simple controls share a row.
  // Label, edit, grid, button gives a row with the label and the edit, then the grid, then a new
  // row with the button.
  void Fill(plat::TWinControl& container, QWidget* into) {
    auto* column = new QVBoxLayout(into);
    column->setContentsMargins(4, 4, 4, 4);
    QHBoxLayout* row = nullptr;
    bool stretchy = false;
    std::vector<plat::TControl*> ordered;
    // Top controls come first, then unaligned and client ones, then bottom ones; within a pass the
    // container's own order holds. Children listed as Bottom, Client, Top are laid out as Top,
    // Client, Bottom.
    for (plat::TAlign pass : {plat::TAlign::Top, plat::TAlign::None, plat::TAlign::Bottom})
      for (plat::TControl* c : container.Controls())
        if (c->Align == pass || (pass == plat::TAlign::None && c->Align == plat::TAlign::Client)) ordered.push_back(c);
    for (plat::TControl* c : ordered) {
      auto* tabs = dynamic_cast<plat::TPageControl*>(c);
      auto* grid = dynamic_cast<plat::TDBGrid*>(c);
      if (c->IsContainer() || grid) {
        // Closes the current row, so that the next simple control starts a new one below this
        // widget instead of joining the row above it.
        row = nullptr;
        QWidget* w = tabs ? Pages(*tabs) : grid ? Grid(*grid) : Box(*static_cast<plat::TWinControl*>(c));
        // A page control, a grid or a box with one of them inside takes the spare height; other
        // boxes keep their natural height.
        const bool grows = tabs || grid || Grows(*c);
        column->addWidget(w, grows ? 1 : 0);
        stretchy = stretchy || grows;
        continue;
      }
      if (!row) {
        row = new QHBoxLayout;
        column->addLayout(row);
      }
      // Only an edit without a short fixed length widens with the window.
      if (QWidget* w = Leaf(*c, into)) row->addWidget(w, dynamic_cast<plat::TCustomEdit*>(c) && !FixedWidth(*c) ? 1 : 0);
    }
    if (row) row->addStretch(1);
    // When nothing in the column grows, the filler keeps the contents at the top instead of
    // spreading them over the height.
    if (!stretchy) column->addStretch(1);
  }

 private:
  // True for edits limited to 1 to 12 characters. A limit of 10 gives a fixed width; 0 or 13
  // leaves the edit free to stretch.
  static bool FixedWidth(const plat::TControl& c) {
    auto* e = dynamic_cast<const plat::TCustomEdit*>(&c);
    return e && e->MaxLength() > 0 && e->MaxLength() <= 12;
  }
  // A control that is not a TWinControl leaves the list empty and so does not grow.
  static bool Grows(const plat::TControl& c) {
    std::vector<plat::TControl*> all;
    if (auto* w = dynamic_cast<const plat::TWinControl*>(&c)) w->CollectControls(all);
    for (auto* x : all)
      if (dynamic_cast<plat::TDBGrid*>(x) || dynamic_cast<plat::TPageControl*>(x)) return true;
    return false;
  }

  // The widget is made without a parent: Fill adds it to its column's layout, which gives it one.
  QWidget* Box(plat::TWinControl& c) {
    QWidget* w;
    if (dynamic_cast<plat::TGroupBox*>(&c)) w = new QGroupBox(Q(c.Caption()));
    else {
      auto* frame = new QFrame;
      frame->setFrameShape(c.Name() == "panBotoes" ? QFrame::StyledPanel : QFrame::NoFrame);
      w = frame;
    }
    b_.Container(c, w);
    Fill(c, w);
    return w;
  }

  // Each page is laid out by Fill like any other container. The binding gets the tab widget after
  // the loop, when the tabs match the control's pages by index.
  QWidget* Pages(plat::TPageControl& pc) {
    auto* tabs = new QTabWidget;
    for (int i = 0; i < pc.PageCount(); ++i) {
      auto* page = new QWidget;
      Fill(*pc.Page(i), page);
      tabs->addTab(page, Q(pc.Page(i)->Caption()));
    }
    b_.Pages(pc, tabs);
    return tabs;
  }

  QWidget* Grid(plat::TDBGrid& g) {
    auto* view = new QTableView;
    b_.Grid(g, view);
    return view;
  }

  // The first matching type wins, and a control that matches none becomes a label, so the result
  // is never null.
  QWidget* Leaf(plat::TControl& c, QWidget* parent) {
    if (auto* e = dynamic_cast<plat::TCustomEdit*>(&c)) {
      auto* w = new QLineEdit(parent);
      // Measured in digits of the edit's font, with three to spare for frame and margins: a limit
      // of 10 gives the width of 13 zeros.
      if (FixedWidth(c)) w->setFixedWidth(w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (e->MaxLength() + 3));
      b_.Edit(*e, w);
      return w;
    }
    if (auto* r = dynamic_cast<plat::TRadioButton*>(&c)) {
      auto* w = new QRadioButton(parent);
      b_.Radio(*r, w);
      return w;
    }
    if (auto* k = dynamic_cast<plat::TCheckBox*>(&c)) {
      auto* w = new QCheckBox(parent);
      b_.Check(*k, w);
      return w;
    }
    if (auto* s = dynamic_cast<plat::TSpeedButton*>(&c)) {
      auto* w = new QToolButton(parent);
      const bool lookup = dynamic_cast<plat::TBtnPesquisa*>(s) != nullptr;
      // A button without a hint shows its name, so that it is never blank for want of a hint.
      w->setText(lookup ? QStringLiteral("...") : Q(s->Hint().empty() ? s->Name() : s->Hint()));
      w->setAutoRaise(true);
      // Without an icon the button keeps its text. With one, a lookup button shows the icon alone
      // and the others show both.
      if (const QIcon icon = lookup ? LookupIcon() : IconFor(s->Name()); !icon.isNull()) {
        w->setIcon(icon);
        w->setToolButtonStyle(lookup ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
      }
      b_.Button(*s, w);
      return w;
    }
    if (auto* p = dynamic_cast<plat::TButton*>(&c)) {
      auto* w = new QPushButton(parent);
      b_.Button(*p, w);
      return w;
    }
    if (auto* g = dynamic_cast<plat::TGauge*>(&c)) {
      auto* w = new QProgressBar(parent);
      b_.Gauge(*g, w);
      return w;
    }
    if (auto* n = dynamic_cast<plat::TDBNavigator*>(&c)) {
      auto* w = new QWidget(parent);
      auto* h = new QHBoxLayout(w);
      h->setContentsMargins(0, 0, 0, 0);
      // One order runs through texts, icons and the Navigator call: first, previous, next, last.
      // Changing it in one place alone would put a button's picture on another's command.
      QToolButton* buttons[4];
      const char* texts[] = {"|<", "<", ">", ">|"};
      for (int i = 0; i < 4; ++i) {
        buttons[i] = new QToolButton(w);
        buttons[i]->setText(QString::fromLatin1(texts[i]));
        buttons[i]->setIcon(NavigatorIcon(i));
        buttons[i]->setToolButtonStyle(Qt::ToolButtonIconOnly);
        h->addWidget(buttons[i]);
      }
      b_.Navigator(*n, buttons[0], buttons[1], buttons[2], buttons[3]);
      return w;
    }
    auto* w = new QLabel(parent);
    b_.Label(c, w);
    return w;
  }

  FormBinding& b_;
};

}  // namespace

QWidget* BuildGenericView(plat::TForm& form, FormBinding*& binding, QWidget* parent) {
  auto* root = new QWidget(parent);
  binding = new FormBinding(form, root);
  auto* outer = new QVBoxLayout(root);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* menuBar = new QMenuBar(root);
  auto* menu = menuBar->addMenu(QStringLiteral("&Opções"));
  bool anyVisible = false;
  for (plat::TMenuItem* item : form.MenuItems()) {
    auto* action = new QAction(root);
    binding->Menu(*item, action);
    root->addAction(action);  // the shortcut works even for an item the menus do not show
    // Visibility is read once, while the view is built, and decides only whether the menu lists
    // the action.
    if (item->Visible()) {
      menu->addAction(action);
      anyVisible = true;
    }
  }
  // An unused bar would remain a stray child of the root, so it is deleted. Its menu goes with it,
  // but the actions belong to the root and keep their shortcuts.
  if (anyVisible) outer->setMenuBar(menuBar);
  else delete menuBar;
  auto* body = new QWidget(root);
  Builder(*binding).Fill(form, body);
  outer->addWidget(body, 1);
  return root;
}

}  // namespace ui
