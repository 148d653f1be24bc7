#pragma once
// A statement prepared once and run for many rows: the hot loops of an import.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <soci/soci-backend.h>

#include "server/db/sql.h"

namespace soci {
class statement;
}

namespace srv::db {

class Reusable {
 public:
  enum class Kind { Text, Number };
  struct Slot {
    std::string name;
    Kind kind;
  };

  Reusable(soci::session& s, const std::string& sql, const std::vector<Slot>& slots);
  ~Reusable();
  Reusable(const Reusable&) = delete;
  Reusable& operator=(const Reusable&) = delete;

  void Text(std::size_t i, const std::string& v);  // "" binds NULL
  void Number(std::size_t i, double v);
  void Null(std::size_t i);
  long long Run();  // affected rows

 private:
  struct Cell {
    std::string text;
    double number = 0;
    soci::indicator ind = soci::i_null;
  };
  std::deque<Cell> cells_;
  std::unique_ptr<soci::statement> st_;
};

}  // namespace srv::db
