// Record set files: standard CBOR both ways, damaged and foreign files, safe saving.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "recordset_test_util.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_entries.h"

using namespace rs_test;
using nlohmann::json;
using plat::DatabaseError;
using plat::RecordSet;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Stream buffer iterators take every byte, blanks included. A file that can't be opened reads as
// empty, without an error.
Bytes ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncating matters because tests write many cases to the same path, and a shorter one must not
// keep the tail of the one before.
void WriteBytes(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

fs::path Fixture(const char* name) { return fs::path(CNAB_TEST_DATA_DIR) / name; }

// Gives each test a new, uniquely named folder, removed afterwards. Tests of saving list it to
// show that no temporary file stays beside the target.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "rsfile-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and dir can
    // be taken from it only after the call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  // The set the golden fixture holds.
  static void Small(RecordSet& s) {
    // These fields and rows must agree with small_golden.cbor: a change to a label, mask, flag or
    // value here needs the same change in the fixture.
    auto code = Str("CODE", 5, true);
    code.label = "Código";
    code.editMask = ">aaa;0; ";
    auto value = Num("VALUE", "#,##0.00");
    value.visible = false;
    auto when = Dt("WHEN", "dd/mm/yyyy");
    when.label = "Quando";
    Open(s, {code, value, when});
    AddRow(s, {"ab", 1.5, 45000.0});
    AddRow(s, {});
    AddRow(s, {"ção", -2.0, 45000.5});
  }

  std::vector<std::string> Entries() const { return testsupport::FolderEntries(dir); }

  fs::path dir;
};

TEST_F(Files, WritesStandardCborThatMatchesAHandEncodedFile) {
  RecordSet s;
  Small(s);
  s.SaveToFile((dir / "out.dat").string());
  Bytes bytes = ReadBytes(dir / "out.dat");
  // CBOR can encode one value in several ways, so comparing bytes pins down the exact encoding.
  // The decoded comparison that follows would accept any of them.
  EXPECT_EQ(bytes, ReadBytes(Fixture("small_golden.cbor")));
  // Any CBOR decoder reads it: here nlohmann's, ignoring the self-describe tag.
  json decoded = json::from_cbor(bytes, true, true, json::cbor_tag_handler_t::ignore);
  EXPECT_EQ(decoded, s.ToPacket());
}

TEST_F(Files, ReadsTheFixturesBack) {
  RecordSet s;
  s.LoadFromFile(Fixture("small_golden.cbor").string());
  RecordSet want;
  Small(want);
  EXPECT_EQ(s.ToPacket(), want.ToPacket());

  s.LoadFromFile(Fixture("variant.cbor").string());
  ASSERT_EQ(s.FieldCount(), 2);
  EXPECT_TRUE(s.Fields()[1].visible);
  EXPECT_THAT(Column(s, "CODE"), ElementsAre("a", "b", "c", "d"));
  std::vector<double> values;
  // std::get throws unless the cell holds a double, so the whole numbers 7 and -3 must also arrive
  // as doubles.
  for (int r = 0; r < 4; ++r) values.push_back(std::get<double>(s.CellValue(r, 1)));
  EXPECT_THAT(values, ElementsAre(7.0, -3.0, 1.5, 0.625));
}

TEST_F(Files, RoundTripsNullsTextAndEmptySets) {
  RecordSet a;
  Open(a, {Str("T", 0), Num("N"), Dt("D")});
  AddRow(a, {std::string(70000, 'x') + "ü", 1e300, -1.0});  // a text longer than the write buffer
  AddRow(a, {"日本語 ação 🙂", plat::Value{}, 0.25});
  AddRow(a, {});
  std::string path = (dir / "a.dat").string();
  a.SaveToFile(path);
  RecordSet b;
  // The filter names N while b still has no fields, so it can take effect only once the load has
  // brought them in.
  b.SetFilter("N IS NULL");
  b.SetFiltered(true);
  b.LoadFromFile(path);
  // The packets are equal although b's filter hides the first row, so a packet carries all rows,
  // filtered or not.
  EXPECT_EQ(b.ToPacket(), a.ToPacket());
  // N is null in the second and third rows, so two of the three pass the filter.
  EXPECT_EQ(b.RecordCount(), 2);  // the filter stays on

  // Emptying drops the rows but keeps the three fields, and these must survive the trip through
  // the file.
  a.EmptyDataSet();
  a.SaveToFile(path);  // replaces the longer file
  b.LoadFromFile(path);
  EXPECT_EQ(b.TotalRowCount(), 0);
  EXPECT_EQ(b.FieldCount(), 3);
  EXPECT_THAT(Entries(), ElementsAre("a.dat"));
}

// Cuts the golden file at every length from 0 to one byte short. A load must therefore read the
// whole file before it touches the set, or the row "me" would be lost on the way.
TEST_F(Files, EveryTruncationIsADatabaseErrorAndKeepsTheSet) {
  Bytes good = ReadBytes(Fixture("small_golden.cbor"));
  RecordSet s;
  Open(s, {Str("KEEP", 3)});
  AddRow(s, {"me"});
  std::string path = (dir / "cut.dat").string();
  for (std::size_t n = 0; n < good.size(); ++n) {
    WriteBytes(path, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_THROW(s.LoadFromFile(path), DatabaseError) << n << " bytes";
  }
  EXPECT_THAT(Column(s, "KEEP"), ElementsAre("me"));
  Bytes longer = good;
  // 0xF6 is a complete CBOR null, so the added byte is well formed in itself. It is refused
  // because nothing may follow the record set.
  longer.push_back(0xF6);
  WriteBytes(path, longer);
  EXPECT_THROW(s.LoadFromFile(path), DatabaseError);
}

TEST_F(Files, FlippedBytesNeverCrash) {
  Bytes good = ReadBytes(Fixture("small_golden.cbor"));
  std::string path = (dir / "flip.dat").string();
  RecordSet s;
  int rejected = 0;
  for (std::size_t i = 0; i < good.size(); ++i) {
    // The top three bits of a CBOR head byte give the item's type. 0x20 and 0x80 change that type,
    // 0x01 turns a value or length into its neighbour, and 0xFF inverts the whole byte. Each copy
    // starts from the good file, so only one byte is wrong at a time.
    for (unsigned char mask : {0x01, 0x20, 0x80, 0xFF}) {
      Bytes b = good;
      b[i] ^= mask;
      WriteBytes(path, b);
      try {
        s.LoadFromFile(path);  // some flips still make a valid file (a changed letter)
      } catch (const DatabaseError&) {
        // Only DatabaseError is caught: any other exception leaves the loop and fails the test.
        ++rejected;
      }
    }
  }
  EXPECT_GT(rejected, 0);
}

TEST_F(Files, ForeignAndNewerFilesSayWhatTheyAre) {
  Bytes good = ReadBytes(Fixture("small_golden.cbor"));
  // Puts the three-byte self-describe tag in front, so that these cases get past the tag check and
  // fail on what comes after it.
  auto tagged = [](Bytes rest) {
    Bytes b{0xD9, 0xD9, 0xF7};
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
  };
  // Each of these must give the same message, whichever check refuses it. The last row is a map
  // whose first key is "version", which shows that "format" has to come first.
  const std::pair<const char*, Bytes> foreign[] = {
      {"empty", {}},
      {"json", Bytes{'{', '"', 'a', '"', ':', '1', '}'}},
      {"untagged", Bytes(good.begin() + 3, good.end())},
      {"tag only", tagged({})},
      {"array", tagged({0x81, 0x01})},
      {"other format", tagged({0xA1, 0x66, 'f', 'o', 'r', 'm', 'a', 't', 0x63, 'a', 'b', 'c'})},
      {"format not first", tagged({0xA1, 0x67, 'v', 'e', 'r', 's', 'i', 'o', 'n', 0x01})},
  };
  RecordSet s;
  for (const auto& [what, bytes] : foreign) {
    SCOPED_TRACE(what);
    std::string path = (dir / what).string();
    WriteBytes(path, bytes);
    try {
      s.LoadFromFile(path);
      ADD_FAILURE() << "accepted";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(std::string(e.what()), "Arquivo não é um arquivo de dados válido: " + path);
    }
  }

  Bytes newer = good;
  const Bytes version{0x67, 'v', 'e', 'r', 's', 'i', 'o', 'n', 0x01};
  auto at = std::search(newer.begin(), newer.end(), version.begin(), version.end());
  ASSERT_NE(at, newer.end());
  // Index 8 is the version number: one head byte (0x67, a text of seven) and the seven letters
  // come before it. Only this byte changes, so the file is sound apart from its version.
  at[8] = 0x02;
  WriteBytes(dir / "newer.dat", newer);
  try {
    s.LoadFromFile((dir / "newer.dat").string());
    ADD_FAILURE() << "accepted";
  } catch (const DatabaseError& e) {
    EXPECT_THAT(e.what(), HasSubstr("versão mais nova (2)"));
    EXPECT_THAT(e.what(), HasSubstr("newer.dat"));
  }

  std::string missing = (dir / "missing.dat").string();
  EXPECT_THROW(
      {
        try {
          s.LoadFromFile(missing);
        } catch (const DatabaseError& e) {
          EXPECT_THAT(e.what(), HasSubstr(missing));
          EXPECT_THAT(e.what(), HasSubstr("o caminho não existe"));
          // The inner catch checks the message and rethrows, so that the outer EXPECT_THROW can
          // check the type and also fail when nothing was thrown.
          throw;
        }
      },
      DatabaseError);
  EXPECT_THROW(s.LoadFromFile(dir.string()), DatabaseError);
}

TEST_F(Files, HugeCountsAndDeepNestingAreDamageNotAllocations) {
  // Builds a sound start of a file: the tag, a map of four pairs (0xA4), then format, version and
  // one string field "A". The tail must supply the fourth pair, so whatever is wrong with a case
  // lies in its tail.
  auto file = [](Bytes tail) {
    Bytes b{0xD9, 0xD9, 0xF7, 0xA4, 0x66, 'f', 'o', 'r', 'm', 'a', 't', 0x6E};
    for (char c : std::string("cnab-recordset")) b.push_back(static_cast<unsigned char>(c));
    for (unsigned char c : Bytes{0x67, 'v', 'e', 'r', 's', 'i', 'o', 'n', 0x01}) b.push_back(c);
    for (unsigned char c : Bytes{0x66, 'f', 'i', 'e', 'l', 'd', 's', 0x81, 0xA3, 0x64, 'n', 'a', 'm', 'e', 0x61, 'A',
                                 0x64, 'k', 'i', 'n', 'd', 0x66, 's', 't', 'r', 'i', 'n', 'g', 0x64, 's', 'i', 'z',
                                 'e', 0x00})
      b.push_back(c);
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  };
  const Bytes rowsKey{0x64, 'r', 'o', 'w', 's'};
  auto with = [&](Bytes rows) {
    Bytes tail = rowsKey;
    tail.insert(tail.end(), rows.begin(), rows.end());
    return file(tail);
  };
  Bytes deep{0x67, 'c', 'o', 'm', 'm', 'e', 'n', 't'};
  // 0x81 opens an array of one element, so this is 100000 arrays inside each other. A reader that
  // recursed without a depth limit could run out of stack here.
  deep.insert(deep.end(), 100000, 0x81);
  deep.push_back(0x01);
  // The first case loads, which proves the shared start is good. The others announce far more than
  // the file holds, such as 2^32-1 rows with the bytes of one behind them, or break a rule: an
  // indefinite length, a 0xC3 without its continuation byte, a number in a text field.
  const std::pair<const char*, Bytes> cases[] = {
      {"fine", with({0x81, 0x81, 0x61, 'x'})},
      {"4G rows", with({0x9A, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x61, 'x'})},
      {"2^64 rows", with({0x9B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"huge text", with({0x81, 0x81, 0x7B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'})},
      {"indefinite", with({0x9F, 0x81, 0x61, 'x', 0xFF})},
      {"deep", file(deep)},
      {"huge map", file({0x67, 'c', 'o', 'm', 'm', 'e', 'n', 't', 0xBB, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"bad utf-8", with({0x81, 0x81, 0x62, 0xC3, 0x28})},
      {"text as number", file({0x64, 'r', 'o', 'w', 's', 0x81, 0x81, 0x01})},
  };
  RecordSet s;
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    std::string path = (dir / "x.dat").string();
    WriteBytes(path, bytes);
    // The name is made a std::string because comparing two char pointers would compare addresses,
    // not letters.
    if (std::string(what) == "fine") {
      s.LoadFromFile(path);
      EXPECT_THAT(Column(s, "A"), ElementsAre("x"));
      continue;
    }
    try {
      s.LoadFromFile(path);
      ADD_FAILURE() << "accepted";
    } catch (const DatabaseError& e) {
      EXPECT_THAT(e.what(), HasSubstr(path));
    }
  }
}

TEST_F(Files, AFailedSaveLeavesNoPartialFile) {
  RecordSet s;
  Small(s);
  // The target is a directory: writing the temporary file works, the rename fails.
  fs::create_directory(dir / "taken");
  EXPECT_THROW(s.SaveToFile((dir / "taken").string()), DatabaseError);
  // The temporary file must be gone after the failed rename, so the directory is the only entry
  // left.
  EXPECT_THAT(Entries(), ElementsAre("taken"));

  try {
    s.SaveToFile((dir / "no" / "such" / "dir.dat").string());
    ADD_FAILURE() << "saved";
  } catch (const DatabaseError& e) {
    EXPECT_THAT(e.what(), HasSubstr("dir.dat"));
    EXPECT_THAT(e.what(), HasSubstr("o caminho não existe"));
  }

  // A write fails halfway (file size limit): the old file stays as it was.
  std::string path = (dir / "keep.dat").string();
  s.SaveToFile(path);
  Bytes before = ReadBytes(path);
  // Each added row takes at least the four bytes of its text, so 200 of them go well past the 100
  // bytes the limit leaves over the old size.
  for (int i = 0; i < 200; ++i) AddRow(s, {"row", double(i)});
  std::string message;
  {
    testsupport::FileSizeLimit limit(before.size() + 100);
    ASSERT_TRUE(limit.Set());
    try {
      s.SaveToFile(path);
    } catch (const DatabaseError& e) {
      // The text is kept for checking after the block, when the limit object is gone. If the save
      // wrongly succeeded, message would stay empty and the checks would fail.
      message = e.what();
    }
  }
  EXPECT_THAT(message, HasSubstr(path));
  EXPECT_THAT(message, HasSubstr("o arquivo ficou grande demais"));
  EXPECT_EQ(ReadBytes(path), before);
  // "taken" is the directory made earlier in this test. A leftover temporary file would appear as
  // a third name.
  EXPECT_THAT(Entries(), ElementsAre("keep.dat", "taken"));
}

TEST_F(Files, ThePendingRecordIsNotSaved) {
  RecordSet s;
  Small(s);
  // The appended record is never posted. Saving must neither post nor cancel it: the state stays
  // Insert, and the file holds just the three rows of Small.
  s.Append();
  s.FieldByName("CODE").SetAsString("new");
  s.SaveToFile((dir / "p.dat").string());
  EXPECT_EQ(s.State(), plat::DataSetState::Insert);
  RecordSet t;
  t.LoadFromFile((dir / "p.dat").string());
  EXPECT_EQ(t.TotalRowCount(), 3);
}

}  // namespace
