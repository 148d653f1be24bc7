/*
 * Examines one file with the layout detector and reports which reader takes it, as text or JSON.
 * RunDetect turns down an unusable file first, then hands a single Detection to either
 * DetectionJson or PrintText, so both formats rest on the same findings. The exit code depends on
 * the verdict and not on the format.
 */
#include "cli/detect_command.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include <nlohmann/json.hpp>

#include "cli/read_command.h"
#include "cli/user_errors.h"
#include "layouts/detect/detect.h"
#include "layouts/detect/detect_text.h"
#include "platform/latin1.h"
#include "platform/line_reader.h"

namespace cli {

namespace {

using namespace layouts::detect;
// In the order a person reads it: the verdict before the details.
using json = nlohmann::ordered_json;

// These names are the JSON's vocabulary, kept apart from the Portuguese messages so that scripts
// can compare them. There is no default case, which lets a compiler warn when a new verdict has no
// name.
const char* VerdictName(Verdict v) {
  switch (v) {
    case Verdict::Return: return "return";
    case Verdict::Remittance: return "remittance";
    case Verdict::NoReader: return "none";
    case Verdict::Empty: return "empty";
    case Verdict::Binary: return "binary";
  }
  return "";
}

const char* TestId(Test t) {
  switch (t) {
    case Test::RecordLength: return "record_length";
    case Test::RecordType: return "record_type";
    case Test::BankCode: return "bank_code";
    case Test::FileKind: return "file_kind";
  }
  return "";
}

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Passed: return "passed";
    case Outcome::Cut: return "cut";
    case Outcome::Late: return "late";
    case Outcome::Failed: return "failed";
    case Outcome::Remittance: return "remittance";
  }
  return "";
}

// Bytes quoted from the file are converted before they enter the JSON, because nlohmann's dump
// throws on invalid UTF-8; a lone Latin-1 0xE3 would be such a byte.
std::string Text(const std::string& latin1) { return plat::Latin1ToUtf8(latin1); }

json ReaderJson(const ReaderResult& r, const Detection& d) {
  json tests = json::array();
  for (const TestResult& t : r.tests)
    tests.push_back({{"test", TestId(t.test)},
                     {"result", OutcomeName(t.outcome)},
                     {"position", t.position},
                     {"line", t.line},
                     {"expected", t.expected},
                     {"found", Text(t.found)},
                     {"text", TestText(t)}});
  // ShapeOf may answer null, in which case the layout is reported as an empty text.
  const Shape* shape = ShapeOf(*r.reader);
  return {{"reader", r.reader->procedure}, {"unit", r.reader->unit},
          {"layout", shape ? std::string(shape->layoutName) : ""},
          {"fits", r.fits},          {"remittance", r.remittance},
          {"description", ReaderText(r, d)}, {"tests", tests}};
}

json DetectionJson(const std::string& file, const Detection& d) {
  const FileSample& s = d.sample;
  // Readers that were named also appear among all the results, so a consumer can take the verdict
  // from "readers" and look into failed tests under "all_readers".
  json named = json::array(), all = json::array();
  for (const ReaderResult* r : d.named) named.push_back(ReaderJson(*r, d));
  for (const ReaderResult& r : d.results) all.push_back(ReaderJson(r, d));
  const HeaderFacts& f = d.facts;
  return {{"file", file},
          {"verdict", VerdictName(d.verdict)},
          {"message", VerdictText(d)},
          {"readers", named},
          {"bank_codes", NamedBankCodes(d)},
          {"record",
           {{"length", s.longest},
            {"shortest", s.shortest},
            {"lines", s.lines},
            {"blank_lines", s.blankLines},
            {"header_line", s.headerLine},
            {"byte_order_mark", s.byteOrderMark},
            {"utf8", s.utf8}}},
          {"header",
           {{"bank_1_3", Text(f.bankAt1To3)},
            {"bank_77_79", Text(f.bankAt77To79)},
            {"file_type_143", Text(f.fileType143)},
            {"file_kind_2", Text(f.fileKind2)},
            {"layout_version", Text(f.layoutVersion)},
            {"service_type", Text(f.serviceType)},
            {"batch_layout_version", Text(f.batchLayoutVersion)}}},
          {"all_readers", all}};
}

void PrintText(std::ostream& out, const std::string& file, const Detection& d) {
  const plat::TMessages& m = DetectMessages();
  const FileSample& s = d.sample;
  out << m.Msg("DET_ROTULO_ARQUIVO") << " " << file << "\n" << VerdictText(d) << "\n";
  // An empty or binary file has no records worth describing, so the report ends after the verdict.
  if (d.verdict == Verdict::Empty || d.verdict == Verdict::Binary) return;
  out << Fill(m.Msg("DET_ROTULO_REGISTROS"),
              {std::to_string(s.longest), std::to_string(s.lines), std::to_string(s.blankLines)})
      << "\n";
  // The header as the frames of the readers named (or nearest) read it.
  bool c240 = false, fixed = false;
  // With no reader named, the nearest ones choose how the header is shown. If they include one of
  // the 240 frame and one of another frame whose shape has a bank code, both header lines are
  // printed.
  for (const ReaderResult* r : d.named.empty() ? d.Nearest() : d.named) {
    const Shape* shape = ShapeOf(*r->reader);
    if (r->reader->frame == layouts::Frame::Cnab240) c240 = true;
    else if (shape && shape->bankCode.length > 0) fixed = true;  // Pag-For's header names no bank
  }
  const HeaderFacts& f = d.facts;
  if (c240)
    out << Fill(m.Msg("DET_ROTULO_HEADER240"), {Text(f.bankAt1To3), Text(f.fileType143), Text(f.layoutVersion),
                                                Text(f.serviceType), Text(f.batchLayoutVersion)})
        << "\n";
  if (fixed) out << Fill(m.Msg("DET_ROTULO_HEADER400"), {Text(f.bankAt77To79), Text(f.fileKind2)}) << "\n";
  // The reasons are listed for named readers only; a file without one ends at the header lines.
  if (d.named.empty()) return;
  out << m.Msg("DET_ROTULO_PORQUE") << "\n";
  for (const ReaderResult* r : d.named) {
    std::string tests;
    // The separator goes before each text except the first, so two tests read "a; b" with nothing
    // trailing.
    for (const TestResult& t : r->tests) tests += (tests.empty() ? "" : "; ") + TestText(t);
    out << "  " << r->reader->procedure << ": " << tests << "\n";
  }
}

}  // namespace

// The parser keeps references to the fields of o and fills them while parsing, so o must outlive
// that parse.
CLI::App* AddDetectCommand(CLI::App& app, DetectOptions& o) {
  auto* cmd = app.add_subcommand("detect", "Diz qual leitor lê o arquivo e por quê (ou qual teste falhou)");
  cmd->add_option("FILE", o.file, "Arquivo a examinar")->required();
  // Other formats are rejected during parsing, which is why RunDetect can treat whatever is not
  // "json" as text.
  cmd->add_option("--format", o.format, "text ou json")->check(CLI::IsMember({"text", "json"}))->capture_default_str();
  cmd->footer("Códigos de saída: 0 um leitor lê o arquivo como retorno; 2 uso incorreto; 4 nenhum leitor o lê\n"
              "(remessa, arquivo vazio, de texto ou binário que não é CNAB) ou o arquivo não pode ser lido.");
  return cmd;
}

// The full report is printed even when no reader takes the file. A remittance, for example, gets
// its explanation on stdout and still ends with kFileUnusable, so a script can rely on the exit
// code alone.
int RunDetect(const DetectOptions& o) {
  if (const std::string problem = FileProblem(o.file); !problem.empty()) {
    std::cerr << problem << "\n";
    return kFileUnusable;
  }
  Detection d;
  try {
    // Reading can still fail after the check above has passed. Only FileError is turned into an
    // exit code here; other exceptions go on to the caller.
    d = Detect(o.file);
  } catch (const plat::FileError& e) {
    std::cerr << e.what() << "\n";
    return kFileUnusable;
  }
  if (o.format == "json") std::cout << DetectionJson(o.file, d).dump(2) << "\n";
  else PrintText(std::cout, o.file, d);
  return d.verdict == Verdict::Return ? kOk : kFileUnusable;
}

}  // namespace cli
