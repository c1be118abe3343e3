// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kv {

// What a file manager shows as the type of a file: the description of its
// MIME type, such as "executable". Fits kv::ShellTypeNameFn.
std::string MimeTypeDescription(const std::string& fileName);

}  // namespace kv
