#pragma once
// The browser's test world: a live server on SQLite with the demo data and the host logged
// in as DEMO, every server call of the screens recorded on its way, and returns imported
// through the server the way the import dialog sends them.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/datetime.h"
#include "server/demo/demo_data.h"
#include "support/live_session.h"

namespace browsertest {

struct Call {
  std::string method;
  std::vector<nlohmann::json> args;
};

class World {
 public:
  World();
  ~World();
  testsupport::LiveSession& live() { return *live_; }
  std::vector<Call> calls;
  // The calls of one method, in order.
  std::vector<Call> CallsOf(const std::string& method) const;

  // The unsettled demo payables of company 01 whose account is at Bradesco.
  std::vector<srv::demo::DemoPayable> Bradesco(std::size_t count);
  // Validates and imports a Bradesco return for company 01 dated `when`; every payable
  // is reported with the situation and the occurrence codes given. Answers NRCNABPAG.
  struct Line {
    srv::demo::DemoPayable payable;
    std::string situacao = "90";
    std::string ocorrencia = "00";
  };
  std::string Import(const std::vector<Line>& lines, plat::TDateTime when, const std::string& file = "RET0001.TXT");

 private:
  std::unique_ptr<testsupport::LiveSession> live_;
  std::size_t used_ = 0;
};

// Today's processing date of branch 0001 at the given time of day.
plat::TDateTime Today(int hour = 0, int minute = 0);

}  // namespace browsertest
