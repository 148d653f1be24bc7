// Field reads and writes, kind conversions and display text.
#include <cmath>

#include "platform/recordset/recordset_impl.h"

namespace plat {

namespace {

// Reads of one field of the current record, the edit buffer or a peeked row.
struct Reader {
  // When set, it takes precedence over col, so a value being edited hides the stored one. With
  // neither set, the field reads as null.
  const rs::Cell* cell = nullptr;
  const rs::Column* col = nullptr;
  std::size_t row = 0;
  FieldKind kind = FieldKind::String;

  bool IsNull() const { return cell ? cell->null : !col || col->IsNull(row); }
  std::string_view Text() const { return cell ? std::string_view(cell->text) : col ? col->Text(row) : ""; }
  // Call it only after IsNull has returned false, since without a cell it reads through col
  // unchecked.
  double Number() const { return cell ? cell->num : col->Number(row); }
};

void CheckIndex(const RecordSet& set, int index) {
  if (index < 0 || index >= set.FieldCount()) RecordSet::Impl::NoSuchField(index);
}

// Picks the source of a read: the edit buffer when it holds the field, otherwise the row given by
// ReadRow. An inactive set or a negative row leaves the reader without a source, hence null, but a
// bad index throws even then.
Reader ReadCell(RecordSet::Impl& im, int index) {
  CheckIndex(im.self, index);
  Reader r;
  r.kind = im.self.Fields()[static_cast<std::size_t>(index)].kind;
  if (!im.self.Active()) return r;
  if (const rs::Cell* c = im.EditedCell(index)) {
    r.cell = c;
    return r;
  }
  long row = im.ReadRow();
  if (row >= 0) {
    r.col = &im.cols[static_cast<std::size_t>(index)];
    r.row = static_cast<std::size_t>(row);
  }
  return r;
}

}  // namespace

// The index is checked at each use, not when the Field is made.
const FieldDef& Field::def() const {
  CheckIndex(*set_, index_);
  return set_->Fields()[static_cast<std::size_t>(index_)];
}

const std::string& Field::name() const { return def().name; }

bool Field::IsNull() const {
  auto& im = *set_->impl_;
  auto i = static_cast<std::size_t>(index_);
  // A row being inserted is read at index `rows`, where its values are gathered until it is
  // posted.
  if (im.ReadingInserted(i)) return im.cols[i].IsNull(im.rows);
  return ReadCell(im, index_).IsNull();
}

std::string Field::AsString() const {
  auto& im = *set_->impl_;
  auto i = static_cast<std::size_t>(index_);
  // Only texts take this way out; numbers and dates go on to be formatted below.
  if (im.ReadingInserted(i) && im.cols[i].IsString()) return std::string(im.cols[i].Text(im.rows));
  Reader r = ReadCell(im, index_);
  if (r.IsNull()) return {};
  switch (r.kind) {
    case FieldKind::String: return std::string(r.Text());
    case FieldKind::Float: return rs::FormatShortest(r.Number());
    case FieldKind::DateTime: return rs::FormatDateText(r.Number());
  }
  return {};
}

// A text is returned as a view of the column or edit buffer and lasts only until that changes.
// Numbers and dates are formatted into viewText, which the whole set shares, so the next such call
// on any field replaces the earlier result.
std::string_view Field::AsStringView() const {
  auto& im = *set_->impl_;
  auto i = static_cast<std::size_t>(index_);
  if (im.ReadingInserted(i) && im.cols[i].IsString()) return im.cols[i].Text(im.rows);
  Reader r = ReadCell(im, index_);
  if (r.IsNull()) return {};
  if (r.kind == FieldKind::String) return r.Text();
  im.viewText = AsString();
  return im.viewText;
}

double Field::AsFloat() const {
  auto& im = *set_->impl_;
  auto i = static_cast<std::size_t>(index_);
  if (im.ReadingInserted(i) && !im.cols[i].IsString()) {
    const rs::Column& c = im.cols[i];
    // A null reads as 0, so only IsNull tells it from a stored zero.
    return c.IsNull(im.rows) ? 0 : c.Number(im.rows);
  }
  Reader r = ReadCell(im, index_);
  if (r.IsNull()) return 0;
  if (r.kind != FieldKind::String) return r.Number();
  // A text field is parsed at each read, and a text that is not a number throws instead of giving
  // 0.
  auto v = rs::ParseNumber(r.Text());
  if (!v) throw DatabaseError("'" + std::string(r.Text()) + "' não é um valor numérico válido");
  return *v;
}

TDateTime Field::AsDateTime() const {
  Reader r = ReadCell(*set_->impl_, index_);
  if (r.IsNull()) return 0;
  // Dates are stored as plain doubles, so a Float field is returned as it is, without conversion.
  if (r.kind != FieldKind::String) return r.Number();
  auto v = ParseBrDate(r.Text());
  if (!v) throw DatabaseError("'" + std::string(r.Text()) + "' não é uma data válida");
  return *v;
}

Value Field::AsValue() const {
  Reader r = ReadCell(*set_->impl_, index_);
  if (r.IsNull()) return std::monostate{};
  if (r.kind == FieldKind::String) return std::string(r.Text());
  // A date leaves as a double, and the Value no longer tells it from a number.
  return r.Number();
}

// --- writes --------------------------------------------------------------------------

void RecordSet::Impl::NoSuchField(int f) { throw DatabaseError("Campo inexistente: " + std::to_string(f)); }
void RecordSet::Impl::NotEditing() { throw DatabaseError("Registro não está em modo de edição"); }

namespace {

// Up to 16 bytes of ASCII that fit the field: the usual text of a bank file, checked
// without a call.
[[gnu::always_inline]] inline bool ShortAsciiFits(std::string_view v, int maxChars, rs::ShortText& t) {
  // In ASCII a byte is a character, so the byte count can be held against maxChars. False only
  // means that the full check must decide: "ação" has 6 bytes but 4 characters, fails here for a
  // field of 5, and is kept whole by Utf8Cut.
  std::size_t n = v.size();
  if (!rs::ShortText::Fits(n) || (maxChars > 0 && n > static_cast<std::size_t>(maxChars))) return false;
  t = rs::ShortText::Load(v.data(), n);
  return t.Ascii();
}

[[gnu::always_inline]] inline void StoreText(RecordSet::Impl& im, int f, const FieldDef& def, std::string_view v) {
  rs::ShortText t;
  // The cut is a count of bytes: "São Paulo" in a field of 3 characters is cut to 4 bytes, "São".
  std::size_t cut = ShortAsciiFits(v, def.size, t) ? v.size() : rs::Utf8Cut(v, def.size);
  if (cut == std::string_view::npos)
    throw DatabaseError("Texto inválido para o campo " + def.name + ": não está em UTF-8");
  // An empty text is stored as null, so the two cannot be told apart when read back.
  if (cut == 0) im.WriteNull(f);
  else im.WriteText(f, v.substr(0, cut));
}

void StoreNumber(RecordSet::Impl& im, int f, const FieldDef& def, double v) {
  // Null cells are themselves marked by a NaN, so none may come in as a value.
  if (!std::isfinite(v)) throw DatabaseError("Valor numérico inválido para o campo " + def.name);
  // A text field gets the number in its shortest form, cut to the field's size like other texts.
  if (def.kind == FieldKind::String) StoreText(im, f, def, rs::FormatShortest(v));
  else im.WriteNumber(f, v);
}

// The general writes, out of the way of the quick ones below.
[[gnu::noinline]] void WriteString(RecordSet::Impl& im, int f, std::string_view v) {
  im.CheckWritable(f);
  const FieldDef& d = im.self.Fields()[static_cast<std::size_t>(f)];
  // Tested before the kind, so that an empty text clears a number or date field instead of failing
  // to parse.
  if (v.empty()) {
    im.WriteNull(f);
  } else if (d.kind == FieldKind::String) {
    StoreText(im, f, d, v);
  } else if (d.kind == FieldKind::Float) {
    // Either decimal mark is taken, so "1,5" and "1.5" both store 1.5.
    auto n = rs::ParseNumber(v);
    if (!n) throw DatabaseError("'" + std::string(v) + "' não é um valor numérico válido");
    StoreNumber(im, f, d, *n);
  } else {
    auto n = ParseBrDate(v);
    if (!n) throw DatabaseError("'" + std::string(v) + "' não é uma data válida");
    StoreNumber(im, f, d, *n);
  }
}

[[gnu::noinline]] void WriteFloat(RecordSet::Impl& im, int f, double v) {
  im.CheckWritable(f);
  StoreNumber(im, f, im.self.Fields()[static_cast<std::size_t>(f)], v);
}

[[gnu::noinline]] void WriteDateTime(RecordSet::Impl& im, int f, TDateTime v) {
  im.CheckWritable(f);
  const FieldDef& d = im.self.Fields()[static_cast<std::size_t>(f)];
  // A text field must receive a readable date, where WriteFloat would store the bare number.
  if (d.kind == FieldKind::String) {
    // Checked here because StoreText sees only the formatted text and could not reject the number.
    if (!std::isfinite(v)) throw DatabaseError("Data inválida para o campo " + d.name);
    StoreText(im, f, d, rs::FormatDateText(v));
  } else {
    StoreNumber(im, f, d, v);
  }
}

// A reader filling a new row, most of its writes: a short plain text that fits its string
// field, or a finite number for a number or date field, straight into the room its column
// has. False for the rest, which the general writes above take to the same result.
[[gnu::always_inline]] inline bool QuickText(RecordSet::Impl& im, std::size_t i, std::string_view v) {
  rs::Column& c = im.cols[i];
  rs::ShortText t;
  // The column changes only in the last test, and only if it succeeds, so after a false the
  // general write starts from an untouched cell.
  return c.IsString() && ShortAsciiFits(v, c.MaxChars(), t) && c.TryAppendText(im.rows, t);
}

[[gnu::always_inline]] inline bool QuickNumber(RecordSet::Impl& im, std::size_t i, double v) {
  // It works once per field and row: with 5 cells, row 5 is appended, but a second value for it
  // finds 6 cells, gets false and is overwritten by the general write. A value that is not finite
  // also gets false, and the general write throws.
  return std::isfinite(v) && im.cols[i].TryAppendNumber(im.rows, v);
}

}  // namespace

void Field::SetAsString(std::string_view v) {
  auto& im = *set_->impl_;
  auto i = static_cast<std::size_t>(index_);
  if (im.InsertingInto(i) && QuickText(im, i, v)) return;
  WriteString(im, index_, v);
}

void Field::SetAsFloat(double v) {
  auto& im = *set_->impl_;
  auto i = static_cast<std::size_t>(index_);
  if (im.InsertingInto(i) && QuickNumber(im, i, v)) return;
  WriteFloat(im, index_, v);
}

void Field::SetAsDateTime(TDateTime v) {
  auto& im = *set_->impl_;
  auto i = static_cast<std::size_t>(index_);
  // A date for a text column is refused here because the column holds no numbers, and
  // WriteDateTime then formats it.
  if (im.InsertingInto(i) && QuickNumber(im, i, v)) return;
  WriteDateTime(im, index_, v);
}

// A double goes through SetAsFloat even if it was read from a date, so in a text field it becomes
// a number and not dd/mm/yyyy.
void Field::SetValue(const Value& v) {
  if (std::holds_alternative<std::monostate>(v)) Clear();
  else if (auto* s = std::get_if<std::string>(&v)) SetAsString(*s);
  else SetAsFloat(std::get<double>(v));
}

void Field::Clear() {
  auto& im = *set_->impl_;
  // Checked first because WriteNull is called directly here, without the general writes that check
  // for it.
  im.CheckWritable(index_);
  im.WriteNull(index_);
}

// --- display -------------------------------------------------------------------------

std::string RecordSet::Impl::DisplayOf(int f) {
  Field field(&self, f);
  // A hook replaces the whole display, nulls and formats included, and is called even when the
  // field is null.
  if (hooks[static_cast<std::size_t>(f)]) {
    GetTextHook hook = hooks[static_cast<std::size_t>(f)];  // the hook may replace itself
    return hook(field);
  }
  Reader r = ReadCell(*this, f);
  if (r.IsNull()) return {};
  const FieldDef& d = self.defs_[static_cast<std::size_t>(f)];
  // A format applies only to numbers and dates. Text fields, and those without a format, fall
  // through to AsString.
  if (d.kind == FieldKind::Float && !d.displayFormat.empty()) return rs::FormatFloatPattern(d.displayFormat, r.Number());
  if (d.kind == FieldKind::DateTime && !d.displayFormat.empty()) return FormatDateTime(d.displayFormat, r.Number());
  return field.AsString();
}

std::string Field::DisplayText() const {
  // DisplayOf indexes the hooks before any check of its own, so the index has to be tested here.
  CheckIndex(*set_, index_);
  return set_->impl_->DisplayOf(index_);
}

}  // namespace plat
