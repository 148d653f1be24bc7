/*
 * Binds a statement's parameters once to cells the object owns; each Run then sends what the
 * setters last stored, so a slot not set again keeps its value. The setter must match the slot's
 * kind.
 */
#include "server/db/reusable.h"

#include <soci/soci.h>

namespace srv::db {

Reusable::Reusable(soci::session& s, const std::string& sql, const std::vector<Slot>& slots)
    : st_(std::make_unique<soci::statement>(s)) {
  for (const auto& slot : slots) {
    // A deque keeps earlier cells in place as it grows, so the references already bound stay
    // valid.
    cells_.emplace_back();
    auto& c = cells_.back();
    if (slot.kind == Kind::Text)
      st_->exchange(soci::use(c.text, c.ind, slot.name));
    else
      st_->exchange(soci::use(c.number, c.ind, slot.name));
  }
  st_->alloc();
  st_->prepare(sql);
  st_->define_and_bind();
}

Reusable::~Reusable() = default;

void Reusable::Text(std::size_t i, const std::string& v) {
  auto& c = cells_.at(i);
  c.text = v;
  c.ind = v.empty() ? soci::i_null : soci::i_ok;
}

void Reusable::Number(std::size_t i, double v) {
  auto& c = cells_.at(i);
  c.number = v;
  c.ind = soci::i_ok;
}

void Reusable::Null(std::size_t i) { cells_.at(i).ind = soci::i_null; }

long long Reusable::Run() {
  st_->execute(true);
  return st_->get_affected_rows();
}

}  // namespace srv::db
