/*
 * Keeps a failure count and a waiting deadline per operator and per address, in two separate maps.
 * WaitSeconds tells how long an attempt must still wait, and Failed or Succeeded records its
 * outcome; nothing here sleeps. The public methods hold the mutex, and Wait, Fail and Prune rely
 * on that.
 */
#include "server/auth/login_throttle.h"

#include <algorithm>
#include <vector>

#include "server/auth/auth.h"

namespace srv::auth {

long long LoginThrottle::Wait(Map& m, const std::string& key, long long now) {
  auto it = m.find(key);
  if (it == m.end()) return 0;
  return std::max(0LL, it->second.until - now);
}

int LoginThrottle::Fail(Map& m, const std::string& key, long long now) {
  // Pruning comes before the lookup, as it may erase the very entry that e would refer to.
  if (m.size() >= config_.maxTracked) Prune(m, now);
  Entry& e = m[key];
  if (now - e.last > config_.forgetAfterSeconds) e.failures = 0;
  e.last = now;
  ++e.failures;
  const int over = e.failures - config_.freeFailures;
  if (over > 0) {
    long long delay = config_.firstDelaySeconds;
    // With the defaults the 4th failure waits 2 s, the 5th 4 s, the 11th 256 s and the 12th 300 s;
    // doubling stops once the ceiling is reached, however many failures follow.
    for (int i = 1; i < over && delay < config_.maxDelaySeconds; ++i) delay *= 2;
    e.until = now + std::min(delay, config_.maxDelaySeconds);
  }
  return e.failures;
}

void LoginThrottle::Prune(Map& m, long long now) {
  for (auto it = m.begin(); it != m.end();)
    it = now - it->second.last > config_.forgetAfterSeconds && it->second.until <= now ? m.erase(it) : std::next(it);
  // A flood of fresh names: forget the oldest half rather than grow without bound.
  if (m.size() >= config_.maxTracked) {
    std::vector<long long> lasts;
    for (const auto& [k, e] : m) lasts.push_back(e.last);
    std::nth_element(lasts.begin(), lasts.begin() + lasts.size() / 2, lasts.end());
    // The median of the last failures; entries equal to it go too, so ties can remove more than
    // half.
    const long long cut = lasts[lasts.size() / 2];
    for (auto it = m.begin(); it != m.end();) it = it->second.last <= cut ? m.erase(it) : std::next(it);
  }
}

long long LoginThrottle::WaitSeconds(const std::string& operador, const std::string& address) {
  std::lock_guard<std::mutex> lock(mutex_);
  const long long now = NowSeconds();
  long long w = Wait(byAddress_, address, now);
  if (!operador.empty()) w = std::max(w, Wait(byOperator_, operador, now));
  return w;
}

int LoginThrottle::Failed(const std::string& operador, const std::string& address) {
  std::lock_guard<std::mutex> lock(mutex_);
  const long long now = NowSeconds();
  Fail(byAddress_, address, now);
  return Fail(byOperator_, operador, now);
}

void LoginThrottle::Succeeded(const std::string& operador, const std::string& address) {
  std::lock_guard<std::mutex> lock(mutex_);
  byOperator_.erase(operador);
  byAddress_.erase(address);
}

}  // namespace srv::auth
