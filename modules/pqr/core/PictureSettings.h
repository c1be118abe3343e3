// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kv {

class IniFile;

// What the picture module keeps in the section "PQR".
struct PictureSettings {
  bool forcePreview = false;  // PrefsForcePreView
  bool exif = true;           // PrefsEXIF: the EXIF view, not the calculator
  bool unitDoc = true;        // PrefsUnitDoc: document size in inches
  bool unitPPI = true;        // PrefsUnitPPI: resolution per inch
  int calcLock = 0;           // PrefsCalcLock, kept as stored
  bool allTypes = false;      // PrefsAllTypes: also PNG, WebP, TIFF, HEIF, AVIF and raw files
  bool operator==(const PictureSettings&) const = default;
};

// Missing keys give the defaults above; no value is clamped.
PictureSettings ReadPictureSettings(const IniFile& file);
void WritePictureSettings(IniFile& file, const PictureSettings& settings);

}  // namespace kv
