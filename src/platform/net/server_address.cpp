/*
 * Splits a server address into host, port and a secure flag; on failure the caller's output stays
 * untouched.
 */
#include "platform/net/server_address.h"

#include <charconv>

namespace plat {

bool ParseServerAddress(const std::string& text, ServerAddress& out) {
  std::string rest = text;
  bool secure = false;
  if (rest.starts_with("https://")) {
    secure = true;
    rest = rest.substr(8);
  } else if (rest.starts_with("http://")) {
    rest = rest.substr(7);
  }
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  const auto colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0 || rest.find('/') != std::string::npos) return false;
  int port = 0;
  const char* first = rest.data() + colon + 1;
  const char* last = rest.data() + rest.size();
  auto [end, ec] = std::from_chars(first, last, port);
  // Parsing stops at the first non-digit, so the end test refuses "80x".
  if (ec != std::errc() || end != last || first == last || port <= 0 || port > 65535) return false;
  out = {rest.substr(0, colon), port, secure};
  return true;
}

}  // namespace plat
