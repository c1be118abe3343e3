// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kv {

// A function of one of the programs' private libraries, which hold what only
// some uses need and is too slow to load at every start (Exiv2 for pictures).
// The library lies beside the program in the build tree and in
// lib/kelvane/<folder> under the program's prefix when installed; it is loaded
// for good, as Exiv2 is not made to be unloaded.
// Throws kv::Error("Cannot load <what>: <reason>") when it cannot be loaded.
void* LoadPrivateFunction(const std::string& library, const std::string& folder,
                          const char* symbol, const std::string& what);

}  // namespace kv
