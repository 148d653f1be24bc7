// A request as the server decodes and dispatches it must never crash it, whatever the
// bytes: the method, whether a live session is named, and the body come from the input.
// Input: byte 0 picks the method, byte 1 the Authorization header, the rest is the body.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "server/auth/auth.h"
#include "server/auth/session_store.h"
#include "server/db/migrations.h"
#include "server/db/pool.h"
#include "server/db/reference_data.h"
#include "server/demo/demo_data.h"
#include "server/http/dispatch.h"
#include "server/http/answer_text.h"
#include "server/http/request_json.h"
#include "server/service/packet_answer.h"
#include "server/service/packet_arg.h"

namespace {

const char* const kMethods[] = {"Login",         "Logout",          "GetCNABPag",    "GetBoletoPag",
                                "GetErroCNABPag", "GetEmprBanc",     "GetParametros", "ValidaArqCNAB",
                                "ImportaCNAB",   "VerificaEstorno", "GeraEstorno",   "GetChaveBolCaixa",
                                "GetBolBanrisul", "Inexistente"};

struct World {
  std::string conn;
  std::unique_ptr<srv::db::Pool> pool;
  std::unique_ptr<srv::http::Dispatcher> dispatcher;
  std::string token;
};

World& TheWorld() {
  static World w = [] {
    World w;
    auto path = std::filesystem::temp_directory_path() / ("cnab_http_fuzz_" + std::to_string(::getpid()) + ".db");
    for (const char* ext : {"", "-wal", "-shm", "-sessoes", "-sessoes-wal", "-sessoes-shm"})
      std::filesystem::remove(path.string() + ext);
    w.conn = "sqlite:" + path.string();
    {
      srv::db::Database db(w.conn);
      srv::db::Migrate(db);
      srv::db::LoadReferenceData(db, CNAB_DEFAULT_DATA_DIR);
      srv::demo::DemoOptions opt;
      opt.password = "fuzz";
      opt.cost = srv::auth::HashCost::Minimal;
      srv::demo::InitDemo(db, opt);
    }
    w.pool = std::make_unique<srv::db::Pool>(w.conn, 1);
    w.dispatcher = std::make_unique<srv::http::Dispatcher>(*w.pool, srv::http::DispatchConfig{});
    w.token = srv::auth::SessionStore(*w.pool).Login("DEMO", "fuzz", 1'000'000'000)->token;
    return w;
  }();
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  World& w = TheWorld();
  const std::string method = kMethods[data[0] % std::size(kMethods)];
  std::string authorization;
  switch (data[1] % 4) {
    case 1:
      // Logging out would end the session every later input relies on.
      if (method != "Logout") authorization = "Bearer " + w.token;
      break;
    case 2:
      authorization = "Bearer " + std::string(64, 'f');
      break;
    case 3:
      authorization = "Basic " + w.token;
      break;
  }
  std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
  // A request decoded event by event holds the arguments a whole parse finds.
  const srv::http::DecodedRequest decoded = srv::http::DecodeRequest(body);
  if (decoded.status == srv::http::DecodedRequest::Status::Ok) {
    const auto whole = nlohmann::json::parse(body, nullptr, false);
    if (!whole.is_object()) __builtin_trap();
    const auto args = whole.value("args", nlohmann::json::array());
    if (args != nlohmann::json(decoded.args)) __builtin_trap();
  }
  // The first argument's rows streamed out of its tree make what Parse makes of the whole.
  srv::http::DecodedRequest streamed =
      srv::http::DecodeRequest(body, std::nullopt, srv::http::kMaxJsonDepth, srv::http::StreamedPacket{0, 4});
  if (streamed.status != decoded.status) __builtin_trap();
  if (streamed.rows) {
    const auto outcome = [](auto&& take) {
      try {
        return "ok " + take().ToJson().dump();
      } catch (const std::exception& e) {
        return std::string("erro ") + e.what();
      }
    };
    srv::PacketArg arg(std::move(streamed.args.at(0)), std::move(streamed.rows));
    if (outcome([&] { return arg.Take(4); }) != outcome([&] { return srv::Packet::Parse(decoded.args.at(0), 4); }))
      __builtin_trap();
  }
  if (body.size() <= w.dispatcher->BodyLimit(method, 1 << 20)) {
    srv::http::Reply r = w.dispatcher->Handle(method, authorization, body, "10.0.0.1");
    // The answer as written piece by piece must be the text dump() gives.
    srv::PacketAnswer tree{r.body, r.packets};
    const std::string whole = tree.TakeJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string written;
    srv::http::WriteAnswer(std::move(r.body), r.packets, written);
    if (written != whole) __builtin_trap();
  }
  return 0;
}
