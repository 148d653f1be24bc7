/*
 * Keeps message lines in the order they were added, beside an index from key to line position.
 * Lookups go through the index and cut the text out of the stored line each time.
 */
#include "platform/messages.h"

namespace plat {

TMessages::TMessages(std::initializer_list<std::string_view> lines) {
  for (auto l : lines) Add(l);
}

void TMessages::Add(std::string_view line) {
  lines_.emplace_back(line);
  // try_emplace leaves an existing entry alone, so for a repeated key the first line answers,
  // though the later one is still stored and counted.
  index_.try_emplace(KeyOf(line), lines_.size() - 1);
}

std::string TMessages::KeyOf(std::string_view line) {
  auto bar = line.find('|');
  return std::string(bar == std::string_view::npos ? line : line.substr(0, bar));
}

std::string TMessages::TextOf(std::string_view line) {
  auto bar = line.find('|');
  return bar == std::string_view::npos ? std::string() : std::string(line.substr(bar + 1));
}

std::string TMessages::Msg(std::string_view key) const {
  auto it = index_.find(std::string(key));
  if (it == index_.end()) return "[" + std::string(key) + "]";
  return TextOf(lines_[it->second]);
}

bool TMessages::HasKey(std::string_view key) const { return index_.count(std::string(key)) != 0; }

int TMessages::ShowMsg(std::string_view key, MsgType type, const std::vector<MsgButton>& buttons, int) const {
  return CurrentUi().MessageDlg(Msg(key), type, buttons);
}

}  // namespace plat
