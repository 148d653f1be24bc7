#pragma once
// The link between a record set and the controls that show it. Data-aware controls and
// views listen here rather than at the set, so a set can be swapped under them.
#include <functional>
#include <string>

#include "platform/controls/notifier.h"
#include "platform/recordset/recordset.h"

namespace plat {

class TDataSource {
 public:
  explicit TDataSource(std::string name, RecordSet* set = nullptr);
  ~TDataSource();
  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  const std::string& Name() const { return name_; }
  RecordSet* DataSet() const { return set_; }
  // A form that points a data source at a set it owns detaches it before the set goes.
  void SetDataSet(RecordSet* set);
  DataSetState State() const { return set_ ? set_->State() : DataSetState::Inactive; }
  bool AutoEdit = true;

  // OnStateChange on every state change of the set; OnDataChange when the rows or the
  // current record change.
  std::function<void()> OnStateChange, OnDataChange;

  // Prop::Data: rows reset (ChangedRow() -1) or one visible row changed (its index);
  // Prop::Position: the cursor moved; Prop::State; Prop::Destroyed.
  Notifier& Changes() { return changes_; }
  int ChangedRow() const { return changedRow_; }

 private:
  struct Link final : DataSetListener {
    explicit Link(TDataSource& o) : owner(o) {}
    void OnReset(RecordSet&) override;
    void OnRecordChanged(RecordSet&, int row) override;
    void OnScroll(RecordSet&) override;
    void OnStateChange(RecordSet&) override;
    TDataSource& owner;
  };
  void Notify(Prop p, int row = -1);

  Link link_{*this};

  std::string name_;
  RecordSet* set_ = nullptr;
  Notifier changes_;
  int changedRow_ = -1;
};

}  // namespace plat
