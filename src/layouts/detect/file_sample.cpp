#include "layouts/detect/file_sample.h"

#include <algorithm>

#include "platform/latin1.h"
#include "platform/line_reader.h"
#include "platform/text.h"

namespace layouts::detect {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kEndOfFile = '\x1A';

// Well-formed UTF-8 holding at least one multi-byte character: Latin-1 text with accents
// almost never is.
bool IsMultiByteUtf8(std::string_view s) {
  bool multi = false;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    multi = multi || n > 1;
    i += n;
  }
  return multi;
}

bool IsControl(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return c < 0x20 && c != '\t' && c != kEndOfFile;
}

}  // namespace

FileSample SampleFile(const std::filesystem::path& path, long long maxLines) {
  FileSample s;
  plat::LineReader reader(path);
  s.bytes = reader.FileSize();
  std::vector<std::string> raw;
  std::string_view line;
  std::size_t controls = 0, sampled = 0;
  bool ended = false;
  while (s.lines < maxLines && !(ended = !reader.Next(line))) {
    std::string text(line);
    if (s.lines == 0 && text.starts_with(kByteOrderMark)) {
      s.byteOrderMark = true;
      text.erase(0, kByteOrderMark.size());
    }
    ++s.lines;
    sampled += text.size();
    controls += static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsControl));
    raw.push_back(std::move(text));
  }
  // A DOS end-of-file mark after the last record is no record.
  if (ended && !raw.empty() && raw.back().ends_with(kEndOfFile)) {
    while (raw.back().ends_with(kEndOfFile)) raw.back().pop_back();
    if (raw.back().empty()) {  // the mark alone on the last line
      raw.pop_back();
      --s.lines;
    }
  }
  // A stray NUL is the bank's; a file one byte in a hundred of which is a control is none.
  s.binary = controls * 100 > sampled;

  std::string all;
  for (const std::string& r : raw) all += r;
  s.utf8 = IsMultiByteUtf8(all);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (plat::EmptyString(raw[i])) {
      ++s.blankLines;
      continue;
    }
    std::string record = s.utf8 ? plat::Utf8ToLatin1(raw[i]) : raw[i];
    s.longest = std::max(s.longest, record.size());
    s.longestText = std::max(s.longestText, record.find_last_not_of(' ') + 1);
    s.shortest = s.records.empty() ? record.size() : std::min(s.shortest, record.size());
    if (s.headerLine == 0) {
      s.headerLine = static_cast<long long>(i) + 1;
      s.header = record;
    }
    s.records.push_back(std::move(record));
    s.recordLines.push_back(static_cast<long long>(i) + 1);
  }
  return s;
}

}  // namespace layouts::detect
