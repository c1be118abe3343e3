// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The entry point of the picture library (kelvane-calc-pictures.so), by its
// C name so the program can look it up after loading the library. It reads
// the files one by one and hands each one's result to the program's take as
// soon as it is read, as a structure of views into the library's memory that
// are valid only during that call: the library and the program never free
// each other's memory, since each may allocate from its own allocator.

// One row of a metadata page: a name (empty for a plain line) and its value.
struct KvCalcPageRow {
  std::string_view name;
  std::string_view value;
};

struct KvCalcPage {
  std::string_view tab;  // EXIF, Maker, IPTC, Thumbnail, Comment, XMP
  const KvCalcPageRow* rows;
  std::size_t rowCount;
};

struct KvCalcPicture {
  std::string_view file;       // as it was named, not necessarily UTF-8
  std::string_view date;       // the last write, ISO 8601 in local time
  std::string_view dimension;  // "4000 x 3000"
  std::string_view sizeText;   // "12 MPix / 3456 KB", with the given separators
  std::int64_t width, height, bytes;
  std::string_view ratio[2];     // the aspect ratio's terms
  std::string_view orientation;  // Portrait, Landscape, Square or empty
  std::string_view preset;       // the matching aspect preset or empty
  // The EXIF summary, when the picture has EXIF: captions and values alike.
  const std::string_view* summaryCaptions;
  const std::string_view* summaryValues;
  std::size_t summaryCount;
  // With all, every page, each in its place even when empty.
  const KvCalcPage* pages;
  std::size_t pageCount;
};

// A file's result: its picture, or failure (the message why it could not be
// read) with picture null. Returns false to stop the reading, for an output
// that can take no more.
using KvCalcTakeFn = bool (*)(const KvCalcPicture* picture, std::string_view failure, void* context) noexcept;

// version and the sizes let the library refuse a program built against
// another layout of these structures.
inline constexpr std::uint32_t kKvCalcPicturesVersion = 2;
struct KvCalcPictureRequest {
  std::uint32_t version = kKvCalcPicturesVersion;
  std::uint32_t requestSize = sizeof(KvCalcPictureRequest);
  std::uint32_t pictureSize = sizeof(KvCalcPicture);
  const char* const* files = nullptr;  // as they were given; they need not be UTF-8
  std::size_t fileCount = 0;
  bool all = false;                     // also the pages
  std::string_view decimal, thousands;  // the separators of sizeText
  KvCalcTakeFn take = nullptr;
  void* context = nullptr;
};

enum KvCalcPicturesAnswer : int {
  kKvCalcPicturesRead = 0,      // every file was handed over
  kKvCalcPicturesStopped = 1,   // take asked to stop
  kKvCalcPicturesMismatch = 2,  // another version or layout than the library's; nothing read
};
extern "C" __attribute__((visibility("default"))) int kv_calc_read_pictures(const KvCalcPictureRequest* request);

inline constexpr const char* kReadPicturesSymbol = "kv_calc_read_pictures";
