/*
 * Sets a recorder between the screens and a live test server, and stocks that server with bank
 * returns. The World constructor wraps the connection factory, so later connections log method and
 * arguments into World::calls before passing them on. Bradesco hands out demo payables; Import
 * packs them as a return, has the server validate and then import it, and empties the log. The
 * factory is global and its lambda points at the World, so the destructor must unset it.
 */
#include "browser_world.h"

#include <gtest/gtest.h>

#include "platform/env/environment.h"
#include "platform/env/server_connection.h"
#include "platform/text.h"

namespace browsertest {

namespace {

class RecordingConnection final : public plat::ServerConnection {
 public:
  RecordingConnection(std::unique_ptr<plat::ServerConnection> inner, std::vector<browsertest::Call>& log)
      : inner_(std::move(inner)), log_(log) {}
  void Close() override { inner_->Close(); }
  bool Connected() const override { return inner_->Connected(); }
  nlohmann::json Call(const std::string& method, std::vector<nlohmann::json>& args) override {
    // Logged before forwarding: the inner call gets args by non-const reference and may change it,
    // and a call that throws is still on record.
    log_.push_back({method, args});
    return inner_->Call(method, args);
  }

 protected:
  void DoOpen() override {
    // Callers set these on the outer object, so they are copied across just before the inner one
    // opens.
    inner_->ServerName = ServerName;
    inner_->Host = Host;
    inner_->Port = Port;
    inner_->Open();
  }

 private:
  std::unique_ptr<plat::ServerConnection> inner_;
  std::vector<browsertest::Call>& log_;
};

nlohmann::json Field(const char* name, const char* kind, int size) {
  return {{"name", name}, {"kind", kind}, {"size", size}};
}

nlohmann::json Packet(nlohmann::json fields, nlohmann::json rows) {
  return {{"format", "cnab-recordset"}, {"version", 1}, {"fields", std::move(fields)}, {"rows", std::move(rows)}};
}

nlohmann::json Payload(const nlohmann::json& wrapped) {
  // A refused reply fails the test without stopping it; if it has no result the caller gets a null
  // value, on which at() throws.
  EXPECT_TRUE(wrapped.value("ok", false)) << wrapped.dump();
  return wrapped.value("result", nlohmann::json());
}

}  // namespace

World::World() : live_(std::make_unique<testsupport::LiveSession>()) {
  auto inner = plat::CurrentConnectionFactory();
  plat::SetConnectionFactory([this, inner] {
    return std::make_unique<RecordingConnection>(inner ? inner() : nullptr, calls);
  });
}

World::~World() { plat::SetConnectionFactory(nullptr); }

std::vector<Call> World::CallsOf(const std::string& method) const {
  std::vector<Call> out;
  for (const Call& c : calls)
    if (c.method == method) out.push_back(c);
  return out;
}

std::vector<srv::demo::DemoPayable> World::Bradesco(std::size_t count) {
  std::vector<srv::demo::DemoPayable> out;
  std::size_t seen = 0;
  for (const auto& p : srv::demo::ListDemoPayables(live().db())) {
    if (p.empresa != "01" || p.cdBancCnab != "237") continue;
    // used_ counts the matches given out earlier: after Bradesco(3) the next call passes over
    // three matches and starts at the fourth. A list that runs out gives fewer than count.
    if (seen++ < used_) continue;
    out.push_back(p);
    if (out.size() == count) break;
  }
  used_ += out.size();
  return out;
}

std::string World::Import(const std::vector<Line>& lines, plat::TDateTime when, const std::string& file) {
  nlohmann::json rows = nlohmann::json::array();
  int n = 0;
  for (const Line& l : lines) {
    const auto& p = l.payable;
    // Values go by position and must keep the order of the fourteen fields below.
    rows.push_back({plat::Ajusta(std::to_string(++n), 10), when, p.valor, 0.0, 0.0, p.filial, p.documento, l.situacao,
                    l.ocorrencia, "2", "BOLETO", nullptr, nullptr, nullptr});
  }
  const nlohmann::json retorno =
      Packet({Field("CDLINHA", "string", 10), Field("DTPAGAMENTO", "datetime", 0), Field("VRPAGO", "float", 0),
              Field("VRACRESCIMO", "float", 0), Field("VRDESCONTO", "float", 0), Field("CDFILIAL", "string", 4),
              Field("NRLANBOLPAG", "string", 10), Field("IDSITUCNABP", "string", 2), Field("OCORRENCIA", "string", 100),
              Field("PSOCORR", "string", 2), Field("BOLETO", "string", 10), Field("SITUACAO", "string", 2),
              Field("CDCONTA", "string", 20), Field("CDAGENCIA", "string", 10)},
             rows);
  // json::array keeps the row a list; bare braces around a pair that starts with a string would
  // make an object.
  const nlohmann::json msg = Packet({Field("CDMESSAGE", "string", 50), Field("DSMESSAGE", "string", 200)},
                                    nlohmann::json::array({{"Msg_Baixa", "Baixa realizada via importação CNAB. Retorno nº %s"}}));
  // The bank comes from the first line, so lines must not be empty.
  const nlohmann::json dados =
      Packet({Field("CDEMPRESA", "string", 2), Field("CDOPERADOR", "string", 12), Field("DSARQCNABPAG", "string", 250),
              Field("CDBANCO", "string", 3), Field("DTLANCAMENTO", "datetime", 0), Field("CDFILIAL", "string", 4)},
             nlohmann::json::array({{"01", "DEMO", "/retornos/" + file, lines.front().payable.cdBanco, when, "0001"}}));

  const nlohmann::json ocorrencias =
      Packet({Field("CDLINHA", "string", 10), Field("CDERRCNABP", "string", 10), Field("DSERRCNABP", "string", 200),
              Field("ORIGEM", "string", 1)},
             nlohmann::json::array());

  auto conn = plat::NewServerConnection();
  conn->ServerName = "PAG00200.rdmRetornoCNAB";
  conn->BeforeConnect = [](plat::ServerConnection& c) {
    c.Host = plat::WebURL();
    c.Port = plat::WebPort();
  };
  conn->Open();
  std::vector<nlohmann::json> valida{"01", lines.front().payable.cdBanco, retorno, ocorrencias, msg};
  const nlohmann::json validated = Payload(conn->Call("ValidaArqCNAB", valida));
  // The import takes the two packets that validation handed back, not the ones sent to it.
  std::vector<nlohmann::json> importa{validated.at(0), validated.at(1), dados, msg};
  const nlohmann::json done = Payload(conn->Call("ImportaCNAB", importa));
  conn->Close();
  // Keeps the import's own calls out of what a test counts later.
  calls.clear();
  return done.value("NRCNABPAG", std::string());
}

plat::TDateTime Today(int hour, int minute) {
  return plat::DataProc(plat::FiliProc()) + plat::EncodeTime(hour, minute, 0);
}

}  // namespace browsertest
