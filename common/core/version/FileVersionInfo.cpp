#include "common/core/version/FileVersionInfo.h"

#include "common/core/version/ByteSource.h"
#include "common/core/version/ElfSection.h"
#include "common/core/version/PeVersionResource.h"
#include "common/core/version/Utf16.h"
#include "common/core/version/VersionBlock.h"

namespace kv {

void ReadFileVersionInfo(const std::string& fileName, TFileVersionInfo& info,
                         const ShellTypeNameFn& shellTypeName) {
  info = TFileVersionInfo{};
  if (shellTypeName) {
    info.ShellTypeName = version::Utf8Prefix(shellTypeName(fileName), kMaxShellTypeNameChars);
  }
  version::FileSource file(fileName);
  auto block = version::ReadPeVersionResource(file);
  if (!block) block = version::ReadElfSection(file, version::kVersionSectionName, version::kMaxBlockSize);
  if (block) version::ReadVersionBlock(*block, info);
}

}  // namespace kv
