// Field writes and reads: nulls, cutting, kind conversions, display text.
#include <cmath>
#include <limits>

#include "platform/datetime.h"
#include "recordset_test_util.h"

using namespace rs_test;
using plat::DatabaseError;
using plat::RecordSet;
using ::testing::ElementsAre;

namespace {

// Writes values into the fields of a record set and checks what is stored, what reads back and
// what is refused. The fixture opens six fields of different kinds and starts a new row, so a test
// can write at once; a test that needs stored rows first posts or cancels that row. Field handles
// read the new row, the edit buffer or the stored row, depending on the state of the set, and
// hooks can be asked about a row the cursor is not on. The last test leaves the fixture aside and
// loads the storage with rewrites and deletes.
class Fields : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: tests also address fields by index, VALUE as 2 and MONEY as 4, and rely
    // on 6 being the first index out of range.
    Open(s, {Str("CODE", 3), Str("FREE", 0), Num("VALUE"), Dt("WHEN"), Num("MONEY", "#,##0.00"),
             Dt("STAMP", "dd/mm/yy hh:nn")});
    // A write in browse state throws, so the row has to be started before a test can set a field.
    s.Append();
  }
  plat::Field F(const char* n) { return s.FieldByName(n); }
  RecordSet s;
};

struct TextWrite {
  const char* field;
  std::string input;
  std::string stored;  // AsString afterwards; "<null>" for a null
};

TEST_F(Fields, SetAsStringConvertsToTheFieldKind) {
  // The date alone, with no time added, to compare with a parsed text that has no time either.
  const double march5 = *plat::TryEncodeDate(2024, 3, 5);
  const TextWrite cases[] = {
      {"CODE", "", "<null>"},
      {"CODE", "abcdef", "abc"},
      {"CODE", "açãoé", "açã"},          // cut by characters, never inside one
      {"CODE", "日本語x", "日本語"},
      {"FREE", std::string(300, 'z'), std::string(300, 'z')},  // size 0: no limit
      {"CODE", "abcdefghijkl", "abc"},      // short and plain, still cut
      {"FREE", "0123456789abcdé", "0123456789abcdé"},  // a letter past the plain bytes
      {"VALUE", "1,5", "1.5"},
      {"VALUE", "1.5", "1.5"},
      {"VALUE", " -2 ", "-2"},
      {"VALUE", "+3e2", "300"},
      {"VALUE", "", "<null>"},
      {"WHEN", "05/03/2024", "05/03/2024"},
      {"WHEN", "05/03/2024 13:45:10", "05/03/2024 13:45:10"},
      {"WHEN", "", "<null>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- '" + c.input + "'");
    // Without this an expected "<null>" would prove nothing, as the field of a new row is null
    // already. CODE holds "1" here, and the empty text must clear it.
    F(c.field).SetAsFloat(1);  // something non-null first
    F(c.field).SetAsString(c.input);
    EXPECT_EQ(Current(s, c.field), c.stored);
  }
  // Exact equality of the doubles: a date without a time must not pick up a time part from the
  // parser.
  F("WHEN").SetAsString("05/03/2024");
  EXPECT_EQ(F("WHEN").AsDateTime(), march5);
}

// The first write of each field of a new row, as readers make it: the same cut and the same
// errors as any other write.
TEST_F(Fields, FirstWritesOfANewRowAreCutAndReadBack) {
  const TextWrite cases[] = {
      {"CODE", "abc", "abc"},  // exactly the size
      {"CODE", "abcd", "abc"},
      {"CODE", "aé", "aé"},
      {"CODE", "açãoé", "açã"},
      {"FREE", "0123456789abcdef", "0123456789abcdef"},
      {"FREE", "0123456789abcdefg", "0123456789abcdefg"},
      {"VALUE", "1,5", "1.5"},
      {"WHEN", "05/03/2024", "05/03/2024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- '" + c.input + "'");
    // A row of its own per case, so that the write meets a field nothing was written to, unlike
    // the test above, which overwrites.
    s.Append();
    F(c.field).SetAsString(c.input);
    EXPECT_EQ(Current(s, c.field), c.stored);
    s.Post();
    // The same read as before the post, now served by the stored row instead of the row being
    // inserted.
    EXPECT_EQ(Current(s, c.field), c.stored);
  }
  s.Append();
  // 0xC3 opens a two-byte UTF-8 sequence and '(' cannot continue it, so the text is malformed. The
  // refused write must leave the field null, not half written.
  EXPECT_THROW(F("CODE").SetAsString("\xC3("), DatabaseError);
  EXPECT_TRUE(F("CODE").IsNull());
  EXPECT_THROW(F("VALUE").SetAsFloat(INFINITY), DatabaseError);
  EXPECT_THROW(F("WHEN").SetAsDateTime(NAN), DatabaseError);
  EXPECT_TRUE(F("VALUE").IsNull());
  // Refused writes must not spoil the row: the same fields take good values afterwards and the row
  // still posts.
  F("VALUE").SetAsFloat(2.5);
  F("WHEN").SetAsDateTime(*plat::TryEncodeDate(2024, 3, 5));
  s.Post();
  EXPECT_EQ(F("VALUE").AsFloat(), 2.5);
  EXPECT_EQ(F("WHEN").AsString(), "05/03/2024");
  s.Append();
  // The Append makes the set writable, so the index is the one reason left to throw. 99 lies past
  // the six fields and -1 before them.
  EXPECT_THROW(plat::Field(&s, 99).SetAsString("x"), DatabaseError);
  EXPECT_THROW(plat::Field(&s, -1).SetAsFloat(1), DatabaseError);
}

TEST_F(Fields, AsStringViewReadsLikeAsString) {
  F("CODE").SetAsString("xy");
  F("VALUE").SetAsFloat(1.25);
  EXPECT_EQ(F("CODE").AsStringView(), "xy");  // the row being inserted
  EXPECT_EQ(F("FREE").AsStringView(), "");
  EXPECT_EQ(F("VALUE").AsStringView(), "1.25");
  EXPECT_EQ(F("WHEN").AsStringView(), "");
  s.Post();
  EXPECT_EQ(F("CODE").AsStringView(), "xy");  // a stored row
  s.Edit();
  F("CODE").SetAsString("zw");
  EXPECT_EQ(F("CODE").AsStringView(), "zw");  // the edit buffer
  s.Post();
  EXPECT_EQ(F("CODE").AsStringView(), "zw");
  // Closing drops the rows but keeps the field definitions, so the lookup by name still works and
  // the read gives empty text instead of throwing.
  s.Close();
  EXPECT_EQ(F("CODE").AsStringView(), "");
}

TEST_F(Fields, BadTextForANumberOrDateIsRejected) {
  // One decimal mark is accepted, as comma or point, but no thousands marks: "1.234,56" is what a
  // money field displays, yet it cannot be written back as text. "1e" has no exponent digits, and
  // the words for non-finite values are refused like the values themselves.
  for (const char* bad : {"abc", "1.234,56", "1,2,3", "--1", "1e", "inf", "nan", ","}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(F("VALUE").SetAsString(bad), DatabaseError);
  }
  // In turn: a day February does not have, year-first order, a missing year, a word, and an hour
  // past 23.
  for (const char* bad : {"31/02/2024", "2024-03-05", "5/3", "hoje", "05/03/2024 25:00"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(F("WHEN").SetAsString(bad), DatabaseError);
  }
  EXPECT_THROW(F("CODE").SetAsString("\xC3("), DatabaseError);  // not UTF-8
  // The '(' has a second use: it ends the hex escape. A 'b' straight after \xC3 would be read as
  // another hex digit.
  EXPECT_THROW(F("FREE").SetAsString("012345678\xC3(bcde"), DatabaseError);  // past the first 8 bytes
  EXPECT_THROW(F("VALUE").SetAsFloat(std::numeric_limits<double>::quiet_NaN()), DatabaseError);
  EXPECT_THROW(F("VALUE").SetAsFloat(INFINITY), DatabaseError);
}

TEST_F(Fields, NumbersAndDatesReadBackAsText) {
  struct {
    double v;
    const char* text;
  } const floats[] = {{123.45, "123.45"}, {0, "0"}, {-0.0, "0"}, {0.1 + 0.2, "0.30000000000000004"}, {-7, "-7"},
                      {1e21, "1e+21"}};
  // The text has to carry enough digits to give the same double back, hence the 17 digits of 0.1 +
  // 0.2. Negative zero prints without its sign; the comparison of values cannot tell the two zeros
  // apart, as -0.0 == 0.
  for (const auto& c : floats) {
    F("VALUE").SetAsFloat(c.v);
    EXPECT_EQ(F("VALUE").AsString(), c.text);
    EXPECT_EQ(F("VALUE").AsFloat(), c.v);
  }
  double day = *plat::TryEncodeDate(1999, 12, 31);
  // A date with no time prints as the date alone; once a time is added to the same value, hours,
  // minutes and seconds follow.
  F("WHEN").SetAsDateTime(day);
  EXPECT_EQ(F("WHEN").AsString(), "31/12/1999");
  F("WHEN").SetAsDateTime(day + plat::EncodeTime(8, 5, 0));
  EXPECT_EQ(F("WHEN").AsString(), "31/12/1999 08:05:00");
}

TEST_F(Fields, NumbersAndDatesWrittenToAStringFieldKeepTheirText) {
  // The text field stores the number's text, and AsFloat parses that text again. So the number
  // survives only if its text fits the field.
  F("FREE").SetAsFloat(123.45);
  EXPECT_EQ(F("FREE").AsString(), "123.45");
  EXPECT_EQ(F("FREE").AsFloat(), 123.45);
  F("CODE").SetAsFloat(12345);
  EXPECT_EQ(F("CODE").AsString(), "123");  // cut like any text
  F("FREE").SetAsDateTime(*plat::TryEncodeDate(2024, 1, 2));
  EXPECT_EQ(F("FREE").AsString(), "02/01/2024");
  EXPECT_EQ(F("FREE").AsDateTime(), *plat::TryEncodeDate(2024, 1, 2));
  F("FREE").SetAsString("abc");
  // Text that is no number throws on a typed read, whereas a null reads as 0 without an error.
  EXPECT_THROW(F("FREE").AsFloat(), DatabaseError);
  EXPECT_THROW(F("FREE").AsDateTime(), DatabaseError);
}

TEST_F(Fields, SetValueAndNullReads) {
  F("CODE").SetValue(std::string("xy"));
  F("VALUE").SetValue(2.5);
  // An empty Value holds std::monostate, which stands for null in both directions: written here,
  // and returned by AsValue below.
  F("WHEN").SetValue(plat::Value{});
  EXPECT_EQ(std::get<std::string>(F("CODE").AsValue()), "xy");
  EXPECT_EQ(std::get<double>(F("VALUE").AsValue()), 2.5);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(F("WHEN").AsValue()));
  // A null reads as 0 or as empty text, so callers that must tell it from a real zero have to ask
  // IsNull.
  EXPECT_EQ(F("WHEN").AsFloat(), 0);
  EXPECT_EQ(F("WHEN").AsString(), "");
  // An empty string becomes null by this route too, just as with SetAsString, and stays null once
  // posted.
  F("CODE").SetValue(std::string());
  EXPECT_TRUE(F("CODE").IsNull());
  s.Post();
  EXPECT_TRUE(F("CODE").IsNull());
  EXPECT_EQ(F("VALUE").AsFloat(), 2.5);
}

TEST_F(Fields, DisplayTextAppliesTheFormat) {
  struct {
    double v;
    const char* text;
  } const money[] = {{1234.56, "1.234,56"}, {-1234.56, "-1.234,56"}, {0, "0,00"},        {0.5, "0,50"},
                     {1234567.891, "1.234.567,89"}, {1.005, "1,01"},    {999.999, "1.000,00"}, {-0.001, "0,00"},
                     {100, "100,00"}};
  // The pattern is written with ',' for thousands and '.' for decimals, but the output swaps them.
  // 1.005 gives "1,01" although the nearest double lies just below 1.005, so cutting the binary
  // value would give 1,00. 999.999 carries into a new thousands group, and -0.001 rounds to zero
  // and loses its minus.
  for (const auto& c : money) {
    F("MONEY").SetAsFloat(c.v);
    EXPECT_EQ(F("MONEY").DisplayText(), c.text) << c.v;
  }
  // In the pattern mm is the month and nn the minutes: 09:07 on 5 March shows as "05/03/24 09:07".
  F("STAMP").SetAsDateTime(*plat::TryEncodeDate(2024, 3, 5) + plat::EncodeTime(9, 7, 0));
  EXPECT_EQ(F("STAMP").DisplayText(), "05/03/24 09:07");
  F("WHEN").SetAsDateTime(*plat::TryEncodeDate(2024, 3, 5));
  EXPECT_EQ(F("WHEN").DisplayText(), "05/03/2024");
  // With no pattern the display text is the plain text, with a decimal point and no grouping.
  F("VALUE").SetAsFloat(1234.5);
  EXPECT_EQ(F("VALUE").DisplayText(), "1234.5");
  // A null displays as nothing, not as the "0,00" of a real zero.
  F("MONEY").Clear();
  EXPECT_EQ(F("MONEY").DisplayText(), "");
}

TEST_F(Fields, OtherFloatPatterns) {
  struct {
    const char* pattern;
    double v;
    const char* text;
  } const cases[] = {
      {"0", 2.5, "3"},           {"0.0##", 1.5, "1,5"},       {"0.0##", 1.23456, "1,235"},
      {"#.##", 0.5, ",5"},       {"R$ #,##0.00", 12, "R$ 12,00"}, {"#,##0.00;(#,##0.00)", -5, "(5,00)"},
      {"0.00;-0.00;zero", 0, "zero"}, {"000", 7, "007"},     {"#,##0", 1234567, "1.234.567"},
  };
  // The pattern belongs to the field definition and fields cannot be added to an open set, so each
  // case opens its own. '0' forces a digit and '#' drops it when not needed: "#.##" turns 0.5 into
  // ",5", and "0.0##" keeps one to three decimals. Sections after ';' serve negatives and then
  // zero; the negative one supplies its own marks, so -5 becomes "(5,00)" without a minus.
  for (const auto& c : cases) {
    RecordSet t;
    Open(t, {Num("N", c.pattern)});
    t.Append();
    t.FieldAt(0).SetAsFloat(c.v);
    EXPECT_EQ(t.FieldAt(0).DisplayText(), c.text) << c.pattern << " " << c.v;
  }
}

TEST_F(Fields, GetTextHooksSeeTheRowTheyAreAskedFor) {
  // An append posts a pending record first, so the blank row from SetUp would otherwise become row
  // 0 and shift the rows below.
  s.Cancel();
  for (const char* code : {"A", "B", "C"}) AddRow(s, {code, "", 1.0});
  s.SetGetText("code", [](const plat::Field& f) { return "<" + f.AsString() + ">"; });
  s.First();
  // CellDisplayText counts rows from 0, unlike RecNo, which starts at 1. The hook gets a field
  // that reads the row asked for while the cursor stays on A.
  EXPECT_EQ(s.CellDisplayText(2, 0), "<C>");
  EXPECT_EQ(s.CellDisplayText(1, 0), "<B>");
  EXPECT_EQ(Current(s, "CODE"), "A");  // cursor did not move
  EXPECT_EQ(s.FieldByName("CODE").DisplayText(), "<A>");
  EXPECT_EQ(s.CellDisplayText(1, 4), "");  // no hook, null
  // Three rows, so 3 is the first index past the end.
  EXPECT_THROW(s.CellDisplayText(3, 0), DatabaseError);
  // The name is checked even when the call would remove a hook; with a known name, nullptr removes
  // it and the plain text returns.
  EXPECT_THROW(s.SetGetText("NOPE", nullptr), DatabaseError);
  s.SetGetText("CODE", nullptr);
  EXPECT_EQ(s.CellDisplayText(1, 0), "B");
}

TEST_F(Fields, HooksReadingOtherFieldsGetThePeekedRowToo) {
  s.Cancel();
  AddRow(s, {"A", "", 1.0});
  AddRow(s, {"B", "", 2.0});
  // The hook reads VALUE through the set and not through f, so peeking must redirect reads of the
  // whole set, or row 1 would show "B=1".
  s.SetGetText("CODE", [this](const plat::Field& f) { return f.AsString() + "=" + s.FieldByName("VALUE").AsString(); });
  s.First();
  EXPECT_EQ(s.CellDisplayText(1, 0), "B=2");
  EXPECT_EQ(s.CellDisplayText(0, 0), "A=1");
  // While editing, the cursor row shows the buffer, a peeked row its stored values.
  s.Edit();
  s.FieldByName("VALUE").SetAsFloat(9);
  EXPECT_EQ(s.FieldByName("CODE").DisplayText(), "A=9");
  // Row 0 is the cursor's own row, yet asking by row number goes to the stored cells and does not
  // see the pending 9.
  EXPECT_EQ(s.CellDisplayText(0, 0), "A=1");
}

TEST_F(Fields, FieldNamesAreCaseInsensitive) {
  EXPECT_EQ(s.FindFieldIndex("value"), 2);
  EXPECT_EQ(s.FindFieldIndex("VaLuE"), 2);
  // The index lookup reports an unknown name with -1, while FieldAt throws on a bad index.
  EXPECT_EQ(s.FindFieldIndex("VALUES"), -1);
  EXPECT_EQ(s.FieldByName("money").name(), "MONEY");
  EXPECT_THROW(s.FieldAt(6), DatabaseError);
}

TEST(FieldStorage, RewritesAndDeletesKeepEveryValueAndReclaimSpace) {
  RecordSet s;
  Open(s, {Str("T", 0), Num("N")});
  // i % 7 dots vary the length of the texts, so a value read from a wrong offset would not match.
  for (int i = 0; i < 2000; ++i) AddRow(s, {"row" + std::to_string(i) + std::string(i % 7, '.'), double(i)});
  std::size_t before = s.MemoryUsage();
  s.SetRecNo(1000);
  // The 20000 texts come to about 289,000 bytes, 10 for the word and space plus one to five digits
  // each. Kept as garbage they would break the bound of 200,000 below.
  for (int k = 0; k < 20000; ++k) {
    s.Edit();
    s.FieldByName("T").SetAsString("rewritten " + std::to_string(k));
    s.Post();
  }
  // Old values are garbage; the arena gets compacted rather than growing without end.
  EXPECT_LT(s.MemoryUsage(), before + 200000);
  s.First();
  while (!s.Eof()) {
    // Delete leaves the cursor on the row that followed, so Next belongs to the other branch;
    // calling both would skip a row.
    if (static_cast<int>(s.FieldByName("N").AsFloat()) % 2 == 0) s.Delete();
    else s.Next();
  }
  ASSERT_EQ(s.RecordCount(), 1000);
  for (int r = 0; r < s.RecordCount(); ++r) {
    int i = static_cast<int>(std::get<double>(s.CellValue(r, 1)));
    // Record 1000 holds i = 999, an odd number, so it outlives the deletes with the last text
    // written to it.
    std::string want = i == 999 ? "rewritten 19999" : "row" + std::to_string(i) + std::string(i % 7, '.');
    ASSERT_EQ(std::get<std::string>(s.CellValue(r, 0)), want) << i;
  }
  s.EmptyDataSet();
  EXPECT_EQ(s.MemoryUsage(), 0u);
}

}  // namespace
