// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entry point of the picture library (kelvane-calc-pictures.so), by its
// C name so the program can look it up after loading the library. File names
// are passed as they are (they need not be UTF-8); the separators are those of
// the text output. Hands take the JSON text {"lines": [...], "json": [...],
// "failures": [...]} (not ended by a null), which stays the library's: the
// library may allocate from another allocator than the program's. Returns 0,
// or 1 when out of memory, and take was not called. With all, the pages come
// as lines, or with json as objects of the JSON document, not both.
using KvCalcAnswerFn = void (*)(const char* text, unsigned long size, void* context);
extern "C" __attribute__((visibility("default"))) int kv_calc_read_pictures(
    const char* const* files, int fileCount, int all, int json, const char* decimal, const char* thousands,
    KvCalcAnswerFn take, void* context);

inline constexpr const char* kReadPicturesSymbol = "kv_calc_read_pictures";
