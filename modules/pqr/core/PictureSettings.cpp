// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PictureSettings.h"

#include "common/core/SettingsSection.h"

namespace kv {

namespace {

const char* const kSection = "PQR";

const SettingKey<PictureSettings> kKeys[] = {
    {"ForcePreview", &Field<&PictureSettings::forcePreview>}, {"EXIF", &Field<&PictureSettings::exif>},
    {"UnitDoc", &Field<&PictureSettings::unitDoc>},           {"UnitPPI", &Field<&PictureSettings::unitPPI>},
    {"CalcLock", &Field<&PictureSettings::calcLock>},         {"AllTypes", &Field<&PictureSettings::allTypes>},
};

}  // namespace

PictureSettings ReadPictureSettings(const IniFile& file) { return ReadSection<PictureSettings>(file, kSection, kKeys); }

void WritePictureSettings(IniFile& file, const PictureSettings& settings) {
  WriteSection<PictureSettings>(file, kSection, kKeys, settings);
}

}  // namespace kv
