// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PictureSettings.h"

#include "common/core/IniFile.h"

namespace kv {

namespace {
// Maps each setting to a key in one INI section. Reading and writing use the same key and type, so
// a change to one function needs the same change in the other, or saved values are not read back.
const char* const kSection = "PQR";
}  // namespace

PictureSettings ReadPictureSettings(const IniFile& file) {
  // Supplies the fallbacks, so the defaults live only in the struct's initializers.
  const PictureSettings d;
  PictureSettings s;
  s.forcePreview = file.ReadBool(kSection, "ForcePreview", d.forcePreview);
  s.exif = file.ReadBool(kSection, "EXIF", d.exif);
  s.unitDoc = file.ReadBool(kSection, "UnitDoc", d.unitDoc);
  s.unitPPI = file.ReadBool(kSection, "UnitPPI", d.unitPPI);
  s.calcLock = file.ReadInteger(kSection, "CalcLock", d.calcLock);
  s.allTypes = file.ReadBool(kSection, "AllTypes", d.allTypes);
  return s;
}

void WritePictureSettings(IniFile& file, const PictureSettings& s) {
  file.WriteBool(kSection, "ForcePreview", s.forcePreview);
  file.WriteBool(kSection, "EXIF", s.exif);
  file.WriteBool(kSection, "UnitDoc", s.unitDoc);
  file.WriteBool(kSection, "UnitPPI", s.unitPPI);
  file.WriteInteger(kSection, "CalcLock", s.calcLock);
  file.WriteBool(kSection, "AllTypes", s.allTypes);
}

}  // namespace kv
