// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kv {

// The settings file: sections of name=value lines. Names match without regard
// to case; a write replaces only the value of a key in place (the key and its
// section header keep their spelling in the file), appends a new key to the end
// of its section and a new section to the end of the file. Nothing is cached: every
// call reads the file afresh, and every write replaces the whole file
// atomically, so a crash or a full disk never leaves half a file behind.
class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool Exists() const;

  // Reading never fails: a missing file, section or key gives the default.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // Decimal, or hexadecimal after "0x"/"0X"; anything else gives the default.
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;

  // Makes the file's missing folders first. Throws kv::Error("Unable to write
  // to <path>") when the file cannot be written.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

 private:
  std::string path_;
};

// The profile integer conversion, exposed for its own tests.
bool ParseProfileInteger(const std::string& text, int& value);

}  // namespace kv
