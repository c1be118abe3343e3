#include "modules/cpg/core/ChapterFile.h"

#include <gtest/gtest.h>

#include "modules/cpg/core/ChapterList.h"

namespace {

TEST(ChapterFileBytes, EndsEveryLineWithCrLf) {
  EXPECT_EQ(kv::ChapterFileBytes(kv::BuildChapterList(4000, 3000, 3, 3)),
            "00:00:00.000\r\n00:00:04.000\r\n00:00:07.000\r\n");
  EXPECT_EQ(kv::ChapterFileBytes({"00:00:00"}), "00:00:00\r\n");
}

TEST(ChapterFileBytes, EmptyListGivesNoBytes) {
  EXPECT_EQ(kv::ChapterFileBytes({}), "");
}

}  // namespace
