#pragma once
// Connections shared by the server's request threads, opened on demand.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/db/database.h"

namespace srv::db {

class Pool {
 public:
  Pool(std::string connection, std::size_t maxConnections);

  class Lease {
   public:
    Lease(Pool& pool, std::unique_ptr<Database> db) : pool_(pool), db_(std::move(db)) {}
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Database& operator*() { return *db_; }
    Database* operator->() { return db_.get(); }
    // A connection that failed is closed rather than handed to the next request.
    void Discard() { discard_ = true; }

   private:
    Pool& pool_;
    std::unique_ptr<Database> db_;
    bool discard_ = false;
  };

  Lease Acquire();
  const std::string& connection() const { return connection_; }

 private:
  void Release(std::unique_ptr<Database> db, bool discard);
  std::string connection_;
  std::size_t max_;
  std::size_t open_ = 0;
  std::vector<std::unique_ptr<Database>> idle_;
  std::mutex mutex_;
  std::condition_variable freed_;
};

// f(Database&) on a pooled connection; a connection that failed is not reused.
template <class F>
auto WithLease(Pool& pool, F&& f) {
  auto lease = pool.Acquire();
  try {
    return f(*lease);
  } catch (...) {
    lease.Discard();
    throw;
  }
}

}  // namespace srv::db
