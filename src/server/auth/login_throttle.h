#pragma once
// Failed logins counted per operator and per address. After a few, the next attempt must
// wait, twice as long after every further failure up to a ceiling: guessing becomes slow,
// while nobody can be locked out for good. Kept in memory; a restart forgets it.
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace srv::auth {

struct ThrottleConfig {
  int freeFailures = 3;
  long long firstDelaySeconds = 2;
  long long maxDelaySeconds = 300;
  long long forgetAfterSeconds = 3600;  // failures this old no longer count
  std::size_t maxTracked = 20000;       // names and addresses remembered at once
};

class LoginThrottle {
 public:
  explicit LoginThrottle(ThrottleConfig config = {}) : config_(config) {}
  // Seconds before this operator, or anyone from this address, may try again; 0: now.
  // An empty operator checks the address alone.
  long long WaitSeconds(const std::string& operador, const std::string& address);
  // The number of failures in a row now counted for the operator.
  int Failed(const std::string& operador, const std::string& address);
  void Succeeded(const std::string& operador, const std::string& address);

 private:
  struct Entry {
    int failures = 0;
    long long last = 0, until = 0;
  };
  using Map = std::map<std::string, Entry>;
  long long Wait(Map& m, const std::string& key, long long now);
  int Fail(Map& m, const std::string& key, long long now);
  void Prune(Map& m, long long now);

  ThrottleConfig config_;
  std::mutex mutex_;
  Map byOperator_, byAddress_;
};

}  // namespace srv::auth
