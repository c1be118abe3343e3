// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/RegularFileSource.h"

#include <sys/stat.h>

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

RegularFileSource::RegularFileSource(const std::string& fileName) : file_(fileName) {
  if (file_.RefusedType() != 0) {
    problem_ = NotRegularText(fileName, file_.RefusedType());
  } else if (!file_.IsOpen()) {
    problem_ = "Cannot open " + fileName + ": " + file_.Reason();
  }
}

RegularFileSource::~RegularFileSource() = default;

std::optional<std::vector<std::uint8_t>> RegularFileSource::Read(std::uint64_t offset, std::uint64_t length) {
  if (!file_.IsOpen() || !Contains(offset, length)) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  if (!file_.ReadAt(offset, bytes)) {
    readShort_ = true;  // the file shrank since it was opened, or a read error
    return std::nullopt;
  }
  return bytes;
}

std::optional<version::Bytes> RegularFileSource::Whole() {
  if (!file_.IsOpen()) return std::nullopt;
  if (!mapping_) mapping_ = std::make_unique<GuardedMapping>(file_.Descriptor(), file_.Size());
  if (mapping_->Data() == nullptr) return std::nullopt;
  return version::Bytes(mapping_->Data(), static_cast<std::size_t>(mapping_->Size()));
}

bool RegularFileSource::Changed() const { return readShort_ || (mapping_ && mapping_->Changed()); }

}  // namespace kv
