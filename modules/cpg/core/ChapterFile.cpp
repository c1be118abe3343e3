#include "modules/cpg/core/ChapterFile.h"

namespace kv {

std::string ChapterFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace kv
