/*
 * Edits UTF-8 text, counting the caret, the selection and the length limit in characters and
 * turning them into byte offsets to cut the string. Typed characters pass the virtual Accepts and
 * the limit, then go through SetText, which announces the change. Text set by code skips both
 * checks, so the date and number edits can't rely on filtered input: they read the whole text when
 * asked. On exit they write a readable value back in display form.
 */
#include "platform/controls/edits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/controls/form.h"
#include "platform/controls/house_messages.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace plat {

namespace {

// Byte offset of the character at position pos (code points) of s.
std::size_t ByteOffset(std::string_view s, int pos) {
  // Steps over a lead byte and its continuation bytes as one character: for "ação" and pos 2 the
  // result is 3, as "ç" takes two bytes. A pos past the end gives s.size(), zero or less gives 0.
  std::size_t i = 0;
  for (int n = 0; i < s.size() && n < pos; ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// Both ends are clamped by ByteOffset, so a start past the end appends. Replace("ação", 1, 2, "x")
// cuts bytes 1 to 5 and gives "axo".
std::string Replace(std::string_view s, int start, int length, std::string_view with) {
  std::size_t a = ByteOffset(s, start), b = ByteOffset(s, start + length);
  return std::string(s.substr(0, a)) + std::string(with) + std::string(s.substr(b));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// --- TCustomEdit ------------------------------------------------------------------------

void TCustomEdit::TypeIn(std::string_view text) {
  TForm* form = Form();
  for (std::size_t i = 0; i < text.size();) {
    const auto u = static_cast<unsigned char>(text[i]);
    // Takes the continuation bytes along with their lead byte, so a character is inserted whole
    // and counts as one against the limit.
    std::size_t n = 1;
    while (u >= 0x80 && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    if (u < 0x80) {
      char key = text[i];
      // Only the focused edit goes through the form, whose dispatch sends keys to the focused
      // control; otherwise this edit's own handler is asked directly. Either may set the key to 0,
      // and then nothing is typed.
      if (form && Focused()) key = form->DispatchKeyPress(key);
      else if (OnKeyPress) OnKeyPress(key);
      if (key) DefaultKeyPress(key);
    } else if (!readOnly_ && Accepts(text[i], selStart_) &&
               (maxLength_ == 0 || static_cast<int>(CharCount(text_)) - selLength_ < maxLength_)) {
      // Kept because SetText moves the caret to the end; SetSel then puts it after the new
      // character.
      const int start = selStart_;
      SetText(Replace(text_, start, selLength_, text.substr(i, n)));
      SetSel(start + 1, 0);
    }
    i += n;
  }
}

void TCustomEdit::SetText(std::string_view text) {
  // An equal text raises no event, so an OnChange handler that sets the same text again does not
  // recurse.
  if (text == text_) return;
  text_ = std::string(text);
  selStart_ = static_cast<int>(CharCount(text_));
  selLength_ = 0;
  TextChanged();
}

void TCustomEdit::TextChanged() {
  Changed(Prop::Text);
  if (OnChange) OnChange();
}

void TCustomEdit::SetReadOnly(bool on) {
  if (readOnly_ == on) return;
  readOnly_ = on;
  Changed(Prop::ReadOnly);
}

void TCustomEdit::SetSel(int start, int length) {
  // The start is clamped first because the length may only reach from there to the end: SetSel(3,
  // 10) on five characters selects 2.
  const int n = static_cast<int>(CharCount(text_));
  selStart_ = std::clamp(start, 0, n);
  selLength_ = std::clamp(length, 0, n - selStart_);
}

bool TCustomEdit::Accepts(char, int) const { return true; }

void TCustomEdit::DefaultKeyPress(char& key) {
  // A refused character comes back as 0; one that was typed keeps its value.
  if (key == 0) return;
  if (readOnly_) {
    key = 0;
    return;
  }
  int start = selStart_, length = selLength_;
  if (key == '\b') {
    // Without a selection, backspace takes the character before the caret; at position 0 there is
    // nothing to delete.
    if (length == 0 && start > 0) --start, length = 1;
    if (length > 0) {
      std::string t = Replace(text_, start, length, "");
      SetText(t);
      SetSel(start, 0);
    }
    return;
  }
  if (static_cast<unsigned char>(key) < 0x20) return;  // other control keys do not type
  // The selection is about to go, so it does not count: with a limit of 10, a full text with 3
  // characters selected comes to 8 and still takes a key.
  const int newLength = static_cast<int>(CharCount(text_)) - length + 1;
  if ((maxLength_ > 0 && newLength > maxLength_) || !Accepts(key, start)) {
    key = 0;
    return;
  }
  std::string t = Replace(text_, start, length, std::string(1, key));
  SetText(t);
  SetSel(start + 1, 0);
}

// --- TMaskEdit --------------------------------------------------------------------------

TMaskEdit::TMaskEdit(TWinControl* parent, std::string name, std::string editMask)
    : TCustomEdit(parent, std::move(name)) {
  SetEditMask(std::move(editMask));
}

void TMaskEdit::SetEditMask(std::string mask) {
  // Stored first, because the loop below reads the member. Only the part before the first ';'
  // gives slots: "99/99/9999;0; " yields eight, and so a limit of 8. A mask without slots sets the
  // limit to 0, which means none.
  editMask_ = std::move(mask);
  slots_.clear();
  for (char c : editMask_.substr(0, editMask_.find(';')))
    if (std::string_view("90#LlAaCc").find(c) != std::string_view::npos) slots_ += c;
  SetMaxLength(static_cast<int>(slots_.size()));
}

bool TMaskEdit::Accepts(char key, int pos) const {
  if (slots_.empty()) return true;
  // Literals have no slot, so pos counts input characters only: in "99/99" the third digit is
  // checked against slot 2.
  if (pos < 0 || pos >= static_cast<int>(slots_.size())) return false;
  const auto u = static_cast<unsigned char>(key);
  switch (slots_[static_cast<std::size_t>(pos)]) {
    case '9': return IsDigit(key) || key == ' ';
    case '0': return IsDigit(key);
    case '#': return IsDigit(key) || key == '+' || key == '-' || key == ' ';
    case 'L': case 'l': return std::isalpha(u) != 0;
    case 'A': case 'a': return std::isalnum(u) != 0;
    default: return true;
  }
}

// --- TDateEditPlus ----------------------------------------------------------------------

TDateEditPlus::TDateEditPlus(TWinControl* parent, std::string name) : TCustomEdit(parent, std::move(name)) {
  SetMaxLength(10);
}

namespace {

std::optional<TDateTime> ReadDate(std::string_view text) {
  std::string t = AllTrim(text);
  // Eight digits get their bars here: "05032024" becomes "05/03/2024". The length test below then
  // turns away shorter forms such as "5/3/24" before they are parsed.
  if (t.size() == 8 && std::all_of(t.begin(), t.end(), IsDigit))
    t = t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4);
  if (t.size() != 10) return std::nullopt;
  return ParseBrDate(t);
}

}  // namespace

bool TDateEditPlus::IsEmpty() const {
  // Blanks, bars and underscores alone count as no date, so "  /  /    " is empty and not invalid.
  for (char c : Text())
    if (c != ' ' && c != '/' && c != '_') return false;
  return true;
}

TDateTime TDateEditPlus::GetDate() const {
  // An unreadable text gives 0 as well; IsValidDate tells the two cases apart.
  if (IsEmpty()) return 0;
  return ReadDate(Text()).value_or(0);
}

void TDateEditPlus::SetDate(TDateTime date) { SetText(date == 0 ? "" : FormatDateTime("dd/mm/yyyy", date)); }

void TDateEditPlus::CheckValidDate() {
  if (IsEmpty() || ReadDate(Text())) return;
  // The focus moves before MensErro, since nothing after that call runs. The message must contain
  // "%s", which the typed text replaces.
  SetFocus();
  std::string text = HouseMessages().Msg("DATA_INV");
  MensErro(text.replace(text.find("%s"), 2, AllTrim(Text())), true);
}

bool TDateEditPlus::IsValidDate() const { return IsEmpty() || ReadDate(Text()).has_value(); }

bool TDateEditPlus::Accepts(char key, int) const { return IsDigit(key) || key == '/'; }

void TDateEditPlus::DoExit() {
  // An unreadable text stays as typed and raises no error here, unlike in the number edit;
  // CheckValidDate reports it.
  if (!IsEmpty())
    if (auto d = ReadDate(Text())) SetDate(*d);
  TCustomEdit::DoExit();
}

// --- TNumberEdit ------------------------------------------------------------------------

TNumberEdit::TNumberEdit(TWinControl* parent, std::string name, int decimals)
    : TCustomEdit(parent, std::move(name)), decimals_(decimals) {}

double TNumberEdit::GetNumber() const {
  double v = 0;
  return ParseNumberBr(Text(), v) ? v : 0;
}

void TNumberEdit::SetNumber(double value) { SetText(FormatNumberBr(value, decimals_)); }

bool TNumberEdit::IsValidNumber() const {
  double v = 0;
  return EmptyString(Text()) || ParseNumberBr(Text(), v);
}

void TNumberEdit::CheckValidNumber() {
  if (IsValidNumber()) return;
  SetFocus();
  std::string text = HouseMessages().Msg("NUMERO_INV");
  MensErro(text.replace(text.find("%s"), 2, AllTrim(Text())), true);
}

bool TNumberEdit::Accepts(char key, int pos) const {
  if (IsDigit(key)) return true;
  // A comma needs decimals and may stand only once. Dots can't be typed; they come from
  // FormatNumberBr.
  if (key == ',') return decimals_ > 0 && Text().find(',') == std::string::npos;
  return key == '-' && pos == 0;
}

void TNumberEdit::DoExit() {
  // Runs first: on a bad number it ends the exit, so the text stays as typed and the base exit
  // does not run. Otherwise "1234,5" becomes "1.234,50" with two decimals.
  CheckValidNumber();
  double v = 0;
  if (!EmptyString(Text()) && ParseNumberBr(Text(), v)) SetNumber(v);
  TCustomEdit::DoExit();
}

std::string FormatNumberBr(double value, int decimals) {
  // Works in whole units of the last decimal: 1234.5 with 2 decimals is 123450 units, split into
  // 1234 and 50.
  const double scale = std::pow(10.0, decimals);
  long long units = std::llround(RoundDec(value, decimals) * scale);
  // Taken from the rounded units, so -0.001 shows as "0,00" without a sign. The sign comes off
  // before / and %, which would otherwise both give negative parts.
  const bool negative = units < 0;
  if (negative) units = -units;
  const long long whole = units / static_cast<long long>(scale);
  const long long frac = units % static_cast<long long>(scale);
  std::string digits = std::to_string(whole), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A dot goes in where the digits left are a multiple of three: in "1234" at i = 1, with three
    // left.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  if (decimals > 0) {
    std::string f = std::to_string(frac);
    // Zeros on the left keep the place value: 5 units with 2 decimals give "05", not "5".
    out += ',' + std::string(static_cast<std::size_t>(decimals) - f.size(), '0') + f;
  }
  return negative && units != 0 ? "-" + out : out;
}

bool ParseNumberBr(std::string_view text, double& value) {
  std::string t = AllTrim(text);
  bool negative = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) negative = t[0] == '-', t.erase(0, 1);
  if (t.empty()) return false;
  // Dots group thousands when a comma is present or every group after one has 3 digits;
  // otherwise a single dot is the decimal point typed on a foreign keypad.
  std::string intPart = t, fracPart;
  if (auto comma = t.find(','); comma != std::string::npos) {
    intPart = t.substr(0, comma);
    fracPart = t.substr(comma + 1);
  } else if (auto dot = t.rfind('.'); dot != std::string::npos && (t.size() - dot - 1 != 3 || t.find('.') != dot)) {
    if (t.find('.') != dot) return false;
    // "1234.56" splits into 1234 and 56, while "1.234" skips this branch and reads as 1234.
    intPart = t.substr(0, dot);
    fracPart = t.substr(dot + 1);
  }
  std::erase(intPart, '.');
  if (intPart.empty() && fracPart.empty()) return false;
  // The fraction keeps its dots and commas, so "1,2.3" and "1,2,3" fail here.
  if (!std::all_of(intPart.begin(), intPart.end(), IsDigit) || !std::all_of(fracPart.begin(), fracPart.end(), IsDigit))
    return false;
  // from_chars reads the nearest double whatever the process locale says.
  const std::string plain = (intPart.empty() ? "0" : intPart) + (fracPart.empty() ? "" : "." + fracPart);
  double v = 0;
  if (std::from_chars(plain.data(), plain.data() + plain.size(), v).ec != std::errc()) return false;
  // Written only on success, so on false the caller's value is unchanged.
  value = negative ? -v : v;
  return true;
}

}  // namespace plat
