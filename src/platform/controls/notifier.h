#pragma once
// Change notices from a control object to whoever shows it (a Qt binder, a console).
#include <functional>
#include <utility>
#include <vector>

namespace plat {

enum class Prop {
  Text, Enabled, Visible, Caption, Hint, Checked, ReadOnly, Focus, ActivePage,
  Position, Range, Items, Data, State, Shown, Repaint, Destroyed
};

class Notifier {
 public:
  using Fn = std::function<void(Prop)>;
  int Subscribe(Fn fn) {
    fns_.emplace_back(next_, std::move(fn));
    return next_++;
  }
  void Unsubscribe(int id) {
    for (auto& f : fns_)
      if (f.first == id) f.second = nullptr;  // erased after any running Notify
  }
  void Notify(Prop p) {
    ++depth_;
    for (std::size_t i = 0; i < fns_.size(); ++i)
      if (fns_[i].second) {
        Fn fn = fns_[i].second;  // a listener may subscribe while it runs
        fn(p);
      }
    if (--depth_ == 0) std::erase_if(fns_, [](const auto& f) { return !f.second; });
  }

 private:
  std::vector<std::pair<int, Fn>> fns_;
  int next_ = 1;
  int depth_ = 0;
};

}  // namespace plat
