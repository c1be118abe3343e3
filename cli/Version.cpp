// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Version.h"

#include <utility>

#include "common/core/version/FileVersionInfo.h"

namespace kvcli {

// Builds the --version text from the version block that ReadFileVersionInfo reads out of the
// running program through /proc/self/exe. Strings that are empty are left out together with their
// brackets, blanks or labels, so a block without any values still gives the plain program name.
std::string VersionText() {
  kv::TFileVersionInfo info;
  kv::ReadFileVersionInfo("/proc/self/exe", info);
  std::string text = "kelvane-calc";
  if (!info.ProductName.empty()) text += " (" + info.ProductName + ")";
  if (!info.FileVersion.empty()) text += " " + info.FileVersion;
  if (info.IsPreRelease) text += " (pre-release)";
  if (!info.LegalCopyRight.empty()) text += "\n" + info.LegalCopyRight;
  const std::pair<const char*, const std::string*> values[] = {
      {"CompanyName", &info.CompanyName},
      {"FileDescription", &info.FileDescription},
      {"FileVersion", &info.FileVersion},
      {"InternalName", &info.InternalName},
      {"LegalTradeMarks", &info.LegalTradeMarks},
      {"OriginalFileName", &info.OriginalFileName},
      {"ProductName", &info.ProductName},
      {"ProductVersion", &info.ProductVersion},
      {"Comments", &info.Comments},
      {"SpecialBuild", &info.SpecialBuild},
      {"PrivateBuild", &info.PrivateBuild}};
  std::string block;
  for (const auto& [name, value] : values)
    if (!value->empty()) block += std::string("\n") + name + ": " + *value;
  // Each entry of the block already starts with a line break, so this extra one leaves a blank
  // line above the values.
  if (!block.empty()) text += "\n" + block;
  return text;
}

}  // namespace kvcli
