#pragma once
// In-memory record set: the client data set the screens work on. Typed fields that may
// all be null, a cursor over the visible rows, browse/insert/edit states with a pending
// record buffer, scroll and state events, expression filters, locate, and data packets
// (JSON for the server, CBOR for files).
//
// Storage is by column so that a million-row working set stays small: floats and dates
// are 8 bytes a cell, strings a 4-byte offset into a per-column arena, where a text equal
// to the row before's is not stored again; a column that has held only nulls takes no
// cells at all. Limits: INT32_MAX rows, 4 GiB of text per column.
//
// Moving the cursor (First/Next/Prior/Last/SetRecNo/Locate), changing the filter and
// Append/Insert post a pending record first, as the platform does.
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

// Definitions as screens and servers write them, one line a column. The label defaults
// to the name.
FieldDef StringField(std::string name, int size, std::string label = {}, bool visible = true, bool fixed = false);
FieldDef FloatField(std::string name, std::string label = {}, bool visible = true, std::string displayFormat = {});
FieldDef DateField(std::string name, std::string label = {}, bool visible = true, std::string displayFormat = {});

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
namespace rs {
class Column;
}

// Handle of one field of a record set; reads and writes the current record (the pending
// buffer while inserting or editing). Cheap to copy; valid while the field exists.
class Field {
 public:
  Field(RecordSet* set, int index) : set_(set), index_(index) {}
  const FieldDef& def() const;
  const std::string& name() const;
  int index() const { return index_; }

  // Reads see the pending record while inserting or editing; with no current record
  // every field reads as null.
  bool IsNull() const;
  // "" when null; floats in the shortest form that reads back the same ("123.45", "0"),
  // dates dd/mm/yyyy with " hh:nn:ss" when they have a time.
  std::string AsString() const;
  // The same without a copy. A string field's text stays valid until the set changes (the
  // next write, post or move); a number's or a date's until the next such call on the set.
  std::string_view AsStringView() const;
  double AsFloat() const;         // 0 when null; a string field's text is parsed (DatabaseError)
  TDateTime AsDateTime() const;   // 0 when null; a string field's text is parsed as dd/mm/yyyy
  Value AsValue() const;

  // Writes need the set in insert or edit state ("Registro não está em modo de edição").
  // An empty string makes a field null, whatever its kind. Strings must be UTF-8 and are
  // cut to `size` characters (code points). On a float field the text is a number with a
  // point or comma decimal; on a date field dd/mm/yyyy [hh:nn[:ss]]; a bad text, a
  // non-finite number or a text that is not UTF-8 is a DatabaseError. Numbers and dates
  // written to a string field are stored as their AsString text.
  void SetAsString(std::string_view v);
  void SetAsFloat(double v);
  void SetAsDateTime(TDateTime v);
  void SetValue(const Value& v);
  void Clear();

  // Text for display: the GetText hook when set, else "" for null, else the display
  // format ("#,##0.00" gives "1.234,56"; dates through FormatDateTime), else AsString.
  std::string DisplayText() const;

 private:
  RecordSet* set_;
  int index_;
};

using GetTextHook = std::function<std::string(const Field&)>;
using DataSetEvent = std::function<void(RecordSet&)>;

// What data-aware views hear. They are silent while controls are disabled; enabling them
// again sends one Reset. The events of the set (AfterScroll...) fire regardless.
struct DataSetListener {
  virtual ~DataSetListener() = default;
  virtual void OnReset(RecordSet&) {}                 // rows, filter or fields changed
  // Visible row index (RecNo() - 1) changed its values: a field write, a posted edit.
  virtual void OnRecordChanged(RecordSet&, int) {}
  virtual void OnScroll(RecordSet&) {}                 // cursor moved
  virtual void OnStateChange(RecordSet&) {}
  // The set is being destroyed: a listener that outlives it must forget it.
  virtual void OnDestroyed(RecordSet&) {}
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
  // Field definitions may change only while the set is inactive. Names are unique,
  // compared without regard to ASCII case.
  void AddField(FieldDef def);
  void SetFields(std::vector<FieldDef> defs);
  const std::vector<FieldDef>& Fields() const { return defs_; }
  int FieldCount() const { return static_cast<int>(defs_.size()); }
  int FindFieldIndex(std::string_view name) const;  // -1 when absent (case-insensitive)
  Field FieldByName(std::string_view name);          // DatabaseError when absent
  Field FieldAt(int index);

  // Makes the set active and empty with the current definitions (again when active).
  // With Filtered on and a filter that does not compile: the set is active, filtering
  // is switched off and the FilterError is thrown.
  void CreateDataSet();
  bool Active() const { return state_ != DataSetState::Inactive; }
  void Close();  // inactive; rows are dropped, definitions kept
  DataSetState State() const { return state_; }

  // --- rows and cursor (over the visible rows) -------------------------------------
  int RecordCount();      // visible rows
  int TotalRowCount() const;  // every row, whatever the filter
  bool IsEmpty() { return RecordCount() == 0; }
  // 1-based position among the visible rows; 0 when none. While inserting, the position
  // the new record will take.
  int RecNo();
  void SetRecNo(int recNo);  // out-of-range numbers go to the first or last row
  // Each of these fires AfterScroll, even when the cursor cannot move. Next on the last
  // row stays there and sets Eof; Eof and Bof are both true on an empty set.
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }

  // Insert puts the new row before the current one (at the end when there is none);
  // Append at the end. Both post a pending record first; all fields start null. Events:
  // OnStateChange, AfterInsert, AfterScroll.
  void Insert();
  void Append();
  void Edit();    // DatabaseError on an empty set; nothing while already editing
  // DatabaseError outside insert/edit. A posted row that the filter does not select is
  // hidden and the cursor goes to the next visible row (else the previous one).
  // Events: OnStateChange, AfterPost.
  void Post();
  // BeforeCancel, then the pending record is dropped; an insert also fires AfterScroll
  // (the cursor is back where it was). Nothing outside insert/edit.
  void Cancel();
  // Removes the current row and fires AfterScroll; the cursor goes to the next visible
  // row, or after the last one to the new last row with Eof set. While inserting,
  // Delete cancels the insert; while editing, the edit is dropped first.
  void Delete();
  // Removes every row, whatever the filter; a pending record is dropped, not posted.
  void EmptyDataSet();

  // --- filter ----------------------------------------------------------------------
  // The text is parsed when filtering is switched on (or set while on): FilterError with
  // the position of the fault, and the previous text and filter stay in force. Equality
  // terms use an index, so setting a filter on one value costs the rows it selects, not
  // the whole set. The visible rows are worked out when first needed (RecordCount,
  // RecNo, cell reads...): changing the filter on every row of an import is cheap.
  // Either call moves the cursor to the first visible row and fires AfterScroll when
  // there is one. A blank text selects every row. Setting Filtered to its current value
  // does nothing.
  void SetFilter(std::string text);
  const std::string& Filter() const { return filterText_; }
  void SetFiltered(bool on);
  bool Filtered() const { return filtered_; }

  // Positions on the first visible row whose fields equal the values (one per name) and
  // fires AfterScroll; false, with the cursor kept, when none does. Values are taken in
  // the field's kind (a "1,5" text for a float field, "dd/mm/yyyy" for a date, a number
  // for a string field as its text); an empty string or no value matches null. Strings
  // compare by bytes, or with caseInsensitive with ASCII and Latin-1 letters folded
  // ("JOÃO" = "joão").
  bool Locate(const std::vector<std::string>& fieldNames, const std::vector<Value>& values,
              bool caseInsensitive = false);

  // --- events ----------------------------------------------------------------------
  DataSetEvent AfterScroll, AfterInsert, BeforeCancel, AfterPost, OnStateChange;
  // Kept by field name across SetFields and loads; DatabaseError for an unknown field;
  // an empty hook removes it.
  void SetGetText(std::string_view fieldName, GetTextHook hook);
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }
  void AddListener(DataSetListener* l);
  void RemoveListener(DataSetListener* l);

  // --- random access for views and packets (no cursor move) -------------------------
  // visibleRow is 0-based among the visible rows; out of range is a DatabaseError.
  // CellDisplayText runs the GetText hook with field reads answering from that row.
  Value CellValue(int visibleRow, int field);
  // The same without a copy: the text stays valid until the set changes.
  using ValueView = std::variant<std::monostate, std::string_view, double>;
  ValueView CellView(int visibleRow, int field);
  std::string CellDisplayText(int visibleRow, int field);
  bool CellIsNull(int visibleRow, int field);
  // The cells of every stored row, in storage order, whatever the filter and without the
  // pending record: for writers that stream a whole set (rs::Column in columns.h). Valid
  // until the set changes; DatabaseError for a bad index or a closed set.
  const rs::Column& StoredColumn(int field) const;

  // --- data packets ----------------------------------------------------------------
  // Field definitions plus every row, whatever the filter, in storage order:
  //   {"format":"cnab-recordset","version":1,"fields":[{"name","kind":"string"|"float"|
  //    "datetime","size","fixed","label","visible","displayFormat","editMask"}...],
  //    "rows":[[cell...]...]}  cells: string, number (dates as day numbers) or null.
  // A pending insert or edit is not included. Loading checks the whole packet first
  // ("Pacote de dados inválido: ..." and nothing changes); "fixed", "label", "visible",
  // "displayFormat" and "editMask" may be left out. It replaces definitions and rows
  // (texts cut to size, "" read as null), drops a pending record, keeps GetText hooks of
  // fields with the same name, makes the set active, goes to the first row (AfterScroll
  // when there is one) and sends OnReset. The filter is re-applied; when it no longer
  // compiles against the new fields, filtering is switched off and the FilterError is
  // thrown after the rows are in.
  nlohmann::json ToPacket() const;
  void LoadPacket(const nlohmann::json& packet);
  // Binary files: CBOR (RFC 8949, self-describe tag 55799) holding the same packet;
  // written to a temporary file in the same folder, synced and renamed over the target,
  // so a failed save leaves the old file as it was. Loading streams the file. Errors are
  // DatabaseErrors naming the path: not our file ("Arquivo não é um arquivo de dados
  // válido: <path>"), damaged or cut short, a newer version, or the system's error text.
  void SaveToFile(const std::string& path) const;
  void LoadFromFile(const std::string& path);

  // Memory held by the rows: column capacity, text arenas (old values included until
  // compacted), the visible rows and the filter indexes.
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
