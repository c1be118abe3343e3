// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modules/pqr/core/Orientation.h"
#include "modules/pqr/core/PrintSize.h"
#include "modules/pqr/core/ResolutionObserver.h"

namespace kv {

// The calculator of the picture module: the aspect ratio and orientation of
// the last picture shown, the pixel pair coupled by a ratio, the print
// resolution and the document size with their units, and the calc lock.
// Pixels = document size x resolution, side by side: after a change, the
// marked group (the lock) is computed from the other two; with no group
// marked the pixels are held, as in a print-size dialog, so a change of
// pixels or resolution gives the document size and a change of the document
// size gives the resolution. A picture or Reset moves the pixels even while
// they are marked, and the document then follows them. Every value that
// enters or is computed is clamped to its range; nothing is refused. What
// is shown always agrees, pixels = size x resolution: where a computed
// resolution stops at its range the lengths follow the pixels, and where
// the lengths would pass theirs the resolution rises until they fit.
class ResolutionModel {
 public:
  static constexpr int kPixMin = 1;
  static constexpr int kPixMax = 6000;
  static constexpr int kPerInchMax = 4800;
  static constexpr int kPerCentimetreMax = 1890;
  static constexpr int kDocMin = 1;
  static constexpr int kDocMax = 9999;
  // The groups a lock can mark that the arithmetic tells apart, numbered as
  // their lock buttons; the document size (3) is computed as with none.
  static constexpr int kLockResolution = 1;
  static constexpr int kLockPixels = 2;

  // The side that keeps its value when the pair is coupled anew.
  enum class Priority { Width, Height };
  // observer may be null; it must outlive the model otherwise.
  explicit ResolutionModel(ResolutionObserver* observer = nullptr);

  // --- Aspect ratio ---------------------------------------------------------
  // Long side / short side of the last picture; 0 before the first picture
  // and after one with a side of 0.
  double CalcAR() const { return calcAR_; }
  // What the pair is coupled by: CalcAR from each picture on, the typed
  // terms' ratio from their typing on.
  double CouplingRatio() const { return couplingRatio_; }
  Orientation GetOrientation() const { return orientation_; }
  const std::string& FirstTerm() const { return firstTerm_; }
  const std::string& SecondTerm() const { return secondTerm_; }
  std::optional<int> Preset() const { return preset_; }

  // Ratio, orientation, terms and preset of a picture of this size. A side
  // of 0 (or less) gives ratio 0, orientation none, empty terms and no preset.
  void DetectAspectRatio(int width, int height);
  // The user's choice; it changes the divisors of the next coupling rule.
  void SetOrientation(Orientation orientation);
  // entry is a preset text like "16:9": the terms become the text left and
  // right of its first ":" (no ":" gives the whole text and an empty second
  // term). The ratio, orientation and pixel pair stay as they are.
  void ChoosePreset(std::string_view entry);
  // Terms the user typed, the long side first. Once both are whole numbers
  // they couple the pair by their ratio (9:16 reads as 16:9; the orientation
  // says which side is the long one, and is taken from the terms, read as
  // width and height, while no picture or choice of the user's tells one);
  // the preset is the entry they spell, if any.
  void TypeRatioTerms(std::string first, std::string second);

  // "AR Lock": the user's moves of one side couple the other while it is on.
  // Turning it on couples the pair anew, as a new ratio does.
  bool ARLock() const { return arLock_; }
  void SetARLock(bool on);
  // Which side keeps its value when the ratio changes or the pixels are
  // computed from the document size.
  Priority GetPriority() const { return priority_; }
  void SetPriority(Priority priority) { priority_ = priority; }

  // --- Pixel dimensions -----------------------------------------------------
  int PixW() const { return pix_[kWidth]; }
  int PixH() const { return pix_[kHeight]; }
  // Clamp to kPixMin..kPixMax and run the coupling; a value the side already
  // holds does nothing at all. A picture comes in whole by its own ratio, so
  // these couple whatever "AR Lock" says.
  void SetPixW(int width) { SetPix(kWidth, width, true); }
  void SetPixH(int height) { SetPix(kHeight, height, true); }
  // The user's move of one side: coupled only while "AR Lock" is on.
  void MovePixW(int width) { SetPix(kWidth, width, arLock_); }
  void MovePixH(int height) { SetPix(kHeight, height, arLock_); }

  // The size of the last picture shown, not limited to kPixMax.
  int CalcPWO() const { return calcPWO_; }
  int CalcPHO() const { return calcPHO_; }
  void SetPicturePixels(int width, int height);
  // The values last written by ResetPixels.
  int CalcPW() const { return calcPW_; }
  int CalcPH() const { return calcPH_; }
  // Both sides back to the picture's size, coupled by the picture's ratio
  // again; before any picture the width goes to the minimum.
  void ResetPixels();

  // What clearing the file display does to the model: orientation none,
  // terms "1" and "1", pixel pair 1 x 1 (each side through its rule).
  void ClearPicture();
  // The picture's size after ClearPicture: ratio, pixel pair, originals.
  void ShowPicture(int width, int height);

  // --- Resolution -----------------------------------------------------------
  int Resolution() const { return resolution_; }
  bool PrefsUnitPPI() const { return prefsUnitPPI_; }
  int ResolutionMax() const { return prefsUnitPPI_ ? kPerInchMax : kPerCentimetreMax; }
  std::string ResolutionTitle() const { return prefsUnitPPI_ ? "PPI" : "PPC"; }
  // Changing the unit converts the current value once (x or / 2.54); setting
  // the unit already in force changes nothing. The other groups stay.
  void SetUnitPPI(bool perInch);
  void SetResolution(int resolution);
  // An entry of the slider's menu: a resolution per inch, in the unit in force.
  void ChooseResolutionPerInch(int perInch);

  // --- Document size ----------------------------------------------------------
  // Hundredths of an inch or tenths of a centimetre (PrintSize.h).
  int DocW() const { return doc_[kWidth]; }
  int DocH() const { return doc_[kHeight]; }
  bool PrefsUnitDoc() const { return prefsUnitDoc_; }
  void SetDocW(int width) { SetDoc(kWidth, width); }
  void SetDocH(int height) { SetDoc(kHeight, height); }
  // The unit the values are in, as the settings give it: nothing converts.
  void SetUnitDoc(bool inches);
  // The unit buttons: the size shows in the new unit, computed anew from the
  // pixels and the resolution where it is computed, converted from its exact
  // length where it is given (the resolution or the pixels marked).
  void ChooseUnitDoc(bool inches);
  // An entry of the document's menu: the width given in centimetres.
  void ChooseDocWidthCentimetres(int centimetres);

  // --- Calc lock --------------------------------------------------------------
  int PrefsCalcLock() const { return prefsCalcLock_; }
  // Stored as given, also outside 0..3 (a value from the settings file).
  void SetPrefsCalcLock(int group);
  // group becomes the lock, or clears it when it already is the lock.
  void ToggleCalcLock(int group);

 private:
  enum Side { kWidth = 0, kHeight = 1 };
  static Side Partner(Side side) { return side == kWidth ? kHeight : kWidth; }

  Side Lead() const { return priority_ == Priority::Width ? kWidth : kHeight; }
  PrintUnits Units() const { return {prefsUnitDoc_, prefsUnitPPI_}; }

  void SetPix(Side side, int value, bool coupled);
  bool TakeNewPix(Side side, int value, bool coupled);
  void TakePix(Side side, int value, bool coupled);
  void RunCouplingRule(Side side);
  void Recouple();
  std::optional<int> CoupledValue(Side side) const;
  std::optional<double> Divisor(Side side) const;
  void TakeOrientation(Orientation orientation);
  void SetRatioTerms(std::string first, std::string second);
  void SetPreset(std::optional<int> preset);

  void PixelsMoved(Side origin, const std::array<int, 2>& before);
  void PixelsFollowDocument();
  void PixelsOfDocument(Side side, bool coupled);
  void SetDoc(Side side, int value);
  bool TakeDoc(Side side, ExactLength length);
  int Shown(ExactLength length) const;
  void Hold(Side side, ExactLength length);
  void HoldShownLengths();
  void ReportDoc(Side side);
  ExactLength PixelLength(Side side) const;
  void DocFollows(Side side);
  void ShowLength(Side side, ExactLength length);
  void FollowPixels();
  int LeastResolution() const;
  void KeepLengthsInRange();
  bool TakeResolution(std::int64_t resolution);

  ResolutionObserver* observer_;
  double calcAR_ = 0;
  double couplingRatio_ = 0;
  Orientation orientation_ = Orientation::None;
  // The orientation was set by the typed terms, not by a picture or the user.
  bool orientationOfTerms_ = false;
  std::string firstTerm_ = "1";
  std::string secondTerm_ = "1";
  std::optional<int> preset_;
  bool arLock_ = true;
  Priority priority_ = Priority::Width;
  std::array<int, 2> pix_{kPixMin, kPixMin};
  int calcPWO_ = 0;
  int calcPHO_ = 0;
  int calcPW_ = 0;
  int calcPH_ = 0;
  int resolution_ = 300;
  bool prefsUnitPPI_ = true;
  std::array<int, 2> doc_{1000, 1000};
  // The exact lengths doc_ shows, rounded; with the resolution marked, one
  // entered that the resolution's range cannot meet is held while the
  // pixels' length shows.
  std::array<ExactLength, 2> held_;
  bool prefsUnitDoc_ = true;
  int prefsCalcLock_ = 0;
};

}  // namespace kv
