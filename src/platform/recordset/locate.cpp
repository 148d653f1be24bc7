// Locate: the first visible row with the given values.
#include "platform/recordset/recordset_impl.h"

namespace plat {

namespace {

// A wanted value in the column's own terms; `impossible` when no cell can hold it
// (a text that is not a number, for a float field).
struct Wanted {
  std::size_t field = 0;
  bool null = false;
  bool impossible = false;
  double num = 0;
  std::string text;
};

// Brings the value to the form the column stores, so that Locate can compare cells directly. When
// impossible is set, num is a mere 0 and must not be used.
Wanted Convert(const FieldDef& def, std::size_t field, const Value& v) {
  Wanted w;
  w.field = field;
  if (std::holds_alternative<std::monostate>(v)) {
    w.null = true;
  } else if (const auto* s = std::get_if<std::string>(&v)) {
    if (s->empty()) w.null = true;  // stored empty strings are nulls
    else if (def.kind == FieldKind::String) w.text = *s;
    else if (def.kind == FieldKind::Float) {
      auto n = rs::ParseNumber(*s);
      w.impossible = !n;
      w.num = n.value_or(0);
    } else {
      auto n = ParseBrDate(*s);
      w.impossible = !n;
      w.num = n.value_or(0);
    }
  } else {
    double d = std::get<double>(v);
    // A number sought in a string field is compared as its shortest text, not numerically, so a
    // cell "1.50" does not match 1.5.
    if (def.kind == FieldKind::String) w.text = rs::FormatShortest(d);
    else w.num = d;
  }
  return w;
}

}  // namespace

bool RecordSet::Locate(const std::vector<std::string>& fieldNames, const std::vector<Value>& values,
                       bool caseInsensitive) {
  auto& im = *impl_;
  im.CheckActive();
  if (fieldNames.size() != values.size())
    throw DatabaseError("Locate: " + std::to_string(fieldNames.size()) + " campos e " +
                        std::to_string(values.size()) + " valores");
  // Names and values are all resolved before the pending record is posted, so an unknown field or
  // an impossible value leaves that record pending.
  std::vector<Wanted> wanted;
  for (std::size_t i = 0; i < fieldNames.size(); ++i) {
    int f = FindFieldIndex(fieldNames[i]);
    if (f < 0) throw DatabaseError("Campo '" + fieldNames[i] + "' não encontrado");
    wanted.push_back(Convert(defs_[static_cast<std::size_t>(f)], static_cast<std::size_t>(f), values[i]));
    if (wanted.back().impossible) return false;
  }
  im.PostPending();
  auto equal = [&](std::size_t row) {
    for (const auto& w : wanted) {
      const auto& col = im.cols[w.field];
      // Null matches null alone; the later comparisons run only when both sides hold a value.
      if (col.IsNull(row) != w.null) return false;
      if (w.null) continue;
      if (col.IsString()) {
        std::string_view t = col.Text(row);
        if (caseInsensitive ? !rs::EqualsFolded(t, w.text) : t != w.text) return false;
      } else if (col.Number(row) != w.num) {
        return false;
      }
    }
    return true;
  };
  // Counted after posting, which may add a row or change which ones are visible. The scan starts
  // at the first visible row, wherever the cursor is, and with no field names the first visible
  // row matches.
  std::size_t n = im.VisibleCount();
  for (std::size_t i = 0; i < n; ++i) {
    auto row = static_cast<std::size_t>(im.VisibleRow(i));
    if (!equal(row)) continue;
    im.cur = static_cast<long>(row);
    // The flags are settled before Scrolled, so that event handlers see the final cursor state.
    eof_ = bof_ = false;
    im.Scrolled();
    return true;
  }
  return false;
}

}  // namespace plat
