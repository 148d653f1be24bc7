#pragma once
// The client's message table (cdsMsg: CDMESSAGE, DSMESSAGE): the server words its findings
// in the dialog's own texts.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/service/packet.h"

namespace srv {

class MsgTable {
 public:
  MsgTable() = default;
  static MsgTable FromPacket(const Packet& p);

  // The key's text with each "%s" replaced, in order, by the next argument (missing ones
  // give ""); the text is data, never a format string. A key of the server's own findings
  // that the table lacks takes the server's text; any other unknown key gives "[KEY]".
  std::string Msg(std::string_view key, const std::vector<std::string>& args = {}) const;

 private:
  std::unordered_map<std::string, std::string> texts_;
};

}  // namespace srv
