// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/IniKeyIndex.h"

namespace kv {

// The settings file: sections of name=value lines. Names match without regard
// to case; a write replaces only the value of a key in place (the key and its
// section header keep their spelling in the file), appends a new key to the end
// of its section and a new section to the end of the file; every other byte
// stays as it was, a byte-order mark at the start included.
//
// The file is read when the object is made, and written once, by Save, which
// puts the values written onto the file as it is then: a large file costs two
// reads and one write however many keys the program keeps, and what others
// changed in it meanwhile is kept wherever this program wrote no value. A missing file reads as empty. Anything else
// that cannot be read as a regular file (a FIFO, a device, a folder, a file refused for reading or larger than any
// settings file) is unusable: every read gives the default, and Save refuses instead of putting a new file in its
// place.
class IniFile {
 public:
  explicit IniFile(std::string path);

  const std::string& Path() const { return path_; }
  // Whether a regular file stands at the path now.
  bool Exists() const;

  // Reading never fails: a missing file, section or key gives the default.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // Decimal, or hexadecimal after "0x"/"0X"; anything else gives the default.
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;

  // Change the file as held here; Save puts the changes into the file.
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // Replaces the file with itself as it is now and the values written here,
  // atomically, so a crash or a full disk never leaves half a file behind;
  // the file's missing folders are made first, for the user alone. Throws
  // kv::Error("Unable to write to <path>") when it cannot be written.
  void Save() const;

 private:
  // A value written since the file was read.
  struct Written {
    std::string key;
    std::string value;
    std::size_t line;  // start of the line it replaces, or kNewKey
  };
  // A section as far as reads and writes have needed it.
  struct Section {
    std::string name;
    bool inFile = false;
    std::size_t insertAt = 0;  // where a key new to it goes: after its last non-blank line
    IniKeyIndex keys;
    std::vector<Written> written;
  };
  static constexpr std::size_t kNewKey = IniKeyIndex::kNone;

  void Load();
  // The section of this name, looked up in the file on first need.
  Section& Find(const std::string& name) const;
  void Write(const std::string& section, const std::string& key, std::string value);
  std::string Render() const;

  std::string path_;
  bool usable_ = true;
  bool byteOrderMark_ = false;
  // The file's bytes after any byte-order mark, every line ended by a line
  // feed. Never changed once read, and shared by copies.
  std::shared_ptr<const std::string> text_;
  // The line end the file uses, given to the lines added: "\r" before the
  // line feed when its first line has one.
  std::string cr_;
  // In the order first needed; the sections new to the file are appended in it.
  mutable std::vector<Section> sections_;
};

// The profile integer conversion, exposed for its own tests.
bool ParseProfileInteger(const std::string& text, int& value);

}  // namespace kv
