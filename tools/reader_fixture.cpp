// reader-fixture: a reader's test case from two files. CASE.lines describes the return file
// record by record on the reader's layout; CASE.expected.json what the working set must
// hold after `cnab-retorno read`, only in the columns that matter to the case.
//   reader-fixture CASE.lines CASE.expected.json CNAB-RETORNO WORK-DIR
//
// CASE.lines, one line of the file a line ("#" starts a comment):
//   reader Retorno_Bradesco             the reader whose layout names the fields
//   args --cnab-code 237                the arguments of `read` after the file
//   detail VRPAGO=000000000012345 ...   a record by its layout name; FIELD="with blanks"
//   raw 2XYZ   |   blank   |   cut FIELD   (the last record ends before FIELD)
//   endings LF|CR|CRLF (default CRLF)   trim (trailing blanks cut, as some banks' software
//   does)   pad N (N blanks added to every line)   noeol (no line end after the last line)
//   bom (a UTF-8 byte order mark first)   eof1a (a 0x1A after the last line, as DOS wrote)
//   utf8 (every line written in UTF-8, CP1252 bytes as their letters)
//   detect VERDICT [READER ...]   what `detect` must say of the file, when it is not that
//   the case's reader reads it as a return of its --cnab-code
// `reader-fixture --write CASE.lines FILE` only writes the file and prints what `detect`
// must say: "exact VERDICT READER..." or "return READER CNAB-CODE".
// Values may hold \xNN for any byte. Expected JSON: "payables" (the rows with BOLETO, in
// order, each compared on the keys given), "errors" (all of them, on the keys given) and
// any other key of `read`'s output compared whole.
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/latin1.h"
#include "tools/fixture_layouts.h"
#include "tools/record_writer.h"

namespace {

using nlohmann::json;

std::string Unescape(const std::string& v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 3 < v.size() && v[i + 1] == 'x') {
      out += static_cast<char>(std::stoi(v.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += v[i];
    }
  }
  return out;
}

// Words of a line; FIELD="a b" is one word without its quotes.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string w;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    else if (c == ' ' && !quoted) {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else w += c;
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

struct Case {
  std::string file;
  std::vector<std::string> args;
  std::string reader;
  std::vector<std::string> detect;
  std::string ending = "\r\n";
  bool trim = false, finalEnding = true, bom = false, eof1a = false, utf8 = false;
  std::size_t pad = 0;
};

Case WriteReturnFile(const std::string& spec, const std::string& out) {
  std::ifstream in(spec);
  if (!in) throw std::runtime_error("não abre " + spec);
  const tools::ReaderLayouts* layouts = nullptr;
  Case c{out, {}};
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> w = Words(line);
    const std::string& kind = w[0];
    if (kind == "reader") {
      c.reader = w.at(1);
      layouts = tools::LayoutsOf(w.at(1));
      if (!layouts) throw std::runtime_error("leitor sem leiaute de fixture: " + w.at(1));
    } else if (kind == "args") {
      c.args.assign(w.begin() + 1, w.end());
    } else if (kind == "detect") {
      c.detect.assign(w.begin() + 1, w.end());
    } else if (kind == "endings") {
      const std::string& e = w.at(1);
      c.ending = e == "LF" ? "\n" : e == "CR" ? "\r" : "\r\n";
    } else if (kind == "trim") {
      c.trim = true;
    } else if (kind == "noeol") {
      c.finalEnding = false;
    } else if (kind == "pad") {
      c.pad = std::stoul(w.at(1));
    } else if (kind == "bom") {
      c.bom = true;
    } else if (kind == "eof1a") {
      c.eof1a = true;
    } else if (kind == "utf8") {
      c.utf8 = true;
    } else if (kind == "raw") {
      lines.push_back(Unescape(line.substr(4)));
    } else if (kind == "blank") {
      lines.emplace_back();
    } else if (kind == "cut") {
      if (lines.empty() || !layouts) throw std::runtime_error("cut sem registro");
      // Cut at the field's start, as a short line of the bank would end.
      for (const auto& r : layouts->records)
        for (const auto& f : r.layout)
          if (f.name == w.at(1)) lines.back().resize(std::min(lines.back().size(), std::size_t(f.pos.start - 1)));
    } else {
      if (!layouts) throw std::runtime_error("registro antes de 'reader'");
      const tools::NamedRecord* record = nullptr;
      for (const auto& r : layouts->records)
        if (r.name == kind) record = &r;
      if (!record) throw std::runtime_error("registro desconhecido: " + kind);
      tools::RecordWriter writer(record->layout, layouts->width);
      for (std::size_t i = 1; i < w.size(); ++i) {
        const auto eq = w[i].find('=');
        writer.Set(w[i].substr(0, eq), Unescape(w[i].substr(eq + 1)));
      }
      lines.push_back(writer.str());
    }
  }
  std::ofstream file(out, std::ios::binary);
  if (c.bom) file << "\xEF\xBB\xBF";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string l = lines[i];
    if (c.trim) l.erase(l.find_last_not_of(' ') + 1);
    l.append(c.pad, ' ');
    file << (c.utf8 ? plat::Latin1ToUtf8(l) : l);
    if (i + 1 < lines.size() || c.finalEnding) file << c.ending;
  }
  if (c.eof1a) file << '\x1A';
  return c;
}

std::string Run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) throw std::runtime_error("não executa " + command);
  std::array<char, 65536> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  pclose(p);
  return out;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Keys of `want` compared in `got`; each difference is told by its place.
void Compare(const json& want, const json& got, const std::string& where, std::vector<std::string>& faults) {
  for (const auto& [key, value] : want.items()) {
    if (!got.contains(key)) faults.push_back(where + key + ": ausente");
    else if (got[key] != value) faults.push_back(where + key + ": esperado " + value.dump() + ", obtido " + got[key].dump());
  }
}

}  // namespace

// What `detect` must say of the case's file.
std::string DetectExpectation(const Case& c) {
  std::string out = c.detect.empty() ? "return " + c.reader : "exact";
  if (c.detect.empty()) {
    for (std::size_t i = 0; i + 1 < c.args.size(); ++i)
      if (c.args[i] == "--cnab-code") out += " " + c.args[i + 1];
  } else {
    for (const auto& w : c.detect) out += " " + w;
  }
  return out;
}

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write") {
    try {
      std::cout << DetectExpectation(WriteReturnFile(argv[2], argv[3])) << "\n";
      return 0;
    } catch (const std::exception& e) {
      std::cerr << "reader-fixture: " << e.what() << "\n";
      return 1;
    }
  }
  if (argc != 5) {
    std::cerr << "uso: reader-fixture CASO.lines CASO.expected.json CNAB-RETORNO PASTA\n";
    return 2;
  }
  try {
    const std::string spec = argv[1], name = spec.substr(spec.find_last_of('/') + 1);
    const Case c = WriteReturnFile(spec, std::string(argv[4]) + "/" + name.substr(0, name.rfind('.')) + ".txt");
    std::string command = Quote(argv[3]) + " read " + Quote(c.file);
    for (const auto& a : c.args) command += " " + Quote(a);
    const json got = json::parse(Run(command + " --format json 2>/dev/null"));
    std::ifstream in(argv[2]);
    const json want = json::parse(in);

    std::vector<std::string> faults;
    json payables = json::array();
    for (const auto& row : got["rows"])
      if (!row["BOLETO"].is_null()) payables.push_back(row);
    for (const auto& [key, value] : want.items()) {
      if (key == "payables" || key == "errors") {
        const json& rows = key == "payables" ? payables : got["errors"];
        if (rows.size() != value.size())
          faults.push_back(key + ": " + std::to_string(value.size()) + " esperados, " + std::to_string(rows.size()) +
                           " obtidos");
        for (std::size_t i = 0; i < value.size() && i < rows.size(); ++i)
          Compare(value[i], rows[i], key + "[" + std::to_string(i) + "].", faults);
      } else if (!got.contains(key) || got[key] != value) {
        faults.push_back(key + ": esperado " + value.dump() + ", obtido " + (got.contains(key) ? got[key].dump() : "nada"));
      }
    }
    for (const auto& f : faults) std::cerr << f << "\n";
    if (!faults.empty()) std::cerr << "saída: " << got.dump(1) << "\n";
    return faults.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "reader-fixture: " << e.what() << "\n";
    return 1;
  }
}
