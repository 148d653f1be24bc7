#pragma once
// Where the application server is: "host:port" (HTTP), "http://host:port" or
// "https://host:port" (HTTPS, its certificate checked).
#include <string>

namespace plat {

struct ServerAddress {
  std::string host;
  int port = 0;
  bool secure = false;
};

// False when the text is none of the three forms, or the port is out of range.
bool ParseServerAddress(const std::string& text, ServerAddress& out);

}  // namespace plat
