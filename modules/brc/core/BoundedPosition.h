// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace kv {

// An integer kept inside [Min, Max] that reacts when it moves, the way a
// slider does. Every recalculation of the bitrate model relies on two rules:
// a reaction runs only when the value really moves, and a range whose maximum
// would fall below its minimum is refused.
class BoundedPosition {
 public:
  // `shown` runs after the range or the value changed (so a slider can
  // mirror it), before `changed`; `changed` runs only when the value moved.
  // The constructor runs neither.
  BoundedPosition(int min, int max, int position, std::function<void()> shown,
                  std::function<void()> changed);

  BoundedPosition(const BoundedPosition&) = delete;
  BoundedPosition& operator=(const BoundedPosition&) = delete;

  int Position() const { return position_; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  bool AtMin() const { return position_ == min_; }
  bool AtMax() const { return position_ == max_; }
  bool AtBound() const { return AtMin() || AtMax(); }

  // Clamps into the range; the reaction runs before this returns.
  void SetPosition(int value);
  // Ignored below the minimum; otherwise the value is clamped into the new range.
  void SetMax(int value);
  // Ignored above the maximum; otherwise the value is clamped into the new range.
  void SetMin(int value);
  // As constructed with these values: neither shows nor reacts.
  void Reset(int min, int max, int position);

 private:
  // After a range change: shows the new range, and reacts if the value moved.
  void ClampIntoRange();

  int min_;
  int max_;
  int position_;
  std::function<void()> shown_;
  std::function<void()> changed_;
};

}  // namespace kv
