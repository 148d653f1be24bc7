#pragma once
// Binds a form's control objects to their widgets, both ways: a model change updates the
// widget; typing, clicks and focus changes go to the model as its events. A view is then
// layout plus these calls.
#include <QObject>
#include <QPointer>
#include <map>
#include <vector>

#include "platform/controls/control.h"

class QAbstractButton;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QTableView;
class QWidget;

namespace plat {
class TCustomEdit;
class TDBGrid;
class TForm;
class TGauge;
class TMenuItem;
class TPageControl;
class TRadioButton;
class TCheckBox;
class TDBNavigator;
}  // namespace plat

namespace ui {

class FormBinding : public QObject {
 public:
  FormBinding(plat::TForm& form, QObject* parent = nullptr);
  ~FormBinding() override;

  void Edit(plat::TCustomEdit& edit, QLineEdit* widget);
  // Toolbar buttons, push buttons, look-up buttons.
  void Button(plat::TControl& button, QAbstractButton* widget);
  void Radio(plat::TRadioButton& radio, QAbstractButton* widget);
  void Check(plat::TCheckBox& check, QAbstractButton* widget);
  void Label(plat::TControl& label, QLabel* widget);
  // Enabled and visible only (panels, group boxes).
  void Container(plat::TControl& container, QWidget* widget);
  void Pages(plat::TPageControl& pages, QTabWidget* widget);
  void Gauge(plat::TGauge& gauge, QProgressBar* widget);
  void Grid(plat::TDBGrid& grid, QTableView* widget);
  void Navigator(plat::TDBNavigator& navigator, QWidget* first, QWidget* prior, QWidget* next, QWidget* last);
  // The item's shortcut lives on the action, so it works wherever the focus is in the view.
  void Menu(plat::TMenuItem& item, QAction* action);

  plat::TForm* Form() const { return form_; }
  QWidget* WidgetOf(const plat::TControl* control) const;
  // Puts the keyboard focus on the widget of the model's focused control.
  void SyncFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Common(plat::TControl& control, QWidget* widget);
  void Listen(plat::Notifier& notifier, std::function<void(plat::Prop)> fn);
  bool OnKey(plat::TControl& control, QWidget* widget, QKeyEvent* event);

  plat::TForm* form_;
  std::map<const plat::TControl*, QPointer<QWidget>> widgets_;
  std::map<QObject*, plat::TControl*> controls_;
  struct Subscription {
    plat::Notifier* notifier;
    int id;
    std::shared_ptr<bool> alive;
  };
  std::vector<Subscription> subscriptions_;
  bool inFocusEvent_ = false;
};

}  // namespace ui
