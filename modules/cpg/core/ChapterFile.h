// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace kv {

// The chapter file's contents, which are also the text Copy puts on the
// clipboard: every line followed by CR LF, the last one included; no header,
// no byte-order mark.
std::string ChapterFileBytes(const std::vector<std::string>& lines);

// Replaces the file at path with bytes, whole or not at all. Throws
// kv::Error("Cannot create file \"<path>\". <reason>") when it cannot.
void WriteChapterFile(const std::string& path, const std::string& bytes);

}  // namespace kv
