/*
 * Relays a record set's events to whoever listens on the data source. The Link is registered with
 * the set, and each event goes first to the subscribers and then to the form's handler, so
 * controls have been notified before the handler runs.
 */
#include "platform/controls/data_source.h"

namespace plat {

TDataSource::TDataSource(std::string name, RecordSet* set) : name_(std::move(name)) { SetDataSet(set); }

TDataSource::~TDataSource() {
  // Unhooks link_ from the set, which would otherwise keep a pointer to a destroyed listener.
  SetDataSet(nullptr);
  changes_.Notify(Prop::Destroyed);
}

void TDataSource::SetDataSet(RecordSet* set) {
  if (set == set_) return;
  if (set_) set_->RemoveListener(&link_);
  set_ = set;
  if (set_) set_->AddListener(&link_);
  Notify(Prop::Data);
}

void TDataSource::Notify(Prop p, int row) {
  // Stored before notifying because Prop carries no row; listeners read it through ChangedRow().
  changedRow_ = row;
  changes_.Notify(p);
}

void TDataSource::Link::OnReset(RecordSet&) {
  owner.Notify(Prop::Data);
  if (owner.OnDataChange) owner.OnDataChange();
}

void TDataSource::Link::OnRecordChanged(RecordSet&, int row) {
  owner.Notify(Prop::Data, row);
  if (owner.OnDataChange) owner.OnDataChange();
}

void TDataSource::Link::OnScroll(RecordSet&) {
  owner.Notify(Prop::Position);
  if (owner.OnDataChange) owner.OnDataChange();
}

void TDataSource::Link::OnStateChange(RecordSet&) {
  owner.Notify(Prop::State);
  if (owner.OnStateChange) owner.OnStateChange();
}

}  // namespace plat
