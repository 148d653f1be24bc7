// The request decoded event by event and the answer written piece by piece must mean and
// read exactly what a whole parse and a whole dump do.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/http/answer_text.h"
#include "server/http/request_json.h"
#include "server/service/packet.h"
#include "server/service/packet_arg.h"

namespace {

using nlohmann::json;
using srv::http::DecodedRequest;
using srv::http::DecodeRequest;
using Status = DecodedRequest::Status;

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(DecodeRequest, RefusesWhatIsNotARequestObject) {
  struct Case {
    std::string text;
    Status status;
  } cases[] = {
      {"", Status::NotJson},
      {"[1, 2]", Status::NotJson},
      {"\"args\"", Status::NotJson},
      {"{\"args\": [1,]}", Status::NotJson},
      {"{\"args\": [1]} x", Status::NotJson},                 // something after the request
      {"{\"args\": [], \"outro\": [}", Status::NotJson},      // broken where nothing is kept
      {"{\"args\": {\"a\": 1}}", Status::ArgsNotList},
      {"{\"args\": \"x\"}", Status::ArgsNotList},
      {"{\"args\": [1], \"args\": 2}", Status::ArgsNotList},  // the last one counts
      {"{\"args\": 2, \"args\": [1]}", Status::Ok},
      {"{\"args\": \"x\", \"z\": [}", Status::NotJson},       // not JSON comes first
      {"{}", Status::Ok},
      {"{\"args\": " + Nested(63) + "}", Status::Ok},         // 64 levels with the request's own
      {"{\"args\": " + Nested(64) + "}", Status::NotJson},
      {"{\"x\": " + Nested(64) + ", \"args\": []}", Status::NotJson},  // also where nothing is kept
      {"{\"args\": " + Nested(150000) + "}", Status::NotJson},
      {"{\"args\": [\"[[[[[[[[\"]}", Status::Ok},             // brackets in a text are not nesting
  };
  for (const auto& c : cases) {
    DecodedRequest r = DecodeRequest(c.text);
    EXPECT_EQ(r.status, c.status) << c.text.substr(0, 80);
    if (r.status != Status::Ok) {
      EXPECT_TRUE(r.args.empty()) << c.text.substr(0, 80);
    }
  }
}

TEST(DecodeRequest, ArgumentsAreTheValuesAWholeParseGives) {
  const std::string text =
      R"({"versao": {"x": [1, {"y": 2}]}, "args": ["01", null, 45100.5, -3, 18446744073709551615, true,)"
      R"( {"format": "cnab-recordset", "fields": [{"name": "A", "size": 2}], "rows": [["x\u00e9", 1.5], [null, 2]],)"
      R"( "k": {"a": [], "b": {}}, "k": 3}, [[], [[1]]], "t\"\\"], "z": 1})";
  DecodedRequest r = DecodeRequest(text);
  ASSERT_EQ(r.status, Status::Ok);
  const json whole = json::parse(text)["args"];
  ASSERT_EQ(r.args.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(r.args[i], whole[i]) << i;
    EXPECT_EQ(r.args[i].type(), whole[i].type()) << i;  // integers stay integers
  }
  EXPECT_TRUE(DecodeRequest("{\"outro\": 1}").args.empty());
}

TEST(DecodeRequest, AHollowArgumentKeepsItsKindButNotItsContent) {
  const std::string text = R"({"args": [{"rows": [[1]]}, {"rows": [[2]], "x": {"y": 3}}, {"rows": []}, "s"]})";
  DecodedRequest r = DecodeRequest(text, 1);
  ASSERT_EQ(r.status, Status::Ok);
  EXPECT_EQ(r.args[0], json::parse(R"({"rows": [[1]]})"));
  EXPECT_EQ(r.args[1], json::object());
  EXPECT_EQ(r.args[2], json::parse(R"({"rows": []})"));
  EXPECT_EQ(DecodeRequest(R"({"args": [1, "texto"]})", 1).args[1], "texto");  // only an object is hollowed
  EXPECT_EQ(DecodeRequest(R"({"args": [1, {"a": [}]})", 1).status, Status::NotJson);  // still checked as JSON
}

// What taking a packet gives: its tree, or the text of what it throws.
template <class F>
std::string Outcome(F&& take) {
  try {
    return "ok " + take().ToJson().dump();
  } catch (const std::exception& e) {
    return std::string("erro ") + e.what();
  }
}

TEST(DecodeRequest, AStreamedPacketIsWhatParseMakesOfTheWholeTree) {
  constexpr std::size_t kMaxRows = 3;
  const std::string f2 = R"("fields": [{"name": "A"}, {"name": "V", "kind": "float"}])";
  const std::string fmt = R"("format": "cnab-recordset")";
  const std::string cases[] = {
      "{" + fmt + ", " + f2 + R"(, "rows": [["x", 1], [null, 2.5], ["é", null]], "version": 1})",
      "{" + fmt + R"(, "rows": [["x", 1]], )" + f2 + "}",  // rows before the fields
      "{" + fmt + ", " + f2 + R"(, "rows": [["x", 1, 2]], "rows": [["y", 3]]})",  // the last rows count
      "{" + fmt + ", " + f2 + R"(, "rows": []})",
      "{" + f2 + R"(, "rows": [["x", 1]]})",                       // no format
      R"({"format": 1, "rows": []})",                              // a format that is no text
      "{" + fmt + R"(, "rows": [["x"]]})",                         // no fields
      "{" + fmt + ", " + f2 + R"(, "rows": {"a": [1]}})",          // rows not a list
      "{" + fmt + ", " + f2 + R"(, "rows": [["x", 1], 7, ["y", [1]], []]})",  // too many and bad: the count first
      "{" + fmt + R"(, "fields": [{"name": "A"}, {"kind": "float"}], "rows": [7]})",
      "{" + fmt + R"(, "fields": [{"name": "A", "kind": "int"}], "rows": []})",
      "{" + fmt + R"(, "fields": [{"name": "A"}, {"name": "A"}], "rows": []})",
      "{" + fmt + ", " + f2 + R"(, "rows": [["x", 1], "linha"]})",
      "{" + fmt + ", " + f2 + R"(, "rows": [["x"], ["y", 1]]})",   // the first row too narrow
      "{" + fmt + ", " + f2 + R"(, "rows": [["x", 1], ["y", 1, 2]]})",
      "{" + fmt + ", " + f2 + R"(, "rows": [["x", 1], ["y", true]]})",
      "{" + fmt + ", " + f2 + R"(, "rows": [["x", 1], [{"a": 1}, 1, 2]]})",  // width before the cells
      "{" + fmt + ", " + f2 + R"(, "rows": [["x", 1], ["y", "2"]]})",  // a text in a number field
      "{" + fmt + ", " + f2 + R"(, "rows": [[1, 1], ["y", [2]]]})",    // the first bad cell in order
  };
  for (const auto& text : cases) {
    DecodedRequest req = DecodeRequest("{\"args\": [" + text + "]}", std::nullopt, srv::http::kMaxJsonDepth,
                                       srv::http::StreamedPacket{0, kMaxRows});
    ASSERT_EQ(req.status, Status::Ok) << text;
    ASSERT_EQ(req.args.size(), 1u);
    ASSERT_TRUE(req.rows) << text;
    if (req.args[0].contains("rows") && req.args[0]["rows"].is_array()) EXPECT_TRUE(req.args[0]["rows"].empty());
    srv::PacketArg arg(std::move(req.args[0]), std::move(req.rows));
    EXPECT_EQ(Outcome([&] { return arg.Take(kMaxRows); }),
              Outcome([&] { return srv::Packet::Parse(json::parse(text), kMaxRows); }))
        << text;
  }
  // Only an object at the packet's place is streamed; the other arguments are trees.
  DecodedRequest other = DecodeRequest(R"({"args": [[["x"]], {"rows": [[1]]}]})", std::nullopt,
                                       srv::http::kMaxJsonDepth, srv::http::StreamedPacket{0, 2});
  EXPECT_FALSE(other.rows);
  EXPECT_EQ(other.args[1]["rows"], json::parse("[[1]]"));
}

TEST(WriteAnswer, WritesWhatDumpWritesAndEmptiesTheTree) {
  const json cases[] = {
      json::parse(R"({"result": {"format": "cnab-recordset", "version": 1, "fields": [{"name": "A", "size": 2}],)"
                  R"( "rows": [["x", 1.5, null], ["é\"\\\n", 1e300, -0.0], []]}, "byref": {"1": "a"}})"),
      json::parse(R"({"result": [{"rows": [[1, [2, {"a": []}]]]}, [], {}, [[[]]]], "error": null})"),
      json::parse(R"({"error": {"code": "X", "message": "Sessão inexistente"}})"),
      json::parse(R"([1, 2, "três"])"),
      json(nullptr),
      json::object(),
      json({{"bad", std::string("a\xff" "b")}, {"rows", {{std::string("\xc3"), 1}}}}),  // not UTF-8: replaced
      json({{std::string("k\xfe"), {{1}}}}),
  };
  for (const auto& c : cases) {
    json tree = c;
    std::string out = "prefixo:";
    srv::http::WriteAnswer(std::move(tree), out);
    EXPECT_EQ(out, "prefixo:" + c.dump(-1, ' ', false, json::error_handler_t::replace));
    EXPECT_TRUE(tree.is_null());
  }
}

}  // namespace
