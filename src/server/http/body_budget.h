#pragma once
// The bytes of request bodies held by the server at one time, across all connections: a
// body is counted from the moment it is announced until its answer is sent, so a burst of
// big requests is refused instead of exhausting memory.
#include <atomic>
#include <cstddef>

namespace srv::http {

class BodyBudget {
 public:
  explicit BodyBudget(std::size_t totalBytes) : total_(totalBytes) {}

  // What one request holds; given back when it goes.
  class Share {
   public:
    explicit Share(BodyBudget& budget) : budget_(budget) {}
    ~Share() { budget_.used_ -= held_; }
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;
    // Raises the share to at least bytes; false, holding what it had, when the total is spent.
    bool HoldAtLeast(std::size_t bytes);
    std::size_t held() const { return held_; }

   private:
    BodyBudget& budget_;
    std::size_t held_ = 0;
  };

  std::size_t used() const { return used_; }

 private:
  const std::size_t total_;
  std::atomic<std::size_t> used_{0};
};

}  // namespace srv::http
