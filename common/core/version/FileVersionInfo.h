// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace kv {

// The version resource of an executable or library, as the About window and
// file information views show it.
struct TFileVersionInfo {
  std::string ShellTypeName, CompanyName, FileDescription, FileVersion, InternalName, LegalCopyRight,
      LegalTradeMarks, OriginalFileName, ProductName, ProductVersion, Comments, SpecialBuild,
      PrivateBuild, FileTypeText;
  bool IsDebug = false, IsPreRelease = false, IsSpecialBuild = false, IsPrivateBuild = false,
       IsPatched = false, IsInfoInferred = false;
};

// What a file manager calls the file's type; supplied by the desktop side so
// this library stays free of any toolkit.
using ShellTypeNameFn = std::function<std::string(const std::string& fileName)>;

// ShellTypeName is kept to this many characters, the room the shell gives it.
inline constexpr std::size_t kMaxShellTypeNameChars = 79;

// Fills info from the version block of a Windows PE file (its RT_VERSION
// resource) or of an ELF file (its ".kv_version" section). Never fails: what
// cannot be read stays empty or false.
void ReadFileVersionInfo(const std::string& fileName, TFileVersionInfo& info,
                         const ShellTypeNameFn& shellTypeName = {});

}  // namespace kv
