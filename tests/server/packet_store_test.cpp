// The packet held by column: cells read back as sent, the moves and cuts of the working set,
// and its text written straight from the columns as the tree's dump() writes it.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/http/answer_text.h"
#include "server/http/packet_text.h"
#include "server/service/packet.h"
#include "server/service/packet_answer.h"

namespace {

using nlohmann::json;
using srv::Packet;

// Every kind of cell a client sends: integers, unsigned, negative zero, a huge float,
// escapes, texts that are not UTF-8, nulls; and fields with every attribute.
json Sent() {
  return json::parse(R"({"format": "cnab-recordset", "version": 1, "fields": [
      {"name": "T", "kind": "string", "size": 3, "label": "Texto", "visible": false},
      {"name": "F", "kind": "float"}, {"name": "D", "kind": "datetime", "size": 0}],
    "rows": [["abcdef", 1, 45100.5], ["é\"\\\n", -0.0, null], [null, 1e300, 18446744073709551615],
             ["", -7, 2.0]]})");
}

TEST(PacketStore, ReadsBackEveryCellAsSent) {
  json sent = Sent();
  sent["rows"].push_back({std::string("a\xff" "b"), 0.1, -1});
  const Packet p = Packet::Parse(sent, 10);
  ASSERT_EQ(p.RowCount(), 5u);
  EXPECT_EQ(p.Str(0, "T"), "abcdef");  // a packet received is not cut
  EXPECT_EQ(p.Str(0, "F"), "1");       // an integer stays one
  EXPECT_EQ(p.Str(3, "D"), "2.0");
  EXPECT_DOUBLE_EQ(p.Num(0, "D"), 45100.5);
  EXPECT_TRUE(p.IsNull(1, "D"));
  EXPECT_TRUE(p.IsNull(0, "ausente"));
  EXPECT_FALSE(p.IsNull(3, "T"));  // an empty text is not null
  EXPECT_EQ(p.ToJson()["rows"], sent["rows"]);
}

TEST(PacketStore, SettersCutTextsAndKeepNumbersKinds) {
  Packet p = Packet::Parse(Sent(), 10);
  const std::size_t row = p.AddRow();
  EXPECT_TRUE(p.IsNullAt(row, 0));
  p.SetStr(row, "T", "ãçõxyz");
  EXPECT_EQ(p.Str(row, "T"), "ãçõ");  // cut by characters, not bytes
  p.Set(row, "F", 3);
  EXPECT_EQ(p.Str(row, "F"), "3");
  p.SetNumAt(row, 1, 3);
  EXPECT_EQ(p.Str(row, "F"), "3.0");
  p.SetStr(row, "T", "");
  EXPECT_TRUE(p.IsNull(row, "T"));
  EXPECT_THROW(p.Set(row, "T", json::array()), srv::PacketError);
  EXPECT_THROW(p.Set(row, "ausente", 1), srv::PacketError);
}

TEST(PacketStore, MoveColumnKeepsOnlyCellsOfTheFieldsKind) {
  Packet in = Packet::Parse(Sent(), 10);
  in.SetStr(2, "T", "zz");
  const srv::PacketField text = srv::FieldOf("X", "string", 2), number = srv::FieldOf("Y", "float");
  Packet out({text, number, number});
  for (std::size_t r = 0; r < in.RowCount(); ++r) out.AddRow();
  out.MoveColumnFrom(0, in, 0);  // texts, cut to the new size
  out.MoveColumnFrom(1, in, 2);
  out.MoveColumnFrom(2, in, 1);
  EXPECT_EQ(out.Str(0, "X"), "ab");
  EXPECT_EQ(out.Str(2, "X"), "zz");
  EXPECT_EQ(out.Str(3, "X"), "");
  EXPECT_FALSE(out.IsNull(3, "X"));
  EXPECT_EQ(out.CellJson(2, 1), json(18446744073709551615u));
  EXPECT_TRUE(in.IsNullAt(0, 0));  // moved out

  Packet wrong({number});
  for (std::size_t r = 0; r < 4; ++r) wrong.AddRow();
  Packet again = Packet::Parse(Sent(), 10);
  wrong.MoveColumnFrom(0, again, 0);  // texts into a number field: dropped
  for (std::size_t r = 0; r < 4; ++r) EXPECT_TRUE(wrong.IsNullAt(r, 0));
}

TEST(PacketText, WritesWhatTheTreesDumpWrites) {
  json sent = Sent();
  sent["rows"].push_back({std::string("a\xff" "b\xc3"), 0.1, -1});  // not UTF-8: replaced
  sent["rows"].push_back({"a\"b\\c", 1, 2});                              // ASCII that needs escapes
  sent["rows"].push_back({" ~\x7f", 3, 4});
  Packet filled = Packet::Parse(sent, 10);
  filled.SetStr(0, "T", "\x01\x1f");
  srv::PacketField f = srv::FieldOf("M", "string", 5);
  f.fixed = true;
  f.displayFormat = "#0";
  f.editMask = "99";
  const Packet cases[] = {filled, Packet({f}), Packet()};
  for (const Packet& p : cases) {
    std::string out = "prefixo:";
    srv::http::WritePacket(p, out);
    EXPECT_EQ(out, "prefixo:" + p.ToJson().dump(-1, ' ', false, json::error_handler_t::replace));
  }
}

TEST(PacketText, AnAnswersSlotsAreWrittenAsTheirPacketsTrees) {
  srv::PacketAnswer answer;
  answer.body = {{"ok", true}, {"result", json::array({answer.Slot(Packet::Parse(Sent(), 10)), answer.Slot(Packet())})}};
  srv::PacketAnswer copy = answer;
  const std::string tree = copy.TakeJson().dump();
  std::string out;
  srv::http::WriteAnswer(std::move(answer.body), answer.packets, out);
  EXPECT_EQ(out, tree);
  EXPECT_EQ(json::parse(out)["result"][0]["rows"], Sent()["rows"]);
}

}  // namespace
