// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kvcli {

// The --version text: "kelvane-calc (<product>) <version>" as the first line,
// then the values of the version block embedded in the running program.
std::string VersionText();

}  // namespace kvcli
