/*
 * Holds a progress position and its range, and reports changes through Changed.
 */
#pragma once
#include "platform/controls/control.h"

namespace plat {

// Progress gauge: a position between MinValue and MaxValue.
class TGauge : public TControl {
 public:
  using TControl::TControl;
  long long MinValue() const { return min_; }
  long long MaxValue() const { return max_; }
  long long Progress() const { return progress_; }
  void SetRange(long long min, long long max) {
    min_ = min;
    // A maximum below the minimum collapses to the minimum, and Fraction then returns 0 instead of
    // dividing by zero.
    max_ = max > min ? max : min;
    Changed(Prop::Range);
  }
  void SetProgress(long long p) {
    // With 0 to 100, 150 is stored as 100; a second 150 raises no notice.
    p = p < min_ ? min_ : (p > max_ ? max_ : p);
    if (p == progress_) return;
    progress_ = p;
    Changed(Prop::Position);
  }
  // Share done, 0 to 1.
  double Fraction() const { return max_ > min_ ? static_cast<double>(progress_ - min_) / static_cast<double>(max_ - min_) : 0; }

 private:
  long long min_ = 0, max_ = 100, progress_ = 0;
};

}  // namespace plat
