// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/AtomicFile.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/core/RegularFile.h"

namespace kv {
namespace {

std::string Reason(int error) { return std::strerror(error); }

// The file a write to path lands in: a symbolic link is followed, so the link
// itself is not replaced by a plain file.
std::optional<std::string> ResolvedTarget(const std::string& path, std::string& target) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
    target = path;
    return std::nullopt;
  }
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  if (!real) return Reason(errno);
  target = real.get();
  return std::nullopt;
}

// 0, or the error that stopped the write.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> ReplaceFileContents(const std::string& path, std::string_view bytes) {
  std::string target;
  if (auto failed = ResolvedTarget(path, target)) return failed;

  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // A FIFO or a device is never replaced by a plain file.
  if (exists && !S_ISREG(st.st_mode)) return NotRegularReason(st.st_mode);
  // The rename needs only the folder's permission; the file's own decides.
  if (exists && ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
    return Reason(EACCES);

  std::string temporary = target + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Reason(errno);
  int error = WriteAll(fd, bytes);
  if (!error && ::fchmod(fd, exists ? (st.st_mode & 07777) : NewFileMode()) != 0) error = errno;
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    std::remove(temporary.c_str());
    return Reason(error);
  }
  return std::nullopt;
}

}  // namespace kv
