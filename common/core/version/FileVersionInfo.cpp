// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/FileVersionInfo.h"

#include "common/core/version/ByteSource.h"
#include "common/core/version/ElfSection.h"
#include "common/core/version/PeVersionResource.h"
#include "common/core/version/Utf16.h"
#include "common/core/version/VersionBlock.h"

namespace kv {

// Clears the result, stores the shell's type name if a callback was given, then leaves the rest to
// ReadVersionInfoFrom. That function clears nothing itself, so fields it cannot fill keep the
// empty or false values set here.
void ReadFileVersionInfo(const std::string& fileName, TFileVersionInfo& info,
                         const ShellTypeNameFn& shellTypeName) {
  info = TFileVersionInfo{};
  if (shellTypeName) {
    info.ShellTypeName = version::Utf8Prefix(shellTypeName(fileName), kMaxShellTypeNameChars);
  }
  version::FileSource file(fileName);
  version::ReadVersionInfoFrom(file, info);
}

namespace version {

void ReadVersionInfoFrom(ByteSource& file, TFileVersionInfo& info) {
  auto block = ReadPeVersionResource(file);
  // ELF is tried only when the PE reader returns nothing.
  if (!block) block = ReadElfSection(file, kVersionSectionName, kMaxBlockSize);
  if (block) ReadVersionBlock(*block, info);
}

}  // namespace version

}  // namespace kv
