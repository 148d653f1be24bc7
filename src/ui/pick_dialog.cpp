/*
 * Runs two modal dialogs and hands back the operator's answer, or nullopt when the dialog was
 * cancelled. The picker shows a record set through PickModel, which reads the cell texts straight
 * from the set and itself keeps just the ticked rows. The search dialog gives back a column
 * position and the text typed. Both dialogs stand on the stack and own their widgets, so these are
 * gone on return.
 */
#include "ui/pick_dialog.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

namespace ui {

namespace {

// Rows of the set with a check box in the first column when several may be chosen.
class PickModel : public QAbstractTableModel {
 public:
  // Keeps a reference to the request, which must therefore outlive the model. The row count is
  // taken once here, so the set should not gain or lose records while the list is up.
  PickModel(const plat::PickRequest& r, QObject* parent) : QAbstractTableModel(parent), r_(r) {
    // A null or closed set counts as an empty list.
    rows_ = r.set && r.set->Active() ? r.set->RecordCount() : 0;
    checked_.insert(r.selected.begin(), r.selected.end());
    // One entry for each requested column, found or not, so that view columns and request columns
    // keep the same numbers. A negative index leaves the cells blank under their title.
    for (const auto& c : r.columns) fields_.push_back(r.set ? r.set->FindFieldIndex(c.fieldName) : -1);
  }
  // A table has no rows below a cell, hence 0 for a valid parent.
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(fields_.size()); }
  QVariant data(const QModelIndex& i, int role) const override {
    const int f = fields_[static_cast<std::size_t>(i.column())];
    if (role == Qt::DisplayRole && f >= 0) return QString::fromStdString(r_.set->CellDisplayText(i.row(), f));
    if (role == Qt::CheckStateRole && r_.multiple && i.column() == 0)
      return checked_.count(i.row()) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && r_.columns[static_cast<std::size_t>(i.column())].alignment == plat::Alignment::Right)
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
  }
  bool setData(const QModelIndex& i, const QVariant& v, int role) override {
    // Ticks are the one thing that can be changed; the records are not written to.
    if (role != Qt::CheckStateRole) return false;
    if (v.toInt() == Qt::Checked) checked_.insert(i.row());
    else checked_.erase(i.row());
    emit dataChanged(i, i);
    return true;
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    auto f = QAbstractTableModel::flags(i);
    // Without this flag the box would be drawn but a click on it would do nothing.
    return r_.multiple && i.column() == 0 ? f | Qt::ItemIsUserCheckable : f;
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
      return QString::fromStdString(r_.columns[static_cast<std::size_t>(s)].title);
    return {};
  }
  // Goes through setData so that the view hears of the change and redraws the box.
  void Toggle(int row) { setData(index(row, 0), checked_.count(row) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole); }
  // Row numbers in ascending order, not in the order of ticking: row 5 ticked before row 2 gives
  // {2, 5}.
  std::vector<int> Checked() const { return {checked_.begin(), checked_.end()}; }

 private:
  const plat::PickRequest& r_;
  int rows_ = 0;
  std::vector<int> fields_;
  std::set<int> checked_;
};

}  // namespace

std::optional<std::vector<int>> RunPickDialog(const plat::PickRequest& request, QWidget* parent) {
  QDialog dlg(parent);
  dlg.setWindowTitle(QString::fromStdString(request.title.empty() ? std::string("Pesquisa") : request.title));
  auto* layout = new QVBoxLayout(&dlg);
  auto* view = new QTableView(&dlg);
  auto* model = new PickModel(request, &dlg);
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  // Stops text editing in the cells; the check boxes still answer to clicks.
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setStretchLastSection(true);
  view->resizeColumnsToContents();
  // The cursor starts on the first row chosen before, so the operator sees where the last choice
  // stands.
  if (!request.selected.empty()) view->selectRow(request.selected.front());
  else if (model->rowCount() > 0) view->selectRow(0);
  layout->addWidget(view);
  auto* buttons = new QDialogButtonBox(&dlg);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  // With several rows allowed a double click ticks or unticks the row and the dialog stays up;
  // otherwise it chooses the row as OK does.
  QObject::connect(view, &QTableView::doubleClicked, &dlg, [&](const QModelIndex& i) {
    if (request.multiple) model->Toggle(i.row());
    else dlg.accept();
  });
  dlg.resize(560, 380);
  // Cancelling is nullopt, while OK with nothing chosen is an empty vector. Callers can tell
  // "leave it as it was" from "none".
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  // The ticks decide here; the highlighted row does not count unless it is ticked.
  if (request.multiple) return model->Checked();
  const auto rows = view->selectionModel()->selectedRows();
  if (rows.isEmpty()) return std::vector<int>{};
  return std::vector<int>{rows.front().row()};
}

// The answer's column is the position in request.columns, as the combo is filled in that order;
// with no columns it is -1. The text goes back as typed, untrimmed and possibly empty.
std::optional<plat::SearchAnswer> RunSearchDialog(const plat::SearchRequest& request, QWidget* parent) {
  QDialog dlg(parent);
  dlg.setWindowTitle(QString::fromStdString(request.title));
  auto* form = new QFormLayout(&dlg);
  auto* column = new QComboBox(&dlg);
  for (const auto& c : request.columns) column->addItem(QString::fromStdString(c.title));
  auto* text = new QLineEdit(&dlg);
  form->addRow(QStringLiteral("Coluna"), column);
  form->addRow(QStringLiteral("Texto"), text);
  auto* buttons = new QDialogButtonBox(&dlg);
  buttons->addButton(QStringLiteral("Procurar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  form->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return plat::SearchAnswer{column->currentIndex(), text->text().toStdString()};
}

}  // namespace ui
