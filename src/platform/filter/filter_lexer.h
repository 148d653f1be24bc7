#pragma once
// Tokens of filter texts.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat::filter::detail {

enum class TokenKind { End, Name, String, Number, Not, And, Or, Is, Null, LParen, RParen, Compare };

enum class CompareOp : unsigned char { Eq, Ne, Lt, Le, Gt, Ge };

struct Token {
  TokenKind kind = TokenKind::End;
  std::size_t pos = 0;   // byte offset of the token's first character
  std::string text;      // Name: the field name; String: the value, quotes undone
  double number = 0;     // Number
  CompareOp op = CompareOp::Eq;  // Compare
};

// ASCII letters compared without case; other bytes exactly (keywords, field names).
bool EqualsNoCase(std::string_view a, std::string_view b);

// The tokens of text, always ending with an End token at text.size().
// FilterError for a character or literal that cannot start or finish a token.
std::vector<Token> Tokenize(std::string_view text);

}  // namespace plat::filter::detail
