// SPDX-License-Identifier: GPL-3.0-or-later
// The picture library's entry point, called as the program calls it: a
// request of another version or layout is refused before any file is read,
// and take can stop the reading at any file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/PqrReader.h"
#include "common/core/PrivateLibrary.h"

namespace {

struct Taken {
  std::vector<std::string> files;
  std::vector<std::string> failures;
  std::size_t stopAfter = 100;
};

bool Take(const KvCalcPicture* picture, std::string_view failure, void* context) noexcept {
  auto& taken = *static_cast<Taken*>(context);
  if (picture != nullptr)
    taken.files.emplace_back(picture->file);
  else
    taken.failures.emplace_back(failure);
  return taken.files.size() + taken.failures.size() < taken.stopAfter;
}

int Read(const KvCalcPictureRequest& request) {
  const auto read = reinterpret_cast<decltype(&kv_calc_read_pictures)>(kv::LoadPrivateFunction(
      "kelvane-calc-pictures.so", "calc", kReadPicturesSymbol, "the picture reader", kv::Binding::Apart));
  return read(&request);
}

const std::string kPicture = std::string(KV_PICTURES_DIR) + "/Canon.jpg";

TEST(PictureLibraryTest, ARequestOfAnotherLayoutIsRefusedUnread) {
  const char* files[] = {kPicture.c_str()};
  const struct {
    const char* what;
    std::uint32_t version, requestSize, pictureSize;
  } cases[] = {
      {"older version", kKvCalcPicturesVersion - 1, sizeof(KvCalcPictureRequest), sizeof(KvCalcPicture)},
      {"shorter request", kKvCalcPicturesVersion, sizeof(KvCalcPictureRequest) - 8, sizeof(KvCalcPicture)},
      {"larger picture", kKvCalcPicturesVersion, sizeof(KvCalcPictureRequest), sizeof(KvCalcPicture) + 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Taken taken;
    KvCalcPictureRequest request;
    request.version = c.version;
    request.requestSize = c.requestSize;
    request.pictureSize = c.pictureSize;
    request.files = files;
    request.fileCount = 1;
    request.take = &Take;
    request.context = &taken;
    EXPECT_EQ(Read(request), kKvCalcPicturesMismatch);
    EXPECT_TRUE(taken.files.empty());
  }
}

TEST(PictureLibraryTest, EachFileIsHandedOverInTurnUntilTakeStops) {
  const std::string gone = testing::TempDir() + "/kv-pictures-gone.jpg";
  const char* files[] = {kPicture.c_str(), gone.c_str(), kPicture.c_str(), kPicture.c_str()};
  for (const std::size_t stopAfter : {std::size_t(100), std::size_t(2), std::size_t(1)}) {
    SCOPED_TRACE(stopAfter);
    Taken taken;
    taken.stopAfter = stopAfter;
    KvCalcPictureRequest request;
    request.files = files;
    request.fileCount = 4;
    request.take = &Take;
    request.context = &taken;
    EXPECT_EQ(Read(request), stopAfter == 100 ? kKvCalcPicturesRead : kKvCalcPicturesStopped);
    EXPECT_EQ(taken.files.size() + taken.failures.size(), std::min<std::size_t>(stopAfter, 4));
    ASSERT_FALSE(taken.files.empty());
    EXPECT_EQ(taken.files[0], kPicture);
    if (stopAfter > 1) {
      ASSERT_EQ(taken.failures.size(), 1u);
      EXPECT_EQ(taken.failures[0], "Cannot open " + gone + ": No such file or directory");
    }
  }
}

}  // namespace
