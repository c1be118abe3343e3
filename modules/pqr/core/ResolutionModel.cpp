// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/ResolutionModel.h"

#include <algorithm>
#include <utility>

#include "modules/pqr/core/AspectRatio.h"
#include "modules/pqr/core/Rounding.h"

namespace kv {
namespace {

constexpr long double kCentimetresPerInch = 2.54L;

}  // namespace

ResolutionModel::ResolutionModel(ResolutionObserver* observer) : observer_(observer) {}

void ResolutionModel::DetectAspectRatio(int width, int height) {
  if (width < 1 || height < 1) {
    calcAR_ = 0;
    SetOrientation(Orientation::None);
  } else {
    calcAR_ = static_cast<double>(std::max(width, height)) / std::min(width, height);
    SetOrientation(width == height  ? Orientation::Square
                   : width > height ? Orientation::Landscape
                                    : Orientation::Portrait);
  }

  const std::optional<int> preset = calcAR_ > 0 ? PresetOfRatio(calcAR_) : std::nullopt;
  if (preset)
    SetRatioTerms(std::string(kAspectPresets[*preset].firstTerm),
                  std::string(kAspectPresets[*preset].secondTerm));
  else
    SetRatioTerms("", "");
  SetPreset(preset);
}

void ResolutionModel::SetOrientation(Orientation orientation) {
  orientation_ = orientation;
  if (observer_) observer_->OrientationChanged(orientation_);
}

void ResolutionModel::ChoosePreset(std::string_view entry) {
  const std::size_t colon = entry.find(':');
  if (colon == std::string_view::npos)
    SetRatioTerms(std::string(entry), "");
  else
    SetRatioTerms(std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1)));
  SetPreset(PresetOfEntry(entry));
}

void ResolutionModel::SetRatioTerms(std::string first, std::string second) {
  firstTerm_ = std::move(first);
  secondTerm_ = std::move(second);
  if (observer_) observer_->RatioTermsChanged(firstTerm_, secondTerm_);
}

void ResolutionModel::SetPreset(std::optional<int> preset) {
  preset_ = preset;
  if (observer_) observer_->PresetChanged(preset_);
}

void ResolutionModel::SetPix(Side side, int value) {
  value = std::clamp(value, kPixMin, kPixMax);
  if (value != pix_[side]) TakePix(side, value);
}

void ResolutionModel::TakePix(Side side, int value) {
  pix_[side] = value;
  if (observer_) {
    if (side == kWidth)
      observer_->PixWChanged(value);
    else
      observer_->PixHChanged(value);
  }
  RunCouplingRule(side);
}

// The rule of `side`: the partner follows; when the partner ends at the
// maximum, `side` is pulled back to what the partner gives, so the ratio
// holds at the limit. Each side takes a value only when it differs from the
// one it holds, which is what ends the chain.
void ResolutionModel::RunCouplingRule(Side side) {
  const Side partner = Partner(side);
  const std::optional<int> partnerValue = CoupledValue(side);
  if (!partnerValue) return;
  if (*partnerValue != pix_[partner]) TakePix(partner, *partnerValue);
  if (pix_[partner] != kPixMax) return;
  const std::optional<int> pulledBack = CoupledValue(partner);
  if (pulledBack && *pulledBack != pix_[side]) TakePix(side, *pulledBack);
}

// The value the rule of `side` gives the partner. The quotient is formed in
// extended precision: in a 3:2 pair, 667 / (2/3) lies just above 1000.5 and
// must give 1001, which a double quotient would round to 1000.5 and then 1000.
std::optional<int> ResolutionModel::CoupledValue(Side side) const {
  const std::optional<double> divisor = Divisor(side);
  if (!divisor) return std::nullopt;
  const long double quotient =
      static_cast<long double>(pix_[side]) / static_cast<long double>(*divisor);
  return RoundHalfEvenClamped(quotient, kPixMin, kPixMax);
}

// Without a ratio (before the first picture, or after one with a side of 0)
// only a square pair can be coupled; otherwise the partner stays unchanged
// rather than dividing by zero.
std::optional<double> ResolutionModel::Divisor(Side side) const {
  if (orientation_ == Orientation::Square) return 1.0;
  if (!(calcAR_ > 0)) return std::nullopt;
  const bool dividesByRatio = orientation_ == Orientation::None ||
                              (orientation_ == Orientation::Landscape) == (side == kWidth);
  return dividesByRatio ? calcAR_ : 1.0 / calcAR_;
}

void ResolutionModel::SetPicturePixels(int width, int height) {
  calcPWO_ = width;
  calcPHO_ = height;
  if (observer_) observer_->PicturePixelsChanged(calcPWO_, calcPHO_);
}

void ResolutionModel::ResetPixels() {
  calcPW_ = calcPWO_;
  SetPixW(calcPW_);
  calcPH_ = calcPHO_;
}

void ResolutionModel::ClearPicture() {
  SetOrientation(Orientation::None);
  SetRatioTerms("1", "1");
  SetPixW(1);
  SetPixH(1);
}

void ResolutionModel::ShowPicture(int width, int height) {
  DetectAspectRatio(width, height);
  SetPixW(width);
  SetPixH(height);
  SetPicturePixels(width, height);
}

// The conversion starts from the value in the old unit, before the range
// changes: 4800 per inch gives 1890 per cm, not 1890 / 2.54.
void ResolutionModel::SetUnitPPI(bool perInch) {
  if (perInch == prefsUnitPPI_) return;
  const long double converted = perInch ? resolution_ * kCentimetresPerInch
                                        : resolution_ / kCentimetresPerInch;
  prefsUnitPPI_ = perInch;
  resolution_ = RoundHalfEvenClamped(converted, 1, ResolutionMax());
  if (observer_) {
    observer_->ResolutionUnitChanged(ResolutionTitle(), ResolutionMax());
    observer_->ResolutionChanged(resolution_);
  }
}

void ResolutionModel::SetResolution(int resolution) {
  resolution = std::clamp(resolution, 1, ResolutionMax());
  if (resolution == resolution_) return;
  resolution_ = resolution;
  if (observer_) observer_->ResolutionChanged(resolution_);
}

void ResolutionModel::SetDocW(int width) { docW_ = std::clamp(width, kDocMin, kDocMax); }

void ResolutionModel::SetDocH(int height) { docH_ = std::clamp(height, kDocMin, kDocMax); }

void ResolutionModel::SetPrefsCalcLock(int group) {
  prefsCalcLock_ = group;
  if (observer_) observer_->CalcLockChanged(prefsCalcLock_);
}

void ResolutionModel::ToggleCalcLock(int group) {
  SetPrefsCalcLock(prefsCalcLock_ == group ? 0 : group);
}

}  // namespace kv
