// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/PrivateLibrary.h"

#include <dlfcn.h>

#include <filesystem>

#include "common/core/Error.h"

namespace kv {
namespace {

std::filesystem::path LibraryPath(const std::string& library, const std::string& folder) {
  std::error_code ignored;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
  const std::filesystem::path beside = program.parent_path() / library;
  if (std::filesystem::exists(beside, ignored)) return beside;
  return program.parent_path().parent_path() / "lib" / "kelvane" / folder / library;
}

// Bound lazily: binding every function of the C++ run-time library up front
// took a fifth of kelvane-calc's instructions on a picture, and most of them
// are never called. The library is built with the program, so no symbol it
// needs can be missing.
int OpenFlags(Binding binding) {
  if (binding == Binding::Shared) return RTLD_LAZY | RTLD_LOCAL;
  int flags = RTLD_LAZY | RTLD_LOCAL;
  // Bound to itself first, the library would pass by the allocator a
  // sanitizer puts in front of the C library's, which then meets memory it
  // never gave out.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  flags |= RTLD_DEEPBIND;
#endif
  return flags;
}

}  // namespace

void* LoadPrivateFunction(const std::string& library, const std::string& folder,
                          const char* symbol, const std::string& what, Binding binding) {
  if (void* linked = ::dlsym(RTLD_DEFAULT, symbol)) return linked;
  void* handle = ::dlopen(LibraryPath(library, folder).c_str(), OpenFlags(binding));
  void* function = handle ? ::dlsym(handle, symbol) : nullptr;
  if (function == nullptr) {
    const char* reason = ::dlerror();
    throw Error("Cannot load " + what + ": " + (reason ? reason : library));
  }
  return function;
}

}  // namespace kv
