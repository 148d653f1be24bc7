/*
 * Hands out database connections one holder at a time: Acquire takes an idle one or opens a new
 * one within the limit, and the Lease's destructor gives it back through Release, which wakes one
 * waiter.
 */
#include "server/db/pool.h"

namespace srv::db {

Pool::Pool(std::string connection, std::size_t maxConnections)
    : connection_(std::move(connection)), max_(maxConnections ? maxConnections : 1) {}

Pool::Lease::~Lease() {
  if (db_) pool_.Release(std::move(db_), discard_);
}

Pool::Lease Pool::Acquire() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || open_ < max_; });
    if (!idle_.empty()) {
      auto db = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(db));
    }
    // Counted before the lock is dropped, so the open runs unlocked and the limit still holds.
    ++open_;
  }
  try {
    return Lease(*this, std::make_unique<Database>(connection_));
  } catch (...) {
    std::lock_guard<std::mutex> lock(mutex_);
    --open_;
    freed_.notify_one();
    throw;
  }
}

void Pool::Release(std::unique_ptr<Database> db, bool discard) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (discard)
    --open_;
  else
    idle_.push_back(std::move(db));
  freed_.notify_one();
}

}  // namespace srv::db
