// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>

#include <array>
#include <memory>

#include "app/Module.h"

class TfrmPicView;

// The six modules as the main window drives them: one row each, in module
// number order, so switching, menus and drops are written once for all.
struct ModuleEntry {
  int number;
  const char* code;
  const char* commandName;     // objectName of its command
  const char* commandCaption;  // the command's own caption
  const char* menuCaption;     // its entry in the "&Module" menu
  QKeyCombination shortcut;
  bool enabled;
  const char* title;       // title strip caption
  const char* statusText;  // status bar text
  bool acceptsDrops;
  bool passedByForward;  // Ctrl+Tab passes it by; Ctrl+Shift+Tab does not
};

inline constexpr int kModuleCount = 6;

const std::array<ModuleEntry, kModuleCount>& Modules();
// The row of module number n, or nullptr for the no-module state.
const ModuleEntry* ModuleByNumber(int number);
// The six modules in number order; the picture module's thumbnail opens `preview`.
std::array<std::unique_ptr<TkvModule>, kModuleCount> MakeModules(TfrmPicView* preview);
