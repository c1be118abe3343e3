// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "common/core/Separators.h"

namespace kvcli {

// Refuses (CLI::ValidationError) a text that is no decimal number with the
// regional decimal separator, where the window would silently read 0.
void RequireNumber(const std::string& name, const std::string& text, const kv::Separators& sep);

}  // namespace kvcli
