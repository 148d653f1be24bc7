/*
 * Answers the program's dialogs over a pair of text streams. A question writes its prompt, flushes
 * it and reads one trimmed line through ReadLine, then maps the reply to a button code, row
 * indexes or a column. A reply that is missing or blank gives the default button in messages and
 * no answer in pick lists.
 */
#include "platform/controls/console_ui.h"

#include <cctype>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/controls/form.h"
#include "platform/controls/house_messages.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace plat {

namespace {

const char* TypeTag(MsgType type) {
  switch (type) {
    case MsgType::Warning: return "Aviso";
    case MsgType::Error: return "Erro";
    case MsgType::Confirmation: return "Confirmação";
    default: return "Informação";
  }
}

std::string Caption(MsgButton b) {
  const TMessages& m = HouseMessages();
  switch (b) {
    case MsgButton::Yes: return m.Msg("SIM");
    case MsgButton::No: return m.Msg("NAO");
    case MsgButton::Cancel: return m.Msg("CANCELAR");
    case MsgButton::Ok: return m.Msg("OK");
  }
  return {};
}

// Works byte by byte; the cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

ConsoleUi::ConsoleUi(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

// Returns false only when no line could be read. A blank line returns true with an empty string,
// so callers test for both.
bool ConsoleUi::ReadLine(std::string& line) {
  if (!std::getline(in_, line)) return false;
  line = AllTrim(line);
  return true;
}

int ConsoleUi::MessageDlg(const std::string& text, MsgType type, const std::vector<MsgButton>& buttons) {
  out_ << "[" << TypeTag(type) << "] " << text << '\n';
  // With one button or none there is nothing to choose, so no input is read and a piped script
  // loses no line.
  if (buttons.size() <= 1) return buttons.empty() ? mrOk : ButtonAnswer(buttons.front());
  for (std::size_t i = 0; i < buttons.size(); ++i) out_ << (i ? " / " : "  ") << Caption(buttons[i]);
  out_ << "? " << std::flush;
  std::string line;
  // Only the first letter of the reply counts, regardless of case, and the first matching caption
  // wins. A reply that matches nothing ends at the first button, like a blank one.
  if (ReadLine(line) && !line.empty())
    for (MsgButton b : buttons)
      if (Lower(Caption(b)).starts_with(Lower(line.substr(0, 1)))) return ButtonAnswer(b);
  out_ << '\n';
  return ButtonAnswer(buttons.front());
}

int ConsoleUi::MsgAlert(const std::string& text, MsgType type, const std::vector<std::string>& captions,
                        int defaultButton) {
  // The same question style as MessageDlg: the captions in a line, answered by the first
  // letter (or the number) of one; an empty answer takes the default.
  out_ << "[" << TypeTag(type) << "] " << text << '\n';
  for (std::size_t i = 0; i < captions.size(); ++i) out_ << (i ? " / " : "  ") << captions[i];
  // A default of zero or less means the first caption.
  const int fallback = defaultButton > 0 ? defaultButton : 1;
  out_ << "? " << std::flush;
  std::string line;
  if (ReadLine(line) && !line.empty()) {
    // A number is tried first. The result is 9 plus the caption's position counted from 1, so "2"
    // returns 11. For a word atoi gives 0, which fails the range test and leaves the first letter
    // to decide.
    const int n = std::atoi(line.c_str());
    if (n >= 1 && n <= static_cast<int>(captions.size())) return 9 + n;
    for (std::size_t i = 0; i < captions.size(); ++i)
      if (Lower(captions[i]).starts_with(Lower(line.substr(0, 1)))) return 9 + static_cast<int>(i) + 1;
  } else {
    out_ << '\n';
  }
  return 9 + fallback;
}

void ConsoleUi::ShowBusy(const std::string& text) {
  lastPercent_ = -1;
  out_ << text << '\n';
}

void ConsoleUi::BusyProgress(double fraction) {
  const int percent = static_cast<int>(fraction * 100);
  // Prints only when the count of full tens changes: after 12%, 14% is skipped and 20% is printed.
  // Since -1 / 10 is 0 in integer division, a first call below 10% prints nothing.
  if (fraction < 0 || percent / 10 == lastPercent_ / 10) return;
  lastPercent_ = percent;
  out_ << "  " << percent << "%\n";
}

void ConsoleUi::HideBusy() { out_ << std::flush; }

std::string ConsoleUi::OpenFile(const OpenFileRequest& request) {
  out_ << request.title << ": " << std::flush;
  std::string line;
  return ReadLine(line) ? line : std::string();
}

void ConsoleUi::ShowForm(TForm& form) { out_ << "== " << form.Caption() << " ==\n"; }

void ConsoleUi::RunModal(TForm& form) {
  out_ << "== " << form.Caption() << " ==\n";
  if (modalDriver) RunEvent([&] { modalDriver(form); });
  // The driver may have closed the form itself, so it is closed here only if it still shows.
  if (form.Showing()) form.Close();
}

std::optional<std::vector<int>> ConsoleUi::PickRows(const PickRequest& request) {
  if (!request.set) return std::nullopt;
  RecordSet& set = *request.set;
  out_ << request.title << '\n';
  const int rows = set.RecordCount();
  for (int r = 0; r < rows; ++r) {
    out_ << "  " << r + 1 << ")";
    for (const TColumn& c : request.columns) {
      // A column whose field is not in the set is left out of the row.
      const int f = set.FindFieldIndex(c.fieldName);
      if (f >= 0) out_ << "  " << set.CellDisplayText(r, f);
    }
    out_ << '\n';
  }
  out_ << (request.multiple ? "Números (separados por espaço): " : "Número: ") << std::flush;
  std::string line;
  if (!ReadLine(line) || line.empty()) return std::nullopt;
  std::vector<int> chosen;
  std::istringstream numbers(line);
  // Reading stops at the first token that is not a number, and numbers outside the list are
  // dropped. With five rows, "2 9 4" gives the indexes 1 and 3. A reply with no usable number
  // gives an empty list, not nullopt.
  for (int n; numbers >> n;)
    if (n >= 1 && n <= rows) chosen.push_back(n - 1);
  if (!request.multiple && chosen.size() > 1) chosen.resize(1);
  return chosen;
}

std::optional<SearchAnswer> ConsoleUi::AskSearch(const SearchRequest& request) {
  out_ << request.title << '\n';
  for (std::size_t i = 0; i < request.columns.size(); ++i)
    out_ << "  " << i + 1 << ") " << request.columns[i].title << '\n';
  out_ << "Coluna: " << std::flush;
  std::string column, text;
  if (!ReadLine(column) || column.empty()) return std::nullopt;
  out_ << "Texto: " << std::flush;
  // A blank text is accepted here, unlike a blank column; only the end of input cancels.
  if (!ReadLine(text)) return std::nullopt;
  // The answer counts columns from 0, so "2" becomes 1; a reply that is not a number becomes -1.
  return SearchAnswer{std::atoi(column.c_str()) - 1, text};
}

void ConsoleUi::ShowHelp(int context) { out_ << "Ajuda: help/paghelp/" << context << ".html\n"; }

}  // namespace plat
