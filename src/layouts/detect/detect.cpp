#include "layouts/detect/detect.h"

#include <algorithm>

#include "layouts/cnab240/cnab240_layout.h"
#include "platform/text.h"

namespace layouts::detect {

namespace {

namespace c240 = cnab240::layout;

std::string Field(std::string_view record, Pos pos) { return std::string(Raw(record, pos)); }

std::string CodesOf(const CatalogueEntry& reader) { return std::string(reader.bankCodes); }

// The first record whose type at `position` is a header's; the first record when none is.
std::size_t HeaderIndex(const FileSample& s, int position) {
  for (std::size_t i = 0; i < s.records.size(); ++i)
    if (Raw(s.records[i], {position, 1}) == "0") return i;
  return s.records.size();
}

HeaderFacts FactsOf(const FileSample& s) {
  HeaderFacts f;
  const auto header = [&](int position) -> const std::string& {
    const std::size_t i = HeaderIndex(s, position);
    return i < s.records.size() ? s.records[i] : s.header;
  };
  const std::string& h240 = header(c240::kRecordType.start);
  const std::string& h400 = header(1);
  f.bankAt1To3 = Field(h240, PosOf(c240::kFileHeader, "BANCO"));
  f.fileType143 = Field(h240, PosOf(c240::kFileHeader, "TPARQUIVO"));
  f.layoutVersion = Field(h240, PosOf(c240::kFileHeader, "VERSAO"));
  f.bankAt77To79 = Field(h400, {77, 3});
  f.fileKind2 = Field(h400, {2, 1});
  for (const std::string& r : s.records)
    if (Raw(r, c240::kRecordType) == "1") {
      f.serviceType = Field(r, PosOf(c240::kBatchHeader, "SERVICO"));
      f.batchLayoutVersion = Field(r, PosOf(c240::kBatchHeader, "VERSAO"));
      break;
    }
  return f;
}

// Whether the file is a full record of another reader's width: then its shorter lines are
// that layout's, not this one's with trailing blanks cut.
bool IsOtherWidth(std::size_t length, const Shape& shape) {
  for (const CatalogueEntry& reader : Catalogue())
    if (const Shape* other = ShapeOf(reader); other && other != &shape && other->width == static_cast<int>(length))
      return true;
  return false;
}

// The tests of one reader, each run only when those before it passed.
ReaderResult Try(const CatalogueEntry& reader, const Shape& shape, const FileSample& s) {
  ReaderResult r;
  r.reader = &reader;
  const auto add = [&](TestResult t) {
    const bool passed = t.outcome != Outcome::Failed;
    r.tests.push_back(std::move(t));
    return passed;
  };
  const auto width = static_cast<std::size_t>(shape.width);
  // Lines padded with blanks past the width hold a full record all the same.
  Outcome length = s.longest == width || (s.longest > width && s.longestText <= width) ? Outcome::Passed
                   : s.longest < width                                              ? Outcome::Cut
                                                                                    : Outcome::Failed;
  if (length == Outcome::Cut && IsOtherWidth(s.longest, shape)) length = Outcome::Failed;
  if (!add({Test::RecordLength, length, 0, 0, std::to_string(width), std::to_string(s.longest)})) return r;
  r.strength += length == Outcome::Passed;

  // The readers accept a header on a later line (they tell its absence at line 1), and
  // a stray line of another type: most records must still be of the frame's types.
  const Pos type{shape.recordTypePosition, 1};
  TestResult t{Test::RecordType, Outcome::Passed, type.start, 0, "0", {}};
  for (const std::string& record : s.records) {
    const std::string_view v = Raw(record, type);
    t.valid += v.size() == 1 && shape.validTypes.find(v[0]) != std::string_view::npos;
  }
  t.records = static_cast<int>(s.records.size());
  const std::size_t h = HeaderIndex(s, type.start);
  if (h < s.records.size()) {
    r.headerLine = s.recordLines[h];
    r.header = s.records[h];
  }
  t.line = h < s.records.size() ? r.headerLine : s.recordLines.front();
  t.found = Field(h < s.records.size() ? r.header : s.records.front(), type);
  if (h == s.records.size()) {
    t.outcome = Outcome::Failed;
  } else if (t.valid * 2 < t.records) {
    t.outcome = Outcome::Failed;
    t.expected = shape.validTypes;  // what the records lack
  }
  else if (h != 0) t.outcome = Outcome::Late;
  if (!add(std::move(t))) return r;

  if (shape.bankCode.length > 0) {
    const std::string bank = Field(r.header, shape.bankCode);
    if (!add({Test::BankCode, reader.ReadsBank(bank) ? Outcome::Passed : Outcome::Failed, shape.bankCode.start,
              r.headerLine, CodesOf(reader), bank}))
      return r;
    ++r.strength;
  }
  if (shape.fileKind.length > 0) {
    const std::string kind = Field(r.header, shape.fileKind);
    const Outcome o = kind == shape.returnKind                                        ? Outcome::Passed
                      : !shape.remittanceKind.empty() && kind == shape.remittanceKind ? Outcome::Remittance
                                                                                      : Outcome::Failed;
    if (!add({Test::FileKind, o, shape.fileKind.start, r.headerLine, std::string(shape.returnKind), kind})) return r;
    if (o == Outcome::Remittance) {
      r.remittance = true;
      return r;
    }
    ++r.strength;
  }
  r.fits = true;
  return r;
}

// The strongest of the results that pass `keep`: a reader that only fails to be ruled out
// gives way to one the file names, and is never named alone (a file of a few short lines
// starting with "0" is no Pag-For return).
std::vector<const ReaderResult*> Strongest(const std::vector<ReaderResult>& results, bool ReaderResult::*keep) {
  int best = 0;
  for (const ReaderResult& r : results)
    if (r.*keep) best = std::max(best, r.strength);
  std::vector<const ReaderResult*> out;
  for (const ReaderResult& r : results)
    if (r.*keep && r.strength == best && best > 0) out.push_back(&r);
  return out;
}

}  // namespace

std::vector<const ReaderResult*> Detection::Nearest() const {
  std::size_t most = 0;
  for (const ReaderResult& r : results) most = std::max(most, r.tests.size());
  std::vector<const ReaderResult*> out;
  for (const ReaderResult& r : results)
    if (r.tests.size() == most) out.push_back(&r);
  return out;
}

bool Detection::Names(const CatalogueEntry& reader) const {
  return std::any_of(named.begin(), named.end(), [&](const ReaderResult* r) { return r->reader == &reader; });
}

Detection DetectSample(FileSample sample) {
  Detection d;
  d.sample = std::move(sample);
  const FileSample& s = d.sample;
  if (s.records.empty()) {
    d.verdict = Verdict::Empty;
    return d;
  }
  if (s.binary) {
    d.verdict = Verdict::Binary;
    return d;
  }
  d.facts = FactsOf(s);
  for (const CatalogueEntry& reader : Catalogue())
    if (const Shape* shape = ShapeOf(reader)) d.results.push_back(Try(reader, *shape, s));

  d.named = Strongest(d.results, &ReaderResult::fits);
  if (!d.named.empty()) {
    d.verdict = Verdict::Return;
    return d;
  }
  d.named = Strongest(d.results, &ReaderResult::remittance);
  d.verdict = d.named.empty() ? Verdict::NoReader : Verdict::Remittance;
  return d;
}

Detection Detect(const std::filesystem::path& file) { return DetectSample(SampleFile(file)); }

}  // namespace layouts::detect
