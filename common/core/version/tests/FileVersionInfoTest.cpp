// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/FileVersionInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "common/core/version/tests/TestFiles.h"

namespace kv {
namespace {

using version::test::TempFile;

// Runs ReadFileVersionInfo on real paths: the test program itself, temporary files, and paths that
// hold no version block. This helper gives each call a fresh record and, by default, an empty
// shell callback; IsEmpty then compares a record with a default-built one. Only
// StartsFromAnEmptyRecord calls the function directly, because it needs to reuse one record for
// two reads.
TFileVersionInfo ReadFile(const std::string& fileName, const ShellTypeNameFn& shell = {}) {
  TFileVersionInfo info;
  ReadFileVersionInfo(fileName, info, shell);
  return info;
}

// A field missing from both lists below is not compared, so a new field must join one of them.
// With exceptShellTypeName the name is first copied into the reference record, which makes that
// one field equal by construction.
bool IsEmpty(const TFileVersionInfo& info, bool exceptShellTypeName = false) {
  TFileVersionInfo empty;
  if (exceptShellTypeName) empty.ShellTypeName = info.ShellTypeName;
  const auto strings = [](const TFileVersionInfo& i) {
    return std::tie(i.ShellTypeName, i.CompanyName, i.FileDescription, i.FileVersion, i.InternalName,
                    i.LegalCopyRight, i.LegalTradeMarks, i.OriginalFileName, i.ProductName, i.ProductVersion,
                    i.Comments, i.SpecialBuild, i.PrivateBuild, i.FileTypeText);
  };
  const auto flags = [](const TFileVersionInfo& i) {
    return std::tie(i.IsDebug, i.IsPreRelease, i.IsSpecialBuild, i.IsPrivateBuild, i.IsPatched, i.IsInfoInferred);
  };
  return strings(info) == strings(empty) && flags(info) == flags(empty);
}

TEST(ReadFileVersionInfo, ReadsTheBlockOurBuildEmbedsInThisExecutable) {
  const auto info = ReadFile(version::test::OwnExecutable());
  EXPECT_EQ(info.ProductName, "Kelvane");
  EXPECT_EQ(info.FileVersion, KV_PROJECT_VERSION);
  EXPECT_EQ(info.ProductVersion, KV_PROJECT_VERSION);
  EXPECT_EQ(info.LegalCopyRight, KV_LEGAL_COPYRIGHT);
  EXPECT_EQ(info.InternalName, "kv_version_tests");
  EXPECT_EQ(info.FileTypeText, "Application");
  // A major version of 0 counts as a pre-release, so 0.9 expects true and 1.0 expects false.
  EXPECT_EQ(info.IsPreRelease, KV_PROJECT_VERSION_MAJOR < 1);
  EXPECT_FALSE(info.IsDebug || info.IsPatched || info.IsPrivateBuild || info.IsSpecialBuild ||
               info.IsInfoInferred);
}

TEST(ReadFileVersionInfo, ReadsAPeFileOnDisk) {
  const TempFile pe(version::test::BuildPeFile(version::test::SampleBlock()).bytes);
  const auto info = ReadFile(pe.Path());
  EXPECT_EQ(info.ProductName, "ProductName text");
  EXPECT_EQ(info.PrivateBuild, "PrivateBuild text");
  EXPECT_EQ(info.FileTypeText, "Application");
}

TEST(ReadFileVersionInfo, WhatCannotBeReadStaysEmptyButTheShellStillNamesTheType) {
  const TempFile text(std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'});
  const TempFile empty(std::vector<std::uint8_t>{});
  const std::string missing = text.Path() + ".missing";
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::string pipe = text.Path() + ".pipe";  // opening it for reading would wait for a writer
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // TempFile removes only its own path, so the pipe needs its own cleanup, which runs on whatever
  // way the test is left.
  struct RemoveOnExit {
    std::string path;
    ~RemoveOnExit() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } removePipe{pipe};
  for (const std::string& name : {text.Path(), empty.Path(), missing, folder, pipe}) {
    SCOPED_TRACE(name);
    std::string asked;
    const auto info = ReadFile(name, [&](const std::string& f) {
      asked = f;
      return std::string("Some type");
    });
    EXPECT_EQ(asked, name);
    EXPECT_EQ(info.ShellTypeName, "Some type");
    EXPECT_TRUE(IsEmpty(info, true));
  }
}

TEST(ReadFileVersionInfo, StartsFromAnEmptyRecord) {
  const TempFile text(std::vector<std::uint8_t>{'x'});
  TFileVersionInfo info;
  ReadFileVersionInfo(version::test::OwnExecutable(), info, [](const std::string&) { return "Program"; });
  // Without this check the second read could start from an already empty record and prove nothing.
  ASSERT_FALSE(info.ProductName.empty());
  // No callback this time, so the shell name "Program" from the first read has to go as well.
  ReadFileVersionInfo(text.Path(), info);
  EXPECT_TRUE(IsEmpty(info));
}

TEST(ReadFileVersionInfo, ShellTypeNameKeepsAtMost79Characters) {
  // 90 characters, of which the 70 a's and 9 of the b's remain.
  const std::string longName = std::string(70, 'a') + std::string(20, 'b') ;
  std::string sharpS;
  // Each ß is two bytes in UTF-8, so 79 of them are 158 bytes; a limit counted in bytes would cut
  // the fortieth in half.
  for (int i = 0; i < 100; ++i) sharpS += "ß";
  struct Row {
    std::string given;
    std::string kept;
  };
  const Row rows[] = {
      {longName, longName.substr(0, 79)},
      {std::string(79, 'c'), std::string(79, 'c')},
      {sharpS, sharpS.substr(0, 2 * 79)},
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.given);
    EXPECT_EQ(ReadFile("/nonexistent", [&](const std::string&) { return row.given; }).ShellTypeName, row.kept);
  }
}

}  // namespace
}  // namespace kv
