// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Replaces the whole content of the file at path, or leaves the file as it
// was: the bytes go to a temporary file beside it, which is flushed to disk
// and then renamed over it, so no reader ever sees half a file. A new file
// gets the usual permissions, a replaced one keeps its own; a symbolic link
// keeps pointing where it did and its target is replaced.
// Returns the system's reason ("Permission denied") when the file could not be
// written, nothing when it was. A file without any write permission bit is
// refused even where the caller could override it, and so is anything there
// that is not a regular file.
[[nodiscard]] std::optional<std::string> ReplaceFileContents(const std::string& path,
                                                             std::string_view bytes);

}  // namespace kv
