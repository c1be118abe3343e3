// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/RegularFileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "modules/pqr/metadata/GuardedMapping.h"

namespace kv {
namespace {

std::string NotRegularText(const std::string& fileName, mode_t mode) {
  const char* kind = S_ISDIR(mode)                      ? "a folder"
                     : S_ISFIFO(mode)                   ? "a pipe"
                     : S_ISCHR(mode) || S_ISBLK(mode)   ? "a device"
                     : S_ISSOCK(mode)                   ? "a socket"
                                                        : "no regular file";
  return fileName + " is " + kind + ", not a picture file";
}

}  // namespace

RegularFileSource::RegularFileSource(const std::string& fileName) {
  // Checked before opening, since opening a pipe or a device can itself block
  // or have effects; checked again on the open descriptor in case the name
  // was replaced in between.
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0) {
    problem_ = "Cannot open " + fileName + ": " + std::strerror(errno);
    return;
  }
  if (!S_ISREG(status.st_mode)) {
    problem_ = NotRegularText(fileName, status.st_mode);
    return;
  }
  descriptor_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor_ < 0) {
    problem_ = "Cannot open " + fileName + ": " + std::strerror(errno);
    return;
  }
  if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem_ = S_ISREG(status.st_mode) ? "Cannot open " + fileName + ": " + std::strerror(errno)
                                       : NotRegularText(fileName, status.st_mode);
    ::close(descriptor_);
    descriptor_ = -1;
    return;
  }
  size_ = static_cast<std::uint64_t>(status.st_size);
}

RegularFileSource::~RegularFileSource() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::optional<std::vector<std::uint8_t>> RegularFileSource::Read(std::uint64_t offset, std::uint64_t length) {
  if (descriptor_ < 0 || !Contains(offset, length)) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(descriptor_, bytes.data() + done, bytes.size() - done,
                                static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      readShort_ = true;  // the file shrank since it was opened, or a read error
      return std::nullopt;
    }
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

std::optional<version::Bytes> RegularFileSource::Whole() {
  if (descriptor_ < 0) return std::nullopt;
  if (!mapping_) mapping_ = std::make_unique<GuardedMapping>(descriptor_, size_);
  if (mapping_->Data() == nullptr) return std::nullopt;
  return version::Bytes(mapping_->Data(), static_cast<std::size_t>(mapping_->Size()));
}

bool RegularFileSource::Changed() const { return readShort_ || (mapping_ && mapping_->Changed()); }

}  // namespace kv
