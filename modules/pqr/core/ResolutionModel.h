// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "modules/pqr/core/Orientation.h"
#include "modules/pqr/core/ResolutionObserver.h"

namespace kv {

// The calculator of the picture module: the aspect ratio and orientation of
// the last picture shown, the pixel pair coupled by that ratio, the print
// resolution with its unit, the document size and the calc lock. Every value
// that enters is clamped to its range; nothing is refused.
class ResolutionModel {
 public:
  static constexpr int kPixMin = 1;
  static constexpr int kPixMax = 6000;
  static constexpr int kPerInchMax = 4800;
  static constexpr int kPerCentimetreMax = 1890;
  static constexpr int kDocMin = 1;
  static constexpr int kDocMax = 9999;

  // observer may be null; it must outlive the model otherwise.
  explicit ResolutionModel(ResolutionObserver* observer = nullptr);

  // --- Aspect ratio ---------------------------------------------------------
  // Long side / short side of the last picture; 0 before the first picture
  // and after one with a side of 0.
  double CalcAR() const { return calcAR_; }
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

  // --- Pixel dimensions -----------------------------------------------------
  int PixW() const { return pix_[kWidth]; }
  int PixH() const { return pix_[kHeight]; }
  // Clamp to kPixMin..kPixMax and run the coupling; a value the side already
  // holds does nothing at all.
  void SetPixW(int width) { SetPix(kWidth, width); }
  void SetPixH(int height) { SetPix(kHeight, height); }

  // The size of the last picture shown, not limited to kPixMax.
  int CalcPWO() const { return calcPWO_; }
  int CalcPHO() const { return calcPHO_; }
  void SetPicturePixels(int width, int height);
  // The values last written by ResetPixels.
  int CalcPW() const { return calcPW_; }
  int CalcPH() const { return calcPH_; }
  // Width back to the picture's width; the height follows by the coupling.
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
  // the unit already in force changes nothing.
  void SetUnitPPI(bool perInch);
  void SetResolution(int resolution);

  // --- Document size (held and shown; nothing is computed from it) ----------
  int DocW() const { return docW_; }
  int DocH() const { return docH_; }
  bool PrefsUnitDoc() const { return prefsUnitDoc_; }
  void SetDocW(int width);
  void SetDocH(int height);
  void SetUnitDoc(bool inches) { prefsUnitDoc_ = inches; }

  // --- Calc lock --------------------------------------------------------------
  int PrefsCalcLock() const { return prefsCalcLock_; }
  // Stored as given, also outside 0..3 (a value from the settings file).
  void SetPrefsCalcLock(int group);
  // group becomes the lock, or clears it when it already is the lock.
  void ToggleCalcLock(int group);

 private:
  enum Side { kWidth = 0, kHeight = 1 };
  static Side Partner(Side side) { return side == kWidth ? kHeight : kWidth; }

  void SetPix(Side side, int value);
  void TakePix(Side side, int value);
  void RunCouplingRule(Side side);
  std::optional<int> CoupledValue(Side side) const;
  std::optional<double> Divisor(Side side) const;
  void SetRatioTerms(std::string first, std::string second);
  void SetPreset(std::optional<int> preset);

  ResolutionObserver* observer_;
  double calcAR_ = 0;
  Orientation orientation_ = Orientation::None;
  std::string firstTerm_ = "1";
  std::string secondTerm_ = "1";
  std::optional<int> preset_;
  std::array<int, 2> pix_{kPixMin, kPixMin};
  int calcPWO_ = 0;
  int calcPHO_ = 0;
  int calcPW_ = 0;
  int calcPH_ = 0;
  int resolution_ = 300;
  bool prefsUnitPPI_ = true;
  int docW_ = 1000;
  int docH_ = 1000;
  bool prefsUnitDoc_ = true;
  int prefsCalcLock_ = 0;
};

}  // namespace kv
