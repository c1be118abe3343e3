// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/ResolutionModel.h"

#include <algorithm>
#include <utility>

#include "modules/pqr/core/AspectRatio.h"
#include "modules/pqr/core/Rounding.h"

namespace kv {
namespace {

int Limited(std::int64_t value, int lo, int hi) {
  return static_cast<int>(std::clamp<std::int64_t>(value, lo, hi));
}

}  // namespace

ResolutionModel::ResolutionModel(ResolutionObserver* observer) : observer_(observer) { HoldShownLengths(); }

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
  couplingRatio_ = calcAR_;

  const std::optional<int> preset = calcAR_ > 0 ? PresetOfRatio(calcAR_) : std::nullopt;
  if (preset)
    SetRatioTerms(std::string(kAspectPresets[*preset].firstTerm),
                  std::string(kAspectPresets[*preset].secondTerm));
  else
    SetRatioTerms("", "");
  SetPreset(preset);
}

void ResolutionModel::SetOrientation(Orientation orientation) {
  orientationOfTerms_ = false;
  TakeOrientation(orientation);
}

void ResolutionModel::TakeOrientation(Orientation orientation) {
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

void ResolutionModel::TypeRatioTerms(std::string first, std::string second) {
  if (first == firstTerm_ && second == secondTerm_) return;
  SetRatioTerms(std::move(first), std::move(second));
  SetPreset(PresetOfEntry(firstTerm_ + ":" + secondTerm_));
  const std::optional<int> a = TermValue(firstTerm_);
  const std::optional<int> b = TermValue(secondTerm_);
  if (!a || !b) return;
  // Where nothing tells a long side (no picture, a square one, or an
  // orientation the terms set before) the terms read as width and height, and
  // set the orientation each time they change: a pair passes through other
  // ratios while typed ("1:2" on the way to "3:2"), so none of them may fix
  // it for good. A long side the picture or the user gave stays.
  if (orientationOfTerms_ || orientation_ == Orientation::None || orientation_ == Orientation::Square) {
    TakeOrientation(*a == *b ? Orientation::Square : *a > *b ? Orientation::Landscape : Orientation::Portrait);
    orientationOfTerms_ = true;
  }
  couplingRatio_ = static_cast<double>(std::max(*a, *b)) / std::min(*a, *b);
  Recouple();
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

void ResolutionModel::SetARLock(bool on) {
  if (on == arLock_) return;
  arLock_ = on;
  if (arLock_) Recouple();
}

// The leading side keeps its value and the other takes the coupled one, at
// most the limit, without the rules' pull-back: the terms pass through
// other ratios while typed ("1" of "16"), and these must not move the side
// that leads.
void ResolutionModel::Recouple() {
  if (!arLock_) return;
  const std::optional<int> partnerValue = CoupledValue(Lead());
  if (!partnerValue) return;
  const std::array<int, 2> before = pix_;
  TakeNewPix(Partner(Lead()), *partnerValue, false);
  PixelsMoved(Lead(), before);
}

void ResolutionModel::SetPix(Side side, int value, bool coupled) {
  const std::array<int, 2> before = pix_;
  if (TakeNewPix(side, value, coupled)) PixelsMoved(side, before);
}

bool ResolutionModel::TakeNewPix(Side side, int value, bool coupled) {
  value = std::clamp(value, kPixMin, kPixMax);
  if (value == pix_[side]) return false;
  TakePix(side, value, coupled);
  return true;
}

void ResolutionModel::TakePix(Side side, int value, bool coupled) {
  pix_[side] = value;
  if (observer_) {
    if (side == kWidth)
      observer_->PixWChanged(value);
    else
      observer_->PixHChanged(value);
  }
  if (coupled) RunCouplingRule(side);
}

// The rule of `side`: the partner follows; when the partner ends at the
// maximum, `side` is pulled back to what the partner gives, so the ratio
// holds at the limit. Each side takes a value only when it differs from the
// one it holds, which is what ends the chain.
void ResolutionModel::RunCouplingRule(Side side) {
  const Side partner = Partner(side);
  const std::optional<int> partnerValue = CoupledValue(side);
  if (!partnerValue) return;
  if (*partnerValue != pix_[partner]) TakePix(partner, *partnerValue, true);
  if (pix_[partner] != kPixMax) return;
  const std::optional<int> pulledBack = CoupledValue(partner);
  if (pulledBack && *pulledBack != pix_[side]) TakePix(side, *pulledBack, true);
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
  if (!(couplingRatio_ > 0)) return std::nullopt;
  const bool dividesByRatio = orientation_ == Orientation::None ||
                              (orientation_ == Orientation::Landscape) == (side == kWidth);
  return dividesByRatio ? couplingRatio_ : 1.0 / couplingRatio_;
}

// The pixels moved, `origin` first and its partner perhaps by the coupling.
// With the resolution marked it is computed from the side that moved first
// and the length held for it, which shows unless the resolution stopped at
// its range (as for the 1 x 1 pair a picture passes through);
// otherwise each side that moved takes its document length from its pixels.
// A side whose pixels or resolution changed has its document length follow.
void ResolutionModel::PixelsMoved(Side origin, const std::array<int, 2>& before) {
  const Side partner = Partner(origin);
  bool resolutionMoved = false;
  if (pix_[origin] != before[origin]) {
    if (prefsCalcLock_ == kLockResolution) {
      const std::int64_t wanted = ResolutionOf(pix_[origin], Shown(held_[origin]), Units());
      resolutionMoved = TakeResolution(wanted);
      ShowLength(origin, resolution_ == wanted ? held_[origin] : PixelLength(origin));
    } else {
      DocFollows(origin);
    }
  }
  if (resolutionMoved || pix_[partner] != before[partner]) DocFollows(partner);
  KeepLengthsInRange();
}

// With the pixels marked and the resolution changed: coupled, the leading
// side's pixels come from its document length and the other side follows by
// the ratio; uncoupled, each side's pixels come from its own length.
void ResolutionModel::PixelsFollowDocument() {
  if (!arLock_) {
    for (const Side side : {kWidth, kHeight}) PixelsOfDocument(side, false);
    return;
  }
  const Side lead = Lead();
  PixelsOfDocument(lead, true);
  DocFollows(Partner(lead));
}

// The pixels of `side` from its document length. Where they stop at their
// range, or the coupling pulls them back at the limit, the length no longer
// gives them and follows the pixels instead.
void ResolutionModel::PixelsOfDocument(Side side, bool coupled) {
  const std::int64_t wanted = PixelsOf(doc_[side], resolution_, Units());
  TakeNewPix(side, Limited(wanted, kPixMin, kPixMax), coupled);
  if (pix_[side] != wanted) DocFollows(side);
}

void ResolutionModel::SetPicturePixels(int width, int height) {
  calcPWO_ = width;
  calcPHO_ = height;
  if (observer_) observer_->PicturePixelsChanged(calcPWO_, calcPHO_);
}

// The picture's ratio, orientation and terms come back with its size, so
// that a ratio typed since couples neither side on the way.
void ResolutionModel::ResetPixels() {
  calcPW_ = calcPWO_;
  calcPH_ = calcPHO_;
  if (calcPW_ < 1 || calcPH_ < 1) {
    SetPixW(calcPW_);
    return;
  }
  DetectAspectRatio(calcPW_, calcPH_);
  SetPixW(calcPW_);
  SetPixH(calcPH_);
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
  const std::int64_t converted = ConvertResolution(resolution_, perInch);
  prefsUnitPPI_ = perInch;
  resolution_ = Limited(converted, 1, ResolutionMax());
  if (observer_) {
    observer_->ResolutionUnitChanged(ResolutionTitle(), ResolutionMax());
    observer_->ResolutionChanged(resolution_);
  }
}

void ResolutionModel::SetResolution(int resolution) {
  if (!TakeResolution(resolution)) return;
  if (prefsCalcLock_ == kLockPixels)
    PixelsFollowDocument();
  else
    FollowPixels();
  KeepLengthsInRange();
}

void ResolutionModel::ChooseResolutionPerInch(int perInch) {
  SetResolution(Limited(ResolutionOfPerInch(std::max(perInch, 1), prefsUnitPPI_), 1, ResolutionMax()));
}

bool ResolutionModel::TakeResolution(std::int64_t resolution) {
  const int value = Limited(resolution, 1, ResolutionMax());
  if (value == resolution_) return false;
  resolution_ = value;
  if (observer_) observer_->ResolutionChanged(resolution_);
  return true;
}

// A length of one side entered: with the pixels marked that side's pixels
// are computed from it (and the other side's follow while coupled);
// otherwise the resolution is, and the other side's length follows it. A
// resolution stopped at its range cannot give the length entered, which
// then shows what the pixels give, as a pixel field's 9999 shows 6000: the
// pixels are the picture's and stay. The length entered is held, so that
// the next pixels come to it again.
void ResolutionModel::SetDoc(Side side, int value) {
  if (!TakeDoc(side, LengthOfDocument(Limited(value, kDocMin, kDocMax), prefsUnitDoc_))) return;
  const Side partner = Partner(side);
  if (prefsCalcLock_ == kLockPixels) {
    const int partnerBefore = pix_[partner];
    PixelsOfDocument(side, arLock_);
    if (pix_[partner] != partnerBefore) DocFollows(partner);
  } else {
    const std::int64_t wanted = ResolutionOf(pix_[side], doc_[side], Units());
    const bool moved = TakeResolution(wanted);
    if (resolution_ != wanted) ShowLength(side, PixelLength(side));
    if (moved || resolution_ != wanted) DocFollows(partner);
  }
  KeepLengthsInRange();
}

// An entry of the value already shown keeps the length it is shown from.
bool ResolutionModel::TakeDoc(Side side, ExactLength length) {
  if (Shown(length) == doc_[side]) return false;
  Hold(side, length);
  ReportDoc(side);
  return true;
}

int ResolutionModel::Shown(ExactLength length) const {
  return Limited(DocumentOfLength(length, prefsUnitDoc_), kDocMin, kDocMax);
}

// A length beyond the range is held as the end it stops at.
void ResolutionModel::Hold(Side side, ExactLength length) {
  const int shown = Shown(length);
  doc_[side] = shown;
  held_[side] = shown == DocumentOfLength(length, prefsUnitDoc_) ? length : LengthOfDocument(shown, prefsUnitDoc_);
}

void ResolutionModel::HoldShownLengths() {
  for (const Side side : {kWidth, kHeight}) held_[side] = LengthOfDocument(doc_[side], prefsUnitDoc_);
}

void ResolutionModel::ReportDoc(Side side) {
  if (!observer_) return;
  if (side == kWidth)
    observer_->DocWChanged(doc_[side]);
  else
    observer_->DocHChanged(doc_[side]);
}

void ResolutionModel::FollowPixels() {
  DocFollows(kWidth);
  DocFollows(kHeight);
}

// The least resolution at which both sides' lengths fit their range.
int ResolutionModel::LeastResolution() const {
  std::int64_t least = 1;
  for (const Side side : {kWidth, kHeight}) least = std::max(least, LeastResolutionFor(pix_[side], kDocMax, Units()));
  return Limited(least, 1, ResolutionMax());
}

// A length the pixels give beyond the end of its range would show a size
// they do not have: the resolution rises to the least that keeps both
// lengths in range, whichever group was entered, and the lengths follow.
void ResolutionModel::KeepLengthsInRange() {
  if (TakeResolution(std::max(resolution_, LeastResolution()))) FollowPixels();
}

ExactLength ResolutionModel::PixelLength(Side side) const {
  return LengthOfPixels(pix_[side], resolution_, prefsUnitPPI_);
}

// The pixels' own length is held even where it shows as before: it is the
// exact one.
void ResolutionModel::DocFollows(Side side) {
  const ExactLength length = PixelLength(side);
  if (!TakeDoc(side, length)) Hold(side, length);
}

// Shows a length without holding it.
void ResolutionModel::ShowLength(Side side, ExactLength length) {
  const int shown = Shown(length);
  if (shown == doc_[side]) return;
  doc_[side] = shown;
  ReportDoc(side);
}

void ResolutionModel::SetUnitDoc(bool inches) {
  prefsUnitDoc_ = inches;
  HoldShownLengths();
  if (observer_) observer_->DocUnitChanged(prefsUnitDoc_);
}

// A document size that is computed (no group marked, or its own) is computed
// anew from the pixels and the resolution; one the user gave converts from
// the exact length held, so a switch there and back shows what it showed.
// Both lengths convert before either is reported, so a handler reading the
// model back finds the pair in one unit.
void ResolutionModel::ChooseUnitDoc(bool inches) {
  if (inches == prefsUnitDoc_) return;
  const std::array<int, 2> before = doc_;
  // A length held but not shown (the resolution stopped short of it) is
  // no size the user sees: the one shown is the pixels'.
  const bool lengthsGiven = prefsCalcLock_ == kLockResolution || prefsCalcLock_ == kLockPixels;
  std::array<bool, 2> given{};
  for (const Side side : {kWidth, kHeight}) given[side] = lengthsGiven && Shown(held_[side]) == doc_[side];
  prefsUnitDoc_ = inches;
  // Inches reach less far than centimetres: where the pixels would pass
  // the range's end the resolution rises, and every length follows them.
  if (TakeResolution(std::max(resolution_, LeastResolution()))) given = {};
  for (const Side side : {kWidth, kHeight}) Hold(side, given[side] ? held_[side] : PixelLength(side));
  for (const Side side : {kWidth, kHeight})
    if (doc_[side] != before[side]) ReportDoc(side);
  if (observer_) observer_->DocUnitChanged(prefsUnitDoc_);
}

void ResolutionModel::ChooseDocWidthCentimetres(int centimetres) {
  SetDocW(Limited(DocumentOfCentimetres(std::max(centimetres, 1), prefsUnitDoc_), kDocMin, kDocMax));
}

void ResolutionModel::SetPrefsCalcLock(int group) {
  prefsCalcLock_ = group;
  if (observer_) observer_->CalcLockChanged(prefsCalcLock_);
}

void ResolutionModel::ToggleCalcLock(int group) {
  SetPrefsCalcLock(prefsCalcLock_ == group ? 0 : group);
}

}  // namespace kv
