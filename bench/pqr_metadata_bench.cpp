// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the metadata of a 24 MP camera picture, beside the whole process
// time of the exiv2 and exiftool commands on the same file in the same run.
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "modules/pqr/metadata/PictureMetadataReader.h"
#include "modules/pqr/metadata/samples/SampleJpeg.h"

extern char** environ;

namespace {

// 6000 x 4000 with about 8.6 MB of scan data, as a camera writes it; removed at exit.
struct CameraPicture {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("kv-metadata-bench-" + std::to_string(::getpid()) + ".jpg")).string();
  CameraPicture() {
    kv::samples::Jpeg jpeg = kv::samples::CameraLikeJpeg();
    jpeg.width = 6000;
    jpeg.height = 4000;
    jpeg.scanBytes = 8'600'000;
    kv::samples::WriteFile(path, kv::samples::JpegBytes(jpeg));
  }
  ~CameraPicture() { std::filesystem::remove(path); }
};

const std::string& CameraFile() {
  static const CameraPicture picture;
  return picture.path;
}

// Everything the panel takes from the reader for one picture.
void BM_ReadMetadataOfA24MegapixelPicture(benchmark::State& state) {
  kv::PictureMetadataReader reader;
  for (auto _ : state) {
    reader.ProcessFile(CameraFile());
    kv::FoundTag tag;
    std::size_t shown = 0;
    reader.Restart();
    while (reader.NextTag(kv::TagGroup::MainDirectories, tag)) shown += tag.value.size();
    while (reader.NextTag(kv::TagGroup::MakerNote, tag)) shown += tag.value.size();
    reader.ReadThumbnailDirectory();
    while (reader.NextThumbnailTag(tag)) shown += tag.value.size();
    for (const char* name : {"Make", "Model", "DateTime", "ExifImageWidth", "ExifImageLength", "ISOSpeedRatings",
                             "FNumber", "ExposureTime", "ExposureProgram", "ExposureMode", "Flash", "FocalLength",
                             "FocalLengthin35mmFilm", "MeteringMode", "WhiteBalance"}) {
      shown += reader.LookUpValue(name).size();
    }
    shown += reader.IptcLines().size() + reader.CommentText().size() + reader.ThumbnailPicture().size();
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_ReadMetadataOfA24MegapixelPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole process time of `command FILE`, its output discarded.
void RunCommand(benchmark::State& state, const char* command) {
  const std::string path = CameraFile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(command), const_cast<char*>(path.c_str()), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, command, &actions, nullptr, argv, environ) != 0 || waitpid(child, &status, 0) != child ||
        !WIFEXITED(status) || WEXITSTATUS(status) == 127) {
      state.SkipWithError((std::string(command) + " is not installed (scripts/install-deps --bench)").c_str());
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

void BM_Exiv2CommandOnTheSamePicture(benchmark::State& state) { RunCommand(state, "exiv2"); }
BENCHMARK(BM_Exiv2CommandOnTheSamePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExiftoolCommandOnTheSamePicture(benchmark::State& state) { RunCommand(state, "exiftool"); }
BENCHMARK(BM_ExiftoolCommandOnTheSamePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
