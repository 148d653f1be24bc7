#pragma once
// Message tables: lines "key|text" in a fixed order; code holds keys, the table the texts.
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui.h"

namespace plat {

class TMessages {
 public:
  TMessages() = default;
  TMessages(std::initializer_list<std::string_view> lines);

  void Add(std::string_view line);
  // Text of the key's line (the text after the first "|"). A key without a line gives
  // the key itself in brackets, "[KEY]", so a missing text is visible but never fatal.
  std::string Msg(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  // Shows the key's text in a message dialog; returns the answer.
  int ShowMsg(std::string_view key, MsgType type, const std::vector<MsgButton>& buttons, int helpContext = 0) const;

  int GetMsgCount() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
  const std::vector<std::string>& Lines() const { return lines_; }

  static std::string KeyOf(std::string_view line);
  static std::string TextOf(std::string_view line);

 private:
  std::vector<std::string> lines_;
  std::unordered_map<std::string, std::size_t> index_;  // first line of each key
};

}  // namespace plat
