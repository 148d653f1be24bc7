/*
 * Binds an edit box and a read-only text to a field of a record set through a data source. Changes
 * in the set arrive by subscription and end in Refresh; typing goes the other way, from
 * TextChanged into the field. In the edit, loading_ keeps each direction from setting off the
 * other.
 */
#include "platform/controls/db_edits.h"

#include "platform/controls/data_source.h"

namespace plat {

namespace {

std::string FieldText(TDataSource* source, const std::string& field, bool forEditing) {
  RecordSet* set = source ? source->DataSet() : nullptr;
  if (!set || !set->Active() || field.empty() || set->FindFieldIndex(field) < 0) return {};
  // Limited to Browse, so that a record being inserted into an empty set can still be read.
  if (set->State() == DataSetState::Browse && set->IsEmpty()) return {};
  Field f = set->FieldByName(field);
  return forEditing ? f.AsString() : f.DisplayText();
}

int Listen(TDataSource* source, std::function<void(Prop)> fn) {
  return source ? source->Changes().Subscribe(std::move(fn)) : 0;
}

}  // namespace

TDBEdit::TDBEdit(TWinControl* parent, std::string name, TDataSource* source, std::string field)
    : TCustomEdit(parent, std::move(name)), field_(std::move(field)) {
  SetDataSource(source);
}

TDBEdit::~TDBEdit() {
  // source_ is null if the data source was destroyed first, so its notifier is not touched then.
  if (source_) source_->Changes().Unsubscribe(token_);
}

void TDBEdit::SetDataSource(TDataSource* source) {
  if (source_) source_->Changes().Unsubscribe(token_);
  source_ = source;
  token_ = Listen(source_, [this](Prop p) {
    // Forgetting the pointer keeps the destructor and SetDataSource from unsubscribing from a
    // source that is gone. The text last shown stays.
    if (p == Prop::Destroyed) {
      source_ = nullptr;
      return;
    }
    if (!loading_) Refresh();
  });
  Refresh();
}

void TDBEdit::SetDataField(std::string field) {
  field_ = std::move(field);
  Refresh();
}

void TDBEdit::Refresh() {
  RecordSet* set = source_ ? source_->DataSet() : nullptr;
  const bool editing = set && (set->State() == DataSetState::Insert || set->State() == DataSetState::Edit);
  // Marks the text as coming from the field; otherwise TextChanged would write it back and, with
  // AutoEdit, put a browsing set into edit.
  loading_ = true;
  SetText(FieldText(source_, field_, editing));
  loading_ = false;
}

void TDBEdit::TextChanged() {
  if (!loading_ && source_ && source_->DataSet() && !field_.empty()) {
    RecordSet& set = *source_->DataSet();
    loading_ = true;  // our own write must not read the field back over the typing
    try {
      // The first change typed in Browse opens the record for editing. With AutoEdit off the set
      // stays in Browse and the typed text does not reach the field.
      if (set.State() == DataSetState::Browse && source_->AutoEdit) set.Edit();
      if (set.State() == DataSetState::Insert || set.State() == DataSetState::Edit)
        set.FieldByName(field_).SetAsString(Text());
    } catch (...) {
      // The flag must drop on failure too, or later changes in the set would no longer refresh the
      // edit.
      loading_ = false;
      throw;
    }
    loading_ = false;
  }
  TCustomEdit::TextChanged();
}

TDBText::TDBText(TWinControl* parent, std::string name, TDataSource* source, std::string field)
    : TControl(parent, std::move(name)), field_(std::move(field)) {
  SetDataSource(source);
}

TDBText::~TDBText() {
  if (source_) source_->Changes().Unsubscribe(token_);
}

void TDBText::SetDataSource(TDataSource* source) {
  if (source_) source_->Changes().Unsubscribe(token_);
  source_ = source;
  // No loading flag is needed here, since this control never writes to the field.
  token_ = Listen(source_, [this](Prop p) {
    if (p == Prop::Destroyed) source_ = nullptr;
    else Refresh();
  });
  Refresh();
}

void TDBText::SetDataField(std::string field) {
  field_ = std::move(field);
  Refresh();
}

void TDBText::Refresh() { SetCaption(FieldText(source_, field_, false)); }

}  // namespace plat
