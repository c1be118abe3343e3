#include "modules/pqr/MetadataLoader.h"

#include <dlfcn.h>

#include <filesystem>

#include "common/core/Error.h"
#include "modules/pqr/MetadataEntry.h"

// Linked in (tests), the entry is used as it is; otherwise it is null here.
#pragma weak kv_read_picture_metadata

namespace kv {
namespace {

using ReadFn = void (*)(const char*, PictureMetadata*);

constexpr char kLibraryName[] = "kelvane-pictures.so";

std::filesystem::path LibraryPath() {
  std::error_code ignored;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
  const std::filesystem::path beside = program.parent_path() / kLibraryName;
  if (std::filesystem::exists(beside, ignored)) return beside;
  return program.parent_path().parent_path() / "lib" / "kelvane" / "pictures" / kLibraryName;
}

ReadFn LoadEntry() {
  if (&kv_read_picture_metadata != nullptr) return &kv_read_picture_metadata;
  // Loaded for good: Exiv2 is not made to be unloaded.
  void* handle = ::dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto entry = handle ? reinterpret_cast<ReadFn>(::dlsym(handle, kReadPictureMetadataSymbol)) : nullptr;
  if (entry == nullptr) {
    const char* reason = ::dlerror();
    throw Error("Cannot load the picture reader: " + std::string(reason ? reason : kLibraryName));
  }
  return entry;
}

}  // namespace

PictureMetadata ReadPictureMetadataOf(const std::string& fileName) {
  static ReadFn entry = nullptr;
  if (entry == nullptr) entry = LoadEntry();
  PictureMetadata found;
  entry(fileName.c_str(), &found);
  return found;
}

}  // namespace kv
