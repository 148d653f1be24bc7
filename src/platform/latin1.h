#pragma once
// Return files are Latin-1; everything in memory is UTF-8.
#include <string>
#include <string_view>

namespace plat {

std::string Latin1ToUtf8(std::string_view latin1);
void AppendLatin1AsUtf8(std::string& out, std::string_view latin1);
// Characters outside Latin-1 become '?': the files we write must stay readable by banks.
std::string Utf8ToLatin1(std::string_view utf8);

}  // namespace plat
