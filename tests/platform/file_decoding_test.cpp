#include "platform/file_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* name;
  std::vector<std::string> lines;  // as in the file
  std::vector<std::string> read;   // as the readers get them
  bool notice;
};

// The first line with a byte above 0x7F decides the file's encoding, and the decision holds:
// a Latin-1 file is never decoded because a later line happens to look like UTF-8.
const Case kCases[] = {
    {"ascii", {"0ABC", "1 123"}, {"0ABC", "1 123"}, false},
    {"latin1 stays", {"0A", "1\xC7\xC3O", "1\xC3\x87"}, {"0A", "1\xC7\xC3O", "1\xC3\x87"}, false},
    {"utf8 decoded", {"0A", "1\xC3\x87\xC3\x83O x", "1S\xC3\xA3o"}, {"0A", "1\xC7\xC3O x", "1S\xE3o"}, true},
    {"cp1252 letters back to their bytes", {"1\xE2\x80\x9C" "A\xE2\x80\x9D \xE2\x82\xAC"}, {"1\x93" "A\x94 \x80"}, true},
    {"outside cp1252 one '?'", {"1\xC3\xA1\xCE\xA9\xF0\x9F\x98\x80!"}, {"1\xE1?" "?!"}, true},
    {"a stray byte in a utf8 file kept", {"1\xC3\xA1", "1\xE1X"}, {"1\xE1", "1\xE1X"}, true},
    {"overlong is not utf8", {"1\xC0\x80\xC3\xA1"}, {"1\xC0\x80\xC3\xA1"}, false},
    {"bom dropped, ascii after it", {"\xEF\xBB\xBF" "0A", "1B"}, {"0A", "1B"}, false},
    {"bom says utf8", {"\xEF\xBB\xBF" "0A", "1\xC3\x87"}, {"0A", "1\xC7"}, true},
};

TEST(FileDecoding, LinesAsTheReadersGetThem) {
  for (const Case& c : kCases) {
    plat::FileDecoding decoding;
    std::vector<std::string> read;
    for (std::size_t i = 0; i < c.lines.size(); ++i) read.emplace_back(decoding.Line(c.lines[i], i == 0));
    EXPECT_EQ(read, c.read) << c.name;
    EXPECT_EQ(decoding.DecodedUtf8(), c.notice) << c.name;
  }
}

TEST(FileDecoding, FindsAHighByteAtAnyPlaceOfALine) {
  for (std::size_t size : {1u, 7u, 8u, 9u, 17u, 500u})
    for (std::size_t at = 0; at < size; ++at) {
      std::string line(size, 'A');
      EXPECT_FALSE(plat::HasHighByte(line));
      line[at] = '\x80';
      EXPECT_TRUE(plat::HasHighByte(line)) << size << " " << at;
    }
}

}  // namespace
