// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/bbc/core/FileSizes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/core/Error.h"

namespace kv {
namespace {

[[noreturn]] void CannotOpen(const std::string& name, int error) {
  throw Error("Cannot open file \"" + name + "\". " + std::strerror(error));
}

std::uint64_t SizeOf(const std::string& name) {
  // Non-blocking, so a dropped pipe cannot hang the program on open.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) CannotOpen(name, errno);
  struct stat st {};
  const int statError = ::fstat(fd, &st) == 0 ? 0 : errno;
  ::close(fd);
  if (statError != 0) CannotOpen(name, statError);
  // Only a regular file has a size in bytes to add.
  if (S_ISDIR(st.st_mode)) CannotOpen(name, EISDIR);
  if (!S_ISREG(st.st_mode)) CannotOpen(name, EINVAL);
  return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

std::uint64_t SumFileSizes(const std::vector<std::string>& fileNames) {
  std::uint64_t total = 0;
  for (const auto& name : fileNames) total += SizeOf(name);
  return total;
}

}  // namespace kv
