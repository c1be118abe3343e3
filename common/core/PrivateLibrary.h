// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kv {

// A function of one of the programs' private libraries, which hold what only
// some uses need and is too slow to load at every start (Exiv2 for pictures).
// The library lies beside the program in the build tree and in
// lib/kelvane/<folder> under the program's prefix when installed; it is loaded
// for good, as Exiv2 is not made to be unloaded. A program that exports the
// function itself (a test that links the library's entry in) uses its own.
// Throws kv::Error("Cannot load <what>: <reason>") when it cannot be loaded.
//
// How the library's references are bound:
// - Shared: every one at once, through the program's symbols first, as for a
//   library linked in: the library and the program may pass C++ objects.
// - Apart: its own and its dependencies' symbols first, each function when
//   first called. Exiv2 loads so in 40% fewer instructions: bound at once and
//   through the program's libraries first, most of its load went to looking
//   symbols up in libraries that do not have them. The library
//   and the program then pass only plain C and never free each other's
//   memory: the library's allocator may not be the program's (one
//   preloaded). In a sanitized build it is bound as any library, behind the
//   sanitizer's allocator.
enum class Binding { Shared, Apart };
void* LoadPrivateFunction(const std::string& library, const std::string& folder,
                          const char* symbol, const std::string& what,
                          Binding binding = Binding::Shared);

}  // namespace kv
