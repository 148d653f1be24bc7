// Record set files: the data packet in CBOR, streamed both ways.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <system_error>

#include "platform/file_replace.h"
#include "platform/system_reason.h"
#include "platform/recordset/cbor.h"
#include "platform/recordset/recordset_impl.h"

namespace plat {

namespace {

// Saves a record set as one tagged CBOR map and loads it back. Saving streams the field
// definitions and then the rows, cell by cell, into the target it is given. Loading takes the
// members in file order, first proving the format, then building columns from the definitions and
// filling them row by row into a local result that the record set adopts only at the end. The two
// directions share only the layout, so a change to member names or cell order must be made in
// both. Damage, foreign files and newer versions travel as separate exception types until the load
// turns them into DatabaseError.
constexpr const char* kFormat = "cnab-recordset";
constexpr uint64_t kVersion = 1;
constexpr uint64_t kMaxMembers = 64;
constexpr uint64_t kMaxFields = 4096;
constexpr uint64_t kMaxKey = 64;

std::string SystemText(int err) { return SystemReason(err); }

// Owns one descriptor and closes it at scope end, so every throw while reading or writing releases
// it.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Returns the result of close so that a caller can report it. Setting -1 makes a second call,
  // such as the destructor's, do nothing and return 0.
  int Close() {
    int rc = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

void WriteDefs(cbor::Writer& w, const std::vector<FieldDef>& defs) {
  w.Head(cbor::kArray, defs.size());
  for (const auto& d : defs) {
    // The map's length is written ahead of its members, so 8 must equal the number of key and
    // value pairs below. A ninth pair without a 9 here would be read as the start of the next
    // definition.
    w.Head(cbor::kMap, 8);
    w.Text("name"), w.Text(d.name);
    w.Text("kind"), w.Text(rs::KindName(d.kind));
    w.Text("size"), w.Uint(static_cast<uint64_t>(d.size));
    w.Text("fixed"), w.Bool(d.fixed);
    w.Text("label"), w.Text(d.label);
    w.Text("visible"), w.Bool(d.visible);
    w.Text("displayFormat"), w.Text(d.displayFormat);
    w.Text("editMask"), w.Text(d.editMask);
  }
}

// --- reading -------------------------------------------------------------------------

struct Foreign {};
// Like Foreign, not derived from cbor::Error, so it passes handlers for damage and reaches its own
// message in LoadFromFile.
struct Newer {
  uint64_t version;
};

std::string ReadKey(cbor::Reader& r) {
  cbor::Head h = r.ReadHead();
  // The length is tested before the payload is read. It applies to unknown keys too, so a key
  // added to the format must stay within kMaxKey bytes.
  if (h.major != cbor::kText || h.arg > kMaxKey) throw cbor::Error("chave inválida");
  std::string key;
  r.ReadPayload(h, key);
  return key;
}

std::string ReadText(cbor::Reader& r, const char* what) {
  cbor::Head h = r.ReadHead();
  if (h.major != cbor::kText) throw cbor::Error(std::string(what) + " deve ser texto");
  std::string s;
  r.ReadPayload(h, s);
  if (rs::Utf8Cut(s, 0) == std::string_view::npos) throw cbor::Error(std::string(what) + " não está em UTF-8");
  return s;
}

bool ReadBool(cbor::Reader& r, const char* what) {
  cbor::Head h = r.ReadHead();
  if (!h.IsBool()) throw cbor::Error(std::string(what) + " deve ser verdadeiro ou falso");
  return h.info == 21;
}

// Members may come in any order, and a repeated one replaces the earlier value. Name, kind and
// size are required; the others keep the FieldDef defaults when absent.
std::vector<FieldDef> ReadDefs(cbor::Reader& r) {
  cbor::Head list = r.ReadHead();
  if (list.major != cbor::kArray || list.arg == 0 || list.arg > kMaxFields) throw cbor::Error("lista de campos inválida");
  std::vector<FieldDef> defs;
  for (uint64_t i = 0; i < list.arg; ++i) {
    cbor::Head m = r.ReadHead();
    if (m.major != cbor::kMap || m.arg > kMaxMembers) throw cbor::Error("definição de campo inválida");
    FieldDef d;
    bool hasName = false, hasKind = false, hasSize = false;
    for (uint64_t k = 0; k < m.arg; ++k) {
      std::string key = ReadKey(r);
      if (key == "name") {
        d.name = ReadText(r, "name");
        hasName = true;
      } else if (key == "kind") {
        auto kind = rs::KindFromName(ReadText(r, "kind"));
        if (!kind) throw cbor::Error("tipo de campo desconhecido");
        d.kind = *kind;
        hasKind = true;
      } else if (key == "size") {
        cbor::Head s = r.ReadHead();
        // The bound keeps the cast to int below from overflowing.
        if (s.major != cbor::kUint || s.arg > INT32_MAX) throw cbor::Error("tamanho de campo inválido");
        d.size = static_cast<int>(s.arg);
        hasSize = true;
      } else if (key == "fixed") {
        d.fixed = ReadBool(r, "fixed");
      } else if (key == "visible") {
        d.visible = ReadBool(r, "visible");
      } else if (key == "label") {
        d.label = ReadText(r, "label");
      } else if (key == "displayFormat") {
        d.displayFormat = ReadText(r, "displayFormat");
      } else if (key == "editMask") {
        d.editMask = ReadText(r, "editMask");
      } else {
        // An unknown member is read past, value and all, so extra members do not stop the load.
        r.Skip(r.ReadHead());
      }
    }
    if (!hasName || !hasKind || !hasSize) throw cbor::Error("definição de campo incompleta");
    defs.push_back(std::move(d));
  }
  // Checks the list as a whole, once each definition has been read; an empty text means no
  // problem.
  std::string problem = rs::CheckDefs(defs);
  if (!problem.empty()) throw cbor::Error(problem);
  return defs;
}

void ReadRows(cbor::Reader& r, rs::LoadedRows& out) {
  cbor::Head list = r.ReadHead();
  // At least 1, since ReadDefs refuses an empty list. With 2 fields a row needs 3 bytes, so 30
  // bytes left admit at most 10 rows; this keeps a forged count from driving the Reserve below.
  const std::size_t n = out.defs.size();
  // Each row takes at least its head and one byte a cell: a count past that is damage.
  if (list.major != cbor::kArray || list.arg > r.Remaining() / (n + 1) || list.arg >= INT32_MAX)
    throw cbor::Error("lista de linhas inválida");
  out.cols = rs::MakeColumns(out.defs);
  for (auto& c : out.cols) c.Reserve(static_cast<std::size_t>(list.arg));
  std::string text;
  for (uint64_t row = 0; row < list.arg; ++row) {
    cbor::Head h = r.ReadHead();
    if (h.major != cbor::kArray || h.arg != n) throw cbor::Error("linha " + std::to_string(row + 1) + " inválida");
    for (std::size_t f = 0; f < n; ++f) {
      cbor::Head c = r.ReadHead();
      auto& col = out.cols[f];
      double num;
      if (c.IsNull()) {
        // A null pushes nothing: values carry their row number, so the gap itself marks the cell.
        continue;
      } else if (col.IsString() && c.major == cbor::kText) {
        r.ReadPayload(c, text);
        if (!rs::PushLoadedText(col, row, out.defs[f], text)) throw cbor::Error("texto não está em UTF-8");
      } else if (!col.IsString() && cbor::ToDouble(c, num) && std::isfinite(num)) {
        // Integers are accepted as well as floats; NaN and infinities go to the error below.
        col.PushNumber(row, num);
      } else {
        throw cbor::Error("valor inválido na linha " + std::to_string(row + 1) + ", campo " + out.defs[f].name);
      }
    }
  }
  out.rows = static_cast<std::size_t>(list.arg);
}

rs::LoadedRows ReadFile(cbor::Reader& r) {
  unsigned char magic[3];
  if (r.Remaining() < 3) throw Foreign{};
  r.ReadRaw(magic, 3);
  // The self-describe tag as bytes: 0xD9 announces a tag with a two-byte number, and 0xD9F7 is
  // 55799.
  if (magic[0] != 0xD9 || magic[1] != 0xD9 || magic[2] != 0xF7) throw Foreign{};
  cbor::Head top{};
  try {
    // Until the format member is read, nothing says the file is ours.
    top = r.ReadHead();
    if (top.major != cbor::kMap || top.arg == 0 || top.arg > kMaxMembers) throw Foreign{};
    cbor::Head k = r.ReadHead();
    std::string s;
    // 6 is the length of "format", which must be the first member. Testing it first avoids reading
    // a long text from an unrelated file.
    if (k.major != cbor::kText || k.arg != 6) throw Foreign{};
    r.ReadPayload(k, s);
    if (s != "format") throw Foreign{};
    cbor::Head v = r.ReadHead();
    if (v.major != cbor::kText || v.arg != std::string_view(kFormat).size()) throw Foreign{};
    r.ReadPayload(v, s);
    if (s != kFormat) throw Foreign{};
  } catch (const cbor::Error&) {
    throw Foreign{};
  }
  rs::LoadedRows out;
  bool hasVersion = false, hasFields = false, hasRows = false;
  // Starts at 1 because the format member is already consumed.
  for (uint64_t i = 1; i < top.arg; ++i) {
    std::string key = ReadKey(r);
    if (key == "version") {
      cbor::Head v = r.ReadHead();
      if (v.major != cbor::kUint || v.arg == 0) throw cbor::Error("versão inválida");
      // Thrown as soon as the version is seen. The writer puts it ahead of the fields, so a newer
      // layout is reported as newer rather than as damaged.
      if (v.arg > kVersion) throw Newer{v.arg};
      hasVersion = true;
    } else if (key == "fields") {
      // A second list could disagree with columns already built from the first.
      if (hasFields) throw cbor::Error("campos repetidos");
      out.defs = ReadDefs(r);
      hasFields = true;
    } else if (key == "rows") {
      // Rows need the definitions to know the number and type of cells. A second rows member is
      // refused here too.
      if (!hasVersion || !hasFields || hasRows) throw cbor::Error("linhas antes da versão ou dos campos");
      ReadRows(r, out);
      hasRows = true;
    } else {
      r.Skip(r.ReadHead());
    }
  }
  if (!hasVersion || !hasFields || !hasRows) throw cbor::Error("faltam membros obrigatórios");
  if (r.Remaining() != 0) throw cbor::Error("dados após o fim");
  return out;
}

}  // namespace

void RecordSet::SaveToFile(const std::string& path) const {
  const auto& im = *impl_;
  std::error_code ec;
  try {
    ec = WriteReplacing(path, [&](const std::string& target) {
      Fd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
      if (fd.get() < 0) return std::error_code(errno, std::generic_category());
      cbor::Writer w(fd.get());
      w.Head(cbor::kTag, cbor::kSelfDescribeTag);
      // Four members follow, and their order matters to ReadFile: format first, fields and version
      // before rows.
      w.Head(cbor::kMap, 4);
      w.Text("format"), w.Text(kFormat);
      w.Text("version"), w.Uint(kVersion);
      w.Text("fields"), WriteDefs(w, defs_);
      w.Text("rows"), w.Head(cbor::kArray, im.rows);
      for (std::size_t r = 0; r < im.rows; ++r) {
        // Cells carry no names; position alone ties them to the definitions, and ReadRows refuses
        // a row whose length differs.
        w.Head(cbor::kArray, im.cols.size());
        for (const auto& col : im.cols) {
          if (col.IsNull(r)) w.Null();
          else if (col.IsString()) w.Text(col.Text(r));
          else w.Double(col.Number(r));
        }
      }
      // Must come before Close, while the descriptor can still take the buffered bytes.
      w.Flush();
      // Some systems report a failed write only at close, so its result decides whether the save
      // succeeded.
      return fd.Close() != 0 ? std::error_code(errno, std::generic_category()) : std::error_code();
    });
  } catch (const std::system_error& e) {
    // Thrown system errors join the returned ones, giving both the same message below.
    ec = e.code();
  }
  if (ec) throw DatabaseError("Não foi possível gravar o arquivo " + path + ": " + SystemText(ec.value()));
}

void RecordSet::LoadFromFile(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw DatabaseError("Não foi possível abrir o arquivo " + path + ": " + SystemText(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw DatabaseError("Não foi possível ler o arquivo " + path + ": " + SystemText(errno));
  // The reader relies on st_size as the input's length, which a pipe or device does not give.
  if (!S_ISREG(st.st_mode)) throw DatabaseError("Arquivo não é um arquivo de dados válido: " + path);
  rs::LoadedRows data;
  try {
    cbor::Reader r(fd.get(), static_cast<uint64_t>(st.st_size));
    data = ReadFile(r);
  } catch (const Foreign&) {
    throw DatabaseError("Arquivo não é um arquivo de dados válido: " + path);
  } catch (const Newer& n) {
    throw DatabaseError("Arquivo de dados de uma versão mais nova (" + std::to_string(n.version) +
                        ") que a suportada (" + std::to_string(kVersion) + "): " + path);
  } catch (const cbor::Error& e) {
    throw DatabaseError("Arquivo de dados danificado ou incompleto: " + path + " (" + e.what() + ")");
  } catch (const std::system_error& e) {
    throw DatabaseError("Não foi possível ler o arquivo " + path + ": " + SystemText(e.code().value()));
  }
  fd.Close();
  // Reached only when the whole file was accepted, so a failed load leaves the current rows as
  // they were.
  impl_->Adopt(std::move(data));
}

}  // namespace plat
