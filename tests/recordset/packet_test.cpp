// JSON data packets: exact shape, round trips, validation.
#include <nlohmann/json.hpp>

#include "recordset_test_util.h"

using namespace rs_test;
using nlohmann::json;
using plat::DatabaseError;
using plat::RecordSet;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Checks the JSON form of a record set in both directions. Fill builds the set that most tests
// start from, ToPacket turns it into JSON, and LoadPacket reads such a document back. The tests
// compare whole packets, so that a lost attribute or row shows up. They also separate two kinds of
// failure: an invalid packet changes nothing, while a filter that does not fit the new fields
// fails after the rows were replaced.
void Fill(RecordSet& s) {
  auto code = Str("CDLINHA", 10, true);
  code.label = "Linha";
  auto paid = Num("VRPAGO", "#,##0.00");
  paid.visible = false;
  Open(s, {code, paid, Dt("DTPAGAMENTO")});
  AddRow(s, {"0000000001", 123.45, 45000.0});
  // An empty value list posts a row in which every field is null.
  AddRow(s, {});
  AddRow(s, {"Ação ñ 日本", -0.5});
}

TEST(Packet, HasTheWireShape) {
  RecordSet s;
  Fill(s);
  json want = json::parse(R"({
    "format": "cnab-recordset", "version": 1,
    "fields": [
      {"name": "CDLINHA", "kind": "string", "size": 10, "fixed": true, "label": "Linha", "visible": true,
       "displayFormat": "", "editMask": ""},
      {"name": "VRPAGO", "kind": "float", "size": 0, "fixed": false, "label": "", "visible": false,
       "displayFormat": "#,##0.00", "editMask": ""},
      {"name": "DTPAGAMENTO", "kind": "datetime", "size": 0, "fixed": false, "label": "", "visible": true,
       "displayFormat": "", "editMask": ""}],
    "rows": [["0000000001", 123.45, 45000.0], [null, null, null], ["Ação ñ 日本", -0.5, null]]})");
  EXPECT_EQ(s.ToPacket(), want);
  // Checked as text because json equality treats 45000 and 45000.0 as equal, so the comparison
  // above would not notice a lost decimal part.
  EXPECT_THAT(s.ToPacket().dump(), HasSubstr("[\"0000000001\",123.45,45000.0]"));
}

TEST(Packet, RoundTripsIncludingHiddenRowsButNotThePendingOne) {
  RecordSet a;
  Fill(a);
  a.SetFilter("VRPAGO > 0");
  a.SetFiltered(true);
  a.Append();
  a.FieldByName("CDLINHA").SetAsString("pending");
  json p = a.ToPacket();
  // Only the first row passes the filter, yet all three stored rows are written. The appended
  // record is left out because it has not been posted.
  EXPECT_EQ(p["rows"].size(), 3u);

  RecordSet b;
  b.LoadPacket(p);
  EXPECT_EQ(b.State(), plat::DataSetState::Browse);
  EXPECT_EQ(b.Fields()[0].label, "Linha");
  EXPECT_TRUE(b.Fields()[0].fixed);
  EXPECT_FALSE(b.Fields()[1].visible);
  EXPECT_THAT(Column(b, "CDLINHA"), ElementsAre("0000000001", "<null>", "Ação ñ 日本"));
  EXPECT_EQ(b.ToPacket(), p);
}

TEST(Packet, ZeroRowsAndOmittedMembersAreFine) {
  RecordSet s;
  s.LoadPacket(json::parse(R"({"format":"cnab-recordset","version":1,
      "fields":[{"name":"A","kind":"string","size":3},{"name":"N","kind":"float","size":0}],"rows":[]})"));
  EXPECT_TRUE(s.Active());
  EXPECT_EQ(s.RecordCount(), 0);
  EXPECT_TRUE(s.Eof());
  // Members missing from the packet get defaults: visible is true and fixed is false.
  EXPECT_TRUE(s.Fields()[0].visible);
  EXPECT_FALSE(s.Fields()[0].fixed);
  EXPECT_EQ(s.Fields()[1].kind, plat::FieldKind::Float);

  // Texts from the wire are cut like field writes; empty texts become nulls.
  s.LoadPacket(json::parse(R"({"format":"cnab-recordset","version":1,
      "fields":[{"name":"A","kind":"string","size":3}],"rows":[["abcdef"],[""],["çãõx"]]})"));
  // The cut counts characters, not bytes: "çãõx" keeps three letters, although they take six bytes
  // in UTF-8.
  EXPECT_THAT(Column(s, "A"), ElementsAre("abc", "<null>", "çãõ"));
}

TEST(Packet, InvalidPacketsAreRejectedAndLeaveTheSetAsItWas) {
  const char* base = R"({"format":"cnab-recordset","version":1,"fields":[{"name":"A","kind":"string","size":3},
                        {"name":"N","kind":"float","size":0}],"rows":[["x",1]]})";
  // In a merge patch null removes a member and an array replaces the old one whole. Each case
  // should break one rule only: "duplicate" keeps the base row, which still fits its two fields.
  struct {
    const char* what;
    const char* patch;  // JSON merge patch over base, or a whole document when not an object
  } const cases[] = {
      {"array", "[1]"},
      {"format", R"({"format":"other"})"},
      {"no format", R"({"format":null})"},
      {"version", R"({"version":2})"},
      {"version type", R"({"version":"1"})"},
      {"no fields", R"({"fields":null})"},
      {"no rows", R"({"rows":null})"},
      {"empty fields", R"({"fields":[]})"},
      {"kind", R"({"fields":[{"name":"A","kind":"blob","size":3}],"rows":[]})"},
      {"no size", R"({"fields":[{"name":"A","kind":"string"}],"rows":[]})"},
      {"negative size", R"({"fields":[{"name":"A","kind":"string","size":-1}],"rows":[]})"},
      {"no name", R"({"fields":[{"kind":"string","size":3}],"rows":[]})"},
      {"duplicate", R"({"fields":[{"name":"A","kind":"string","size":1},{"name":"a","kind":"float","size":0}]})"},
      {"label type", R"({"fields":[{"name":"A","kind":"string","size":3,"label":5}],"rows":[]})"},
      {"visible type", R"({"fields":[{"name":"A","kind":"string","size":3,"visible":"yes"}],"rows":[]})"},
      {"arity", R"({"rows":[["x"]]})"},
      {"row type", R"({"rows":[{"A":"x"}]})"},
      {"number in text", R"({"rows":[[1,1]]})"},
      {"text in number", R"({"rows":[["x","1"]]})"},
      {"bool", R"({"rows":[["x",true]]})"},
  };
  RecordSet s;
  Fill(s);
  // Taken once and compared after every case, so even a partly applied packet would be noticed.
  const json before = s.ToPacket();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json patch = json::parse(c.patch);
    json packet = json::parse(base);
    if (patch.is_object()) packet.merge_patch(patch);
    else packet = patch;
    try {
      s.LoadPacket(packet);
      ADD_FAILURE() << "accepted " << packet.dump();
    } catch (const plat::FilterError&) {
      ADD_FAILURE() << "filter error";
    } catch (const DatabaseError& e) {
      EXPECT_THAT(e.what(), StartsWith("Pacote de dados inválido: "));
    }
    EXPECT_EQ(s.ToPacket(), before);
  }
}

TEST(Packet, LoadingKeepsTheFilterAndAnnouncesTheNewRows) {
  RecordSet s;
  Fill(s);
  s.SetFilter("VRPAGO > 0");
  s.SetFiltered(true);
  s.Last();
  json p = s.ToPacket();
  // The value 7.0 passes the filter, so the new row must appear without the filter being set
  // again.
  p["rows"].push_back({"0000000004", 7.0, nullptr});
  EventLog ev(s);
  s.LoadPacket(p);
  // One scroll is announced for the whole load, and listeners hear the reset after it.
  EXPECT_THAT(ev.log, ElementsAre("AfterScroll", "L:Scroll", "L:Reset"));
  EXPECT_TRUE(s.Filtered());
  EXPECT_THAT(Column(s, "CDLINHA"), ElementsAre("0000000001", "0000000004"));
  EXPECT_EQ(s.RecNo(), 1);
}

TEST(Packet, AFilterThatNoLongerFitsIsSwitchedOffAndReported) {
  RecordSet s;
  Fill(s);
  s.SetFilter("VRPAGO > 0");
  s.SetFiltered(true);
  json p = json::parse(R"({"format":"cnab-recordset","version":1,
      "fields":[{"name":"OTHER","kind":"string","size":3}],"rows":[["a"],["b"]]})");
  // The new fields lack VRPAGO, so the filter cannot be applied. The exception arrives with the
  // new rows already in place, and only filtering is switched off while its text is kept.
  EXPECT_THROW(s.LoadPacket(p), plat::FilterError);
  EXPECT_FALSE(s.Filtered());
  EXPECT_EQ(s.Filter(), "VRPAGO > 0");
  EXPECT_THAT(Column(s, "OTHER"), ElementsAre("a", "b"));
  EXPECT_EQ(Current(s, "OTHER"), "a");
}

TEST(Packet, HooksSurviveALoadWithTheSameFields) {
  RecordSet s;
  Fill(s);
  s.SetGetText("CDLINHA", [](const plat::Field& f) { return "L" + f.AsString(); });
  // Loads the set's own packet, so the field definitions match and the text hook must still be
  // attached to the column.
  s.LoadPacket(s.ToPacket());
  EXPECT_EQ(s.CellDisplayText(0, 0), "L0000000001");
}

}  // namespace
