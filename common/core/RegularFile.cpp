// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kv {

RegularFile::RegularFile(const std::string& path) {
  struct stat st {};
  // Looked at before opening too: opening some devices already does something.
  if (::stat(path.c_str(), &st) != 0) {
    error_ = errno;
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    refusedMode_ = st.st_mode;
    return;
  }
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  if (::fstat(fd, &st) != 0) {
    error_ = errno;
    ::close(fd);
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    refusedMode_ = st.st_mode;
    ::close(fd);
    return;
  }
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool RegularFile::Missing() const { return error_ == ENOENT || error_ == ENOTDIR; }

std::string RegularFile::Reason() const {
  if (IsOpen()) return {};
  return error_ != 0 ? std::strerror(error_) : NotRegularReason(refusedMode_);
}

std::string NotRegularReason(mode_t mode) {
  return S_ISDIR(mode) ? std::strerror(EISDIR) : "Not a regular file";
}

}  // namespace kv
