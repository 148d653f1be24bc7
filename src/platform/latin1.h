#pragma once
// Return files are Latin-1 with CP1252's letters in 0x80-0x9F (what Windows writes as
// "ANSI"); everything in memory is UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

std::string Latin1ToUtf8(std::string_view latin1);
void AppendLatin1AsUtf8(std::string& out, std::string_view latin1);
// The text as UTF-8 without a copy when it is ASCII (nearly every field of a bank file);
// otherwise converted into `scratch`. Valid while both live unchanged.
std::string_view Latin1AsUtf8(std::string_view latin1, std::string& scratch);
// Characters outside CP1252 become '?': the files we write must stay readable by banks.
std::string Utf8ToLatin1(std::string_view utf8);
// The CP1252 byte of a letter it places in 0x80-0x9F ("€" is 0x80); none for others.
std::optional<char> Cp1252ByteOf(char32_t codePoint);

}  // namespace plat
