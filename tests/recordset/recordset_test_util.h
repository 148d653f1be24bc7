/*
 * Builds field definitions, fills record sets and turns their contents and notifications into
 * plain strings that tests can compare. Open must come first, then AddRow stores rows through the
 * normal Append and Post path, so filters and events act on them as usual. Column and Current read
 * values back, and EventLog attaches itself to a set for as long as it lives.
 */
#pragma once
// Shared helpers of the record set tests: field definitions, filling rows, reading a
// column back and recording events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recordset/recordset.h"

namespace rs_test {

inline plat::FieldDef Str(const char* name, int size, bool fixed = false) {
  plat::FieldDef d;
  d.name = name;
  d.kind = plat::FieldKind::String;
  d.size = size;
  d.fixed = fixed;
  return d;
}

inline plat::FieldDef Num(const char* name, const char* format = "") {
  plat::FieldDef d;
  d.name = name;
  d.kind = plat::FieldKind::Float;
  d.displayFormat = format;
  return d;
}

inline plat::FieldDef Dt(const char* name, const char* format = "") {
  plat::FieldDef d;
  d.name = name;
  d.kind = plat::FieldKind::DateTime;
  d.displayFormat = format;
  return d;
}

// The order matters: CreateDataSet throws when no fields are defined, and fields cannot be added
// once the set is active.
inline void Open(plat::RecordSet& s, std::vector<plat::FieldDef> defs) {
  s.SetFields(std::move(defs));
  s.CreateDataSet();
}

// Appends one row; values in field order, a shorter list leaves the rest null.
inline void AddRow(plat::RecordSet& s, const std::vector<plat::Value>& values) {
  s.Append();
  for (std::size_t i = 0; i < values.size(); ++i) s.FieldAt(static_cast<int>(i)).SetValue(values[i]);
  // Posting under an active filter may hide the new row and move the cursor to a neighbour.
  s.Post();
}

// A visible column as text, "<null>" for nulls, read without moving the cursor.
inline std::vector<std::string> Column(plat::RecordSet& s, const char* field) {
  int f = s.FindFieldIndex(field);
  std::vector<std::string> out;
  for (int r = 0; r < s.RecordCount(); ++r) {
    plat::Value v = s.CellValue(r, f);
    // Numbers go through std::to_string and so carry six decimals: 2.0 reads as "2.000000".
    if (auto* t = std::get_if<std::string>(&v)) out.push_back(*t);
    else if (auto* d = std::get_if<double>(&v)) out.push_back(std::to_string(*d));
    else out.push_back("<null>");
  }
  return out;
}

// Uses the same "<null>" marker as Column. During an edit it shows the pending value, not the
// stored one.
inline std::string Current(plat::RecordSet& s, const char* field) {
  auto f = s.FieldByName(field);
  return f.IsNull() ? "<null>" : f.AsString();
}

// Names of the events and listener calls in the order they came.
class EventLog : public plat::DataSetListener {
 public:
  // Takes over the five event slots, replacing handlers already there, so a set can serve one log
  // at a time. The handlers capture this, so the log must stay where it was built.
  explicit EventLog(plat::RecordSet& s) : set_(s) {
    s.AfterScroll = [this](plat::RecordSet&) { log.push_back("AfterScroll"); };
    s.AfterInsert = [this](plat::RecordSet&) { log.push_back("AfterInsert"); };
    s.AfterPost = [this](plat::RecordSet&) { log.push_back("AfterPost"); };
    s.BeforeCancel = [this](plat::RecordSet&) { log.push_back("BeforeCancel"); };
    s.OnStateChange = [this](plat::RecordSet& rs) { log.push_back("State:" + StateName(rs.State())); };
    s.AddListener(this);
  }
  // Both registrations are undone here, because the set would otherwise call into a destroyed log.
  // It follows that the set must outlive the log.
  ~EventLog() override {
    set_.RemoveListener(this);
    set_.AfterScroll = set_.AfterInsert = set_.AfterPost = set_.BeforeCancel = set_.OnStateChange = nullptr;
  }

  // The "L:" prefix marks listener calls, and Events and Heard split the common log by it while
  // keeping the order.
  void OnReset(plat::RecordSet&) override { log.push_back("L:Reset"); }
  void OnRecordChanged(plat::RecordSet&, int row) override { log.push_back("L:Changed " + std::to_string(row)); }
  void OnScroll(plat::RecordSet&) override { log.push_back("L:Scroll"); }
  void OnStateChange(plat::RecordSet& rs) override { log.push_back("L:State:" + StateName(rs.State())); }

  static std::string StateName(plat::DataSetState st) {
    switch (st) {
      case plat::DataSetState::Inactive: return "Inactive";
      case plat::DataSetState::Browse: return "Browse";
      case plat::DataSetState::Insert: return "Insert";
      case plat::DataSetState::Edit: return "Edit";
    }
    return "?";
  }

  // Events only, without the listener calls.
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& e : log)
      if (e.rfind("L:", 0) != 0) out.push_back(e);
    return out;
  }
  std::vector<std::string> Heard() const {
    std::vector<std::string> out;
    for (const auto& e : log)
      if (e.rfind("L:", 0) == 0) out.push_back(e);
    return out;
  }
  // Empties the log as it returns it, so the next check sees only what came later.
  std::vector<std::string> Take() {
    auto out = log;
    log.clear();
    return out;
  }

  std::vector<std::string> log;

 private:
  plat::RecordSet& set_;
};

}  // namespace rs_test
