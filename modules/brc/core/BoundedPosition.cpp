// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/brc/core/BoundedPosition.h"

#include <algorithm>
#include <utility>

namespace kv {

// Keeps an integer within its bounds and reports changes through two callbacks, either of which
// may be empty. Construction needs min <= max, which std::clamp requires and the setters preserve.
// New values are stored before any callback runs, so a reaction reads the new state.
BoundedPosition::BoundedPosition(int min, int max, int position, std::function<void()> shown,
                                 std::function<void()> changed)
    : min_(min),
      max_(max),
      position_(std::clamp(position, min, max)),
      shown_(std::move(shown)),
      changed_(std::move(changed)) {}

void BoundedPosition::Reset(int min, int max, int position) {
  min_ = min;
  max_ = max;
  position_ = std::clamp(position, min, max);
}

void BoundedPosition::SetPosition(int value) {
  const int clamped = std::clamp(value, min_, max_);
  if (clamped == position_) return;
  position_ = clamped;
  if (shown_) shown_();
  if (changed_) changed_();
}

void BoundedPosition::SetMax(int value) {
  if (value < min_ || value == max_) return;
  max_ = value;
  ClampIntoRange();
}

void BoundedPosition::SetMin(int value) {
  if (value > max_ || value == min_) return;
  min_ = value;
  ClampIntoRange();
}

void BoundedPosition::ClampIntoRange() {
  const int clamped = std::clamp(position_, min_, max_);
  const bool moved = clamped != position_;
  position_ = clamped;
  // Runs even if the value stayed, since the range itself changed.
  if (shown_) shown_();
  if (moved && changed_) changed_();
}

}  // namespace kv
