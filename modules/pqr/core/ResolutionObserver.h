// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "modules/pqr/core/Orientation.h"

namespace kv {

// What the resolution panel shows of the model. The model calls these after
// its own state is updated, so a handler may read the model back.
//
// Values that sit on sliders (pixel pair, resolution, document size) are
// reported only when they change: a slider moved by the model runs its own
// event, which hands the same value back and ends there. Everything else is
// reported on every write.
class ResolutionObserver {
 public:
  virtual ~ResolutionObserver() = default;

  // One side of the pixel pair took a new value. Reported before that side's
  // coupling rule runs, so the partner's report follows nested inside.
  virtual void PixWChanged(int width) = 0;
  virtual void PixHChanged(int height) = 0;

  virtual void OrientationChanged(Orientation orientation) = 0;
  // The two terms beside the preset list, the long side first; both may be empty.
  virtual void RatioTermsChanged(const std::string& firstTerm, const std::string& secondTerm) = 0;
  // Index into kAspectPresets, or none selected.
  virtual void PresetChanged(std::optional<int> preset) = 0;
  // The two "Original" fields.
  virtual void PicturePixelsChanged(int width, int height) = 0;

  // The unit changed: the field's title ("PPI" or "PPC") and the slider's
  // range 1..maximum. The converted value follows with ResolutionChanged.
  virtual void ResolutionUnitChanged(const std::string& title, int maximum) = 0;
  virtual void ResolutionChanged(int resolution) = 0;

  // One side of the document size took a new value, in the unit in force.
  virtual void DocWChanged(int width) = 0;
  virtual void DocHChanged(int height) = 0;
  // The document's unit; a conversion reports its lengths first.
  virtual void DocUnitChanged(bool inches) = 0;

  // 0 no group marked, 1 resolution, 2 pixel dimensions, 3 document size;
  // any other value marks none.
  virtual void CalcLockChanged(int group) = 0;
};

}  // namespace kv
