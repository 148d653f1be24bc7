/*
 * Adds what a request still lacks to the shared byte count, without a mutex.
 */
#include "server/http/body_budget.h"

namespace srv::http {

bool BodyBudget::Share::HoldAtLeast(std::size_t bytes) {
  if (bytes <= held_) return true;
  const std::size_t more = bytes - held_;
  std::size_t used = budget_.used_.load();
  do {
    // The second test catches wraparound of the sum.
    if (used + more > budget_.total_ || used + more < used) return false;
  } while (!budget_.used_.compare_exchange_weak(used, used + more));
  held_ = bytes;
  return true;
}

}  // namespace srv::http
