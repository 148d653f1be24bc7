#pragma once
// In-memory record set: the client data set the screens work on. Typed fields that may
// all be null, a cursor over the visible rows, browse/insert/edit states with a pending
// record buffer, scroll and state events, expression filters, locate, and data packets
// (JSON for the server, CBOR for files).
//
// Storage is by column so that a million-row working set stays small: floats and dates
// are 8 bytes a cell, strings a 4-byte offset into a per-column arena.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/datetime.h"

namespace plat {

enum class FieldKind { String, DateTime, Float };

struct FieldDef {
  std::string name;
  FieldKind kind = FieldKind::String;
  int size = 0;            // strings: maximum characters; longer values are cut
  bool fixed = false;      // fixed-width string (kept as metadata for packets)
  std::string label;       // column title; the name when empty
  bool visible = true;
  std::string displayFormat;  // "#,##0.00", "ddd ddddd hh:nn"...
  std::string editMask;       // "999;0; "
};

// A cell value. Dates travel as their day number in the double.
using Value = std::variant<std::monostate, std::string, double>;

enum class DataSetState { Inactive, Browse, Insert, Edit };

// Errors of use (unknown field, post outside insert/edit, bad filter, damaged file).
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FilterError : public DatabaseError {
 public:
  FilterError(const std::string& message, std::size_t position);
  std::size_t position() const { return position_; }

 private:
  std::size_t position_;
};

class RecordSet;

// Handle of one field of a record set; reads and writes the current record (the pending
// buffer while inserting or editing). Cheap to copy; valid while the field exists.
class Field {
 public:
  Field(RecordSet* set, int index) : set_(set), index_(index) {}
  const FieldDef& def() const;
  const std::string& name() const;
  int index() const { return index_; }

  bool IsNull() const;
  std::string AsString() const;   // "" when null; floats in plain C format, dates dd/mm/yyyy
  double AsFloat() const;         // 0 when null
  TDateTime AsDateTime() const;   // 0 when null
  Value AsValue() const;

  // Writes need the set in insert or edit state. An empty string makes a field null.
  void SetAsString(std::string_view v);
  void SetAsFloat(double v);
  void SetAsDateTime(TDateTime v);
  void SetValue(const Value& v);
  void Clear();

  // Text for display: the GetText hook when set, else the display format applied.
  std::string DisplayText() const;

 private:
  RecordSet* set_;
  int index_;
};

using GetTextHook = std::function<std::string(const Field&)>;
using DataSetEvent = std::function<void(RecordSet&)>;

// What data-aware views hear. They are silent while controls are disabled; enabling them
// again sends one Reset.
struct DataSetListener {
  virtual ~DataSetListener() = default;
  virtual void OnReset(RecordSet&) {}                 // rows, filter or fields changed
  virtual void OnRecordChanged(RecordSet&, int) {}    // visible row index changed its values
  virtual void OnScroll(RecordSet&) {}                 // cursor moved
  virtual void OnStateChange(RecordSet&) {}
};

class RecordSet {
 public:
  RecordSet();
  explicit RecordSet(std::string name);
  ~RecordSet();
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;

  const std::string& Name() const { return name_; }

  // --- structure -------------------------------------------------------------------
  // Field definitions may change only while the set is inactive.
  void AddField(FieldDef def);
  void SetFields(std::vector<FieldDef> defs);
  const std::vector<FieldDef>& Fields() const { return defs_; }
  int FieldCount() const { return static_cast<int>(defs_.size()); }
  int FindFieldIndex(std::string_view name) const;  // -1 when absent (case-insensitive)
  Field FieldByName(std::string_view name);          // DatabaseError when absent
  Field FieldAt(int index);

  // Makes the set active and empty with the current definitions.
  void CreateDataSet();
  bool Active() const { return state_ != DataSetState::Inactive; }
  void Close();  // inactive; rows are dropped, definitions kept
  DataSetState State() const { return state_; }

  // --- rows and cursor (over the visible rows) -------------------------------------
  int RecordCount();      // visible rows
  int TotalRowCount() const;  // every row, whatever the filter
  bool IsEmpty() { return RecordCount() == 0; }
  int RecNo();            // 1-based position among the visible rows; 0 when none
  void SetRecNo(int recNo);
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }

  // Insert puts the new row before the current one (at the end when there is none);
  // Append at the end. Both post a pending record first.
  void Insert();
  void Append();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void EmptyDataSet();

  // --- filter ----------------------------------------------------------------------
  // The text is parsed when filtering is switched on (or set while on): FilterError with
  // the position of the fault. Equality terms use an index, so setting a filter on one
  // value costs the rows it selects, not the whole set.
  void SetFilter(std::string text);
  const std::string& Filter() const { return filterText_; }
  void SetFiltered(bool on);
  bool Filtered() const { return filtered_; }

  // Positions on the first visible row whose fields equal the values (one per name).
  // Strings compare case-insensitively with caseInsensitive; a null value matches null.
  bool Locate(const std::vector<std::string>& fieldNames, const std::vector<Value>& values,
              bool caseInsensitive = false);

  // --- events ----------------------------------------------------------------------
  DataSetEvent AfterScroll, AfterInsert, BeforeCancel, AfterPost, OnStateChange;
  void SetGetText(std::string_view fieldName, GetTextHook hook);
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }
  void AddListener(DataSetListener* l);
  void RemoveListener(DataSetListener* l);

  // --- random access for views and packets (no cursor move) -------------------------
  // visibleRow is 0-based among the visible rows.
  Value CellValue(int visibleRow, int field);
  std::string CellDisplayText(int visibleRow, int field);
  bool CellIsNull(int visibleRow, int field);

  // --- data packets ----------------------------------------------------------------
  // Field definitions plus every row, whatever the filter. Loading replaces definitions
  // and rows, keeps the filter (re-applied) and goes to the first row.
  nlohmann::json ToPacket() const;
  void LoadPacket(const nlohmann::json& packet);
  // Binary files: CBOR (self-described) holding the same packet, with "format" and
  // "version" members. A damaged or foreign file is a DatabaseError.
  void SaveToFile(const std::string& path) const;
  void LoadFromFile(const std::string& path);

  // Memory held by the rows (for benchmarks and limits).
  std::size_t MemoryUsage() const;

  struct Impl;

 private:
  friend class Field;
  std::string name_;
  std::vector<FieldDef> defs_;
  DataSetState state_ = DataSetState::Inactive;
  std::string filterText_;
  bool filtered_ = false;
  bool eof_ = true, bof_ = true;
  int disableCount_ = 0;
  std::unique_ptr<Impl> impl_;
};

using TClientDataSet = RecordSet;

}  // namespace plat
