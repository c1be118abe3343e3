#pragma once

// The entry point of the picture library (kelvane-calc-pictures.so), by its
// C name so the program can look it up after loading the library.
//
// request: {"files": [...], "all": bool, "decimal": ".", "thousands": ","}.
// Returns, in memory from malloc that the caller frees:
// {"lines": [...], "json": [...], "failures": [...]}; nothing when out of memory.
extern "C" __attribute__((visibility("default"))) char* kv_calc_read_pictures(const char* request);

inline constexpr const char* kReadPicturesSymbol = "kv_calc_read_pictures";
