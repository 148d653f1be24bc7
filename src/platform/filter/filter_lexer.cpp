/*
 * Cuts a filter text into tokens in one pass from left to right. Run skips blanks and notes where
 * a token starts, then Next picks a reader by the first byte; that reader moves i_ past the token
 * or throws. Tokens copy their text, so they don't depend on the input staying alive.
 */
#include "platform/filter/filter_lexer.h"

#include <locale>
#include <sstream>

#include "platform/filter/filter_error.h"
#include "platform/text.h"

namespace plat::filter::detail {
namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Bytes from 0x80 up belong to UTF-8 letters such as Ç, so accented names pass.
bool IsNameStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool IsNameChar(unsigned char c) { return IsNameStart(c) || IsDigit(c); }

// Only whole words count as keywords, so ORDER stays a name although it begins with OR.
TokenKind KeywordOrName(std::string_view word) {
  static constexpr struct {
    std::string_view word;
    TokenKind kind;
  } kKeywords[] = {{"NOT", TokenKind::Not}, {"AND", TokenKind::And}, {"OR", TokenKind::Or},
                   {"IS", TokenKind::Is},   {"NULL", TokenKind::Null}};
  for (const auto& k : kKeywords)
    if (EqualsNoCase(word, k.word)) return k.kind;
  return TokenKind::Name;
}

// The classic locale keeps the decimal point a point whatever locale the program runs in.
double ToDouble(std::string_view digits, std::size_t pos) {
  std::istringstream in{std::string(digits)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  // Reached when the digits form a number too large for a double, such as one of 400 digits.
  if (in.fail()) Fail(pos, "número fora do intervalo");
  return value;
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : s_(text) {}

  std::vector<Token> Run() {
    std::vector<Token> out;
    for (;;) {
      while (i_ < s_.size() && IsBlank(static_cast<unsigned char>(s_[i_]))) ++i_;
      Token t;
      t.pos = i_;
      // The token is still in its default state here, which is the End token the parser relies on.
      if (i_ == s_.size()) {
        out.push_back(std::move(t));
        return out;
      }
      Next(t);
      out.push_back(std::move(t));
    }
  }

 private:
  void Next(Token& t) {
    const unsigned char c = s_[i_];
    if (IsNameStart(c)) return Word(t);
    // A minus sign always starts a number, as there is no subtraction: A-5 gives the name A and
    // the number -5, which the parser then rejects.
    if (IsDigit(c) || c == '-') return Number(t);
    switch (c) {
      case '\'': return Quoted(t);
      case '[': return Bracketed(t);
      case '(': ++i_; t.kind = TokenKind::LParen; return;
      case ')': ++i_; t.kind = TokenKind::RParen; return;
      case '=': ++i_; return Op(t, CompareOp::Eq);
      case '<':
        ++i_;
        // The two-character operators are tried first; otherwise <= would come out as < followed
        // by =.
        if (Take('>')) return Op(t, CompareOp::Ne);
        if (Take('=')) return Op(t, CompareOp::Le);
        return Op(t, CompareOp::Lt);
      case '>':
        ++i_;
        return Op(t, Take('=') ? CompareOp::Ge : CompareOp::Gt);
      case '!':
        // != is accepted as another spelling of <>, while a lone ! falls through to the error.
        if (i_ + 1 < s_.size() && s_[i_ + 1] == '=') {
          i_ += 2;
          return Op(t, CompareOp::Ne);
        }
        break;
      default: break;
    }
    // Only printable ASCII is quoted in the message; control bytes get the plain text below.
    if (c > 0x20 && c < 0x7f) Fail(t.pos, std::string("caractere inesperado '") + char(c) + "'");
    Fail(t.pos, "caractere inesperado");
  }

  bool Take(char c) {
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }

  static void Op(Token& t, CompareOp op) {
    t.kind = TokenKind::Compare;
    t.op = op;
  }

  void Word(Token& t) {
    const std::size_t start = i_;
    while (i_ < s_.size() && IsNameChar(static_cast<unsigned char>(s_[i_]))) ++i_;
    const std::string_view word = s_.substr(start, i_ - start);
    t.kind = KeywordOrName(word);
    // Keywords leave text empty, since their kind says it all.
    if (t.kind == TokenKind::Name) t.text = word;
  }

  // The content is taken as it stands, blanks included and without a keyword check, so [NOT] names
  // a field. A name holding ] can't be written, because the first one closes it.
  void Bracketed(Token& t) {
    const std::size_t close = s_.find(']', i_ + 1);
    if (close == std::string_view::npos) Fail(t.pos, "nome entre colchetes sem ']'");
    if (close == i_ + 1) Fail(t.pos, "nome de campo vazio entre colchetes");
    t.kind = TokenKind::Name;
    t.text = s_.substr(i_ + 1, close - i_ - 1);
    i_ = close + 1;
  }

  // Ends at the closing quote, so a keyword may follow with no blank: 'S'OR.
  void Quoted(Token& t) {
    t.kind = TokenKind::String;
    // A doubled quote stands for one: 'a''b' gives a'b. An empty pair is a valid empty text.
    for (std::size_t j = i_ + 1; j < s_.size(); ++j) {
      if (s_[j] != '\'') {
        t.text += s_[j];
      } else if (j + 1 < s_.size() && s_[j + 1] == '\'') {
        t.text += '\'';
        ++j;
      } else {
        i_ = j + 1;
        return;
      }
    }
    Fail(t.pos, "texto sem aspa de fechamento");
  }

  // Needs digits before the point and, if there is a point, after it: both .5 and 5. are refused.
  // Exponents aren't known, so 1e5 splits into the number 1 and the name e5.
  void Number(Token& t) {
    const std::size_t start = i_;
    if (s_[i_] == '-') ++i_;
    const std::size_t intStart = i_;
    while (i_ < s_.size() && IsDigit(static_cast<unsigned char>(s_[i_]))) ++i_;
    if (i_ == intStart) Fail(start, "número inválido");
    if (i_ < s_.size() && s_[i_] == '.') {
      const std::size_t fracStart = ++i_;
      while (i_ < s_.size() && IsDigit(static_cast<unsigned char>(s_[i_]))) ++i_;
      if (i_ == fracStart) Fail(start, "número inválido");
    }
    t.kind = TokenKind::Number;
    t.number = ToDouble(s_.substr(start, i_ - start), start);
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    // Folded by hand, independent of the locale; accented letters therefore match only in the same
    // case.
    if (x >= 'a' && x <= 'z') x -= 'a' - 'A';
    if (y >= 'a' && y <= 'z') y -= 'a' - 'A';
    if (x != y) return false;
  }
  return true;
}

std::vector<Token> Tokenize(std::string_view text) { return Lexer(text).Run(); }

}  // namespace plat::filter::detail
