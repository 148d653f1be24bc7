#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/latin1.h"
#include "platform/line_reader.h"

using namespace plat;

namespace {

std::filesystem::path WriteTemp(const std::string& bytes) {
  static int n = 0;
  // The process id keeps parallel runs apart, and the counter keeps files of one run apart.
  auto p = std::filesystem::temp_directory_path() / ("cnab_lr_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

struct ReadResult {
  std::vector<std::string> lines;
  std::uint64_t bytes = 0;
};

ReadResult ReadAll(const std::filesystem::path& p, std::size_t block) {
  LineReader r(p, block);
  ReadResult out;
  std::string_view line;
  std::uint64_t sum = 0;
  while (r.Next(line)) {
    // The view is copied before the next call to Next, so the result does not depend on how long
    // the view stays valid.
    out.lines.emplace_back(line);
    sum += r.LastLineBytes();
  }
  // LastLineBytes has to include the line ending for this to hold: "abc\r\n" gives a line of 3
  // characters but counts 5 bytes.
  EXPECT_EQ(sum, r.BytesRead());
  out.bytes = r.BytesRead();
  return out;
}

}  // namespace

// Every case is read with block sizes that put block boundaries everywhere, CR LF split
// across two blocks included.
TEST(LineReader, SplitsLinesAtEveryEndingWhateverTheBlockSize) {
  struct Case { std::string bytes; std::vector<std::string> lines; };
  std::vector<Case> cases = {
      {"", {}},
      {"abc", {"abc"}},
      {"abc\n", {"abc"}},
      {"abc\r\n", {"abc"}},
      {"abc\r", {"abc"}},
      {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
      {"\n\n", {"", ""}},
      {"\r\r\n\n", {"", "", ""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {std::string(50, 'x') + "\r\n" + std::string(7, 'y'), {std::string(50, 'x'), std::string(7, 'y')}},
  };
  // Lines of every length up to past two steps of the line-end search, each ending of its
  // own: an ending at every offset of a step.
  Case lengths;
  const char* const endings[] = {"\r\n", "\n", "\r"};
  for (std::size_t n = 0; n <= 70; ++n) {
    lengths.lines.push_back(std::string(n, static_cast<char>('a' + n % 26)));
    lengths.bytes += lengths.lines.back() + endings[n % 3];
  }
  cases.push_back(lengths);
  for (const auto& c : cases) {
    auto path = WriteTemp(c.bytes);
    for (std::size_t block : {2u, 3u, 4u, 5u, 7u, 64u, 1u << 20}) {
      auto got = ReadAll(path, block);
      EXPECT_EQ(got.lines, c.lines) << "block " << block << " case " << c.bytes.substr(0, 12);
      EXPECT_EQ(got.bytes, c.bytes.size());
    }
    std::filesystem::remove(path);
  }
}

TEST(LineReader, MissingFileAndDirectoryAreClearErrors) {
  EXPECT_THROW(LineReader("/nonexistent/dir/file.txt"), FileError);
  try {
    // The constructor itself must throw, before any call to Next.
    LineReader r(std::filesystem::temp_directory_path());
    FAIL();
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("diretório"), std::string::npos);
  }
}

TEST(Latin1, DecodesEveryByteAndBack) {
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  std::string utf8 = Latin1ToUtf8(all);
  EXPECT_EQ(Latin1ToUtf8("S\xC3O JO\xC3O"), "SÃO JOÃO");
  EXPECT_EQ(Utf8ToLatin1(utf8), all);
  // 0x80-0x9F are CP1252's letters, as Windows writes them, and go back to their bytes.
  EXPECT_EQ(Latin1ToUtf8("\x93PAGO\x94 \x80 \x8A\x9E"), "“PAGO” € Šž");
  EXPECT_EQ(Utf8ToLatin1("“PAGO” € Šž"), "\x93PAGO\x94 \x80 \x8A\x9E");
  // A character with no byte in the code page becomes a single '?', however many UTF-8 bytes it
  // had.
  EXPECT_EQ(Utf8ToLatin1("Ω€"), "?\x80");
  // An accented letter at every place of the eight-byte steps over plain text.
  for (std::size_t at = 0; at < 19; ++at) {
    std::string in(19, 'a'), expected(19, 'a');
    in[at] = '\xC7';
    expected.replace(at, 1, "Ç");
    EXPECT_EQ(Latin1ToUtf8(in), expected) << at;
  }
}
