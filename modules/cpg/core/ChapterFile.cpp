// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cpg/core/ChapterFile.h"

#include "common/core/AtomicFile.h"
#include "common/core/Error.h"

namespace kv {

// Joins chapter lines into one byte string and, separately, hands such a string to a file
// replacement whose failure reason ends up in the thrown message.
std::string ChapterFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

void WriteChapterFile(const std::string& path, const std::string& bytes) {
  // A result that tests true means the write failed, and it holds the reason.
  if (const auto reason = ReplaceFileContents(path, bytes))
    throw Error("Cannot create file \"" + path + "\". " + *reason);
}

}  // namespace kv
