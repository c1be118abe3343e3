// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the settings file fuzzer into the folder given:
// files as the program writes them, and as hands edit them.
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/SeedFolder.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path folder = kv::fuzz::SeedFolder(argc, argv);
  if (folder.empty()) return 2;
  const std::pair<const char*, const char*> seeds[] = {
      {"written", "[BRC]\nV-MAX=1\nL-MAX=7200\n\n[CPG]\nS=4000\nI=3000\nC=10\nD=3\n\n[Main]\nActivePage=2\n"
                  "Language=0\nSlim=0\nStayOnTop=0\nAutoResize=1\nWinX=100\nWinY=100\n"},
      {"hand-edited", "; comment\r\n[main]\r\nactivepage = 0x3\r\n  Slim=1\r\n[Main]\r\nActivePage=9\r\n"},
      {"no-main", "[PQR]\nEXIF=1\nCalcLock=2"},
      {"headers", "[Main\n[]\n[ Main ]x\n=value\nActivePage\n"},
      {"empty", ""},
  };
  for (const auto& [name, text] : seeds) std::ofstream(folder / name, std::ios::binary) << text;
  return 0;
}
