#pragma once
// Which reader fits a file: each reader of the catalogue is tested against the record
// structure of the file's raw bytes (record length, record type of the header, bank code,
// file kind), in that order, up to the first test that fails. What is told to the
// operator is worded by the caller from the tests' results.
#include <filesystem>
#include <string>
#include <vector>

#include "layouts/catalogue/catalogue.h"
#include "layouts/detect/file_sample.h"
#include "layouts/detect/reader_shapes.h"

namespace layouts::detect {

enum class Verdict {
  Return,      // one reader or more fit
  Remittance,  // the company's own outgoing file for the readers named
  NoReader,    // no reader fits: the readers' results say which test failed
  Empty,       // no record at all
  Binary,      // not a text file
};

enum class Test { RecordLength, RecordType, BankCode, FileKind };

enum class Outcome {
  Passed,      // the file holds what the reader reads there
  Cut,         // record length: shorter lines, trailing blanks cut as some banks send them
  Late,        // record type: the header is not the first record, as the reader tells too
  Failed,
  Remittance,  // file kind: the remittance's
};

struct TestResult {
  Test test;
  Outcome outcome;
  int position = 0;       // where the file was read (1-based); 0 for the record length
  long long line = 0;     // the line read (the header's), 0 for the record length
  std::string expected;   // what the reader reads there ("240", "0", "341 399", "2")
  std::string found;      // what the file holds there
  int valid = 0, records = 0;  // record type: records of a valid type, of all sampled
};

struct ReaderResult {
  const CatalogueEntry* reader = nullptr;
  long long headerLine = 0;       // the header the tests read (0: none found)
  std::string header;
  std::vector<TestResult> tests;  // in order, up to the first that did not pass
  bool fits = false;              // every test passed
  bool remittance = false;        // every test passed but the file kind, the remittance's
  int strength = 0;               // tests that named it positively: full length, bank, file kind
};

// What a CNAB file's header says of itself, read where the frames keep it.
struct HeaderFacts {
  std::string bankAt1To3, bankAt77To79;
  std::string fileType143, fileKind2;
  std::string layoutVersion;       // CNAB 240 file header 164-166
  std::string serviceType;         // first CNAB 240 batch header 10-11
  std::string batchLayoutVersion;  // its 14-16
};

struct Detection {
  Verdict verdict = Verdict::NoReader;
  FileSample sample;
  HeaderFacts facts;
  std::vector<ReaderResult> results;      // every built reader, in catalogue order
  std::vector<const ReaderResult*> named;  // the fitting ones (or the remittance's)
  // The readers that came nearest when none fits: those with the most tests passed.
  std::vector<const ReaderResult*> Nearest() const;
  bool Names(const CatalogueEntry& reader) const;

  Detection() = default;
  Detection(const Detection&) = delete;  // `named` points into `results`
  Detection& operator=(const Detection&) = delete;
  Detection(Detection&&) = default;
  Detection& operator=(Detection&&) = default;
};

Detection DetectSample(FileSample sample);
// Raises plat::FileError when the file cannot be read.
Detection Detect(const std::filesystem::path& file);

}  // namespace layouts::detect
