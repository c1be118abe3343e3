// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainSettings.h"

#include "common/core/SettingsSection.h"

namespace kv {

namespace {

const char* const kSection = "Main";

const SettingKey<MainSettings> kKeys[] = {
    {"ActivePage", &Field<&MainSettings::activePage>},
    {"Language", &Field<&MainSettings::language>},
    {"Slim", &Field<&MainSettings::slim>},
    {"StayOnTop", &Field<&MainSettings::stayOnTop>},
    {"AutoResize", &Field<&MainSettings::autoResize>},
    {"WinX", &Field<&MainSettings::winX>},
    {"WinY", &Field<&MainSettings::winY>},
};

}  // namespace

MainSettings ReadMainSettings(const IniFile& file) { return ReadSection<MainSettings>(file, kSection, kKeys); }

void WriteMainSettings(IniFile& file, const MainSettings& settings) {
  WriteSection<MainSettings>(file, kSection, kKeys, settings);
}

}  // namespace kv
