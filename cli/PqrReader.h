// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entry point of the picture library (kelvane-calc-pictures.so), by its
// C name so the program can look it up after loading the library. File names
// are passed as they are (they need not be UTF-8); the separators are those of
// the text output. Returns, in memory from malloc that the caller frees, the
// JSON text {"lines": [...], "json": [...], "failures": [...]}; nothing when
// out of memory. With all, the pages come as lines, or with json as objects
// of the JSON document, not both.
extern "C" __attribute__((visibility("default"))) char* kv_calc_read_pictures(
    const char* const* files, int fileCount, int all, int json, const char* decimal, const char* thousands);

inline constexpr const char* kReadPicturesSymbol = "kv_calc_read_pictures";
