// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "common/core/IniFile.h"
#include "common/widgets/ModulePanel.h"

class QWidget;

// A module as the main window keeps it for the whole run: its settings
// section from start-up to shut-down, its panel from first need. Making a
// panel is what start-up cannot afford six times; reading a section costs
// next to nothing, so every section is read at start-up and written at exit,
// panel or not, and in the fixed module order.
class TkvModule {
 public:
  virtual ~TkvModule() = default;

  // Start-up: a module with a section reads it here, brought into range.
  virtual void InitModule(const kv::IniFile& settings) { (void)settings; }
  // Shut-down: the panel, if made, closes; a module with a section writes it.
  virtual void CloseModule(kv::IniFile& settings) = 0;

  // The panel, made on the first call: `prepare` gets it before its
  // InitModule runs, and its InitModule gets the settings read at start-up.
  TkvModulePanel* Panel(QWidget* parent, const std::function<void(TkvModulePanel*)>& prepare) {
    if (!panel_) {
      panel_ = MakePanel(parent);
      prepare(panel_);
      InitPanel();
    }
    return panel_;
  }
  // The panel if made, else nullptr.
  TkvModulePanel* MadePanel() const { return panel_; }

 protected:
  virtual TkvModulePanel* MakePanel(QWidget* parent) = 0;
  virtual void InitPanel() = 0;

  // Owned by the widget it was made in.
  TkvModulePanel* panel_ = nullptr;
};

// A module that keeps no settings.
template <class ModulePanel>
class TkvPlainModule final : public TkvModule {
 public:
  void CloseModule(kv::IniFile& /*settings*/) override {
    if (panel_) static_cast<ModulePanel*>(panel_)->CloseModule();
  }

 private:
  TkvModulePanel* MakePanel(QWidget* parent) override { return new ModulePanel(parent); }
  void InitPanel() override { static_cast<ModulePanel*>(panel_)->InitModule(); }
};

// A module with a section of the settings file, held as its value object
// ModulePanel::Settings. Where the panel's own start changes what it was
// given (a calculator computing what its lock says), `started` gives what
// the panel would hold right after starting: that is written for a panel
// never made, while a panel made late starts from the section as read, once.
template <class ModulePanel>
class TkvSectionModule final : public TkvModule {
 public:
  using Settings = typename ModulePanel::Settings;
  using Read = Settings (*)(const kv::IniFile&);
  using Write = void (*)(kv::IniFile&, const Settings&);
  using Started = Settings (*)(const Settings&);

  TkvSectionModule(Read read, Write write, Started started = nullptr)
      : read_(read), write_(write), started_(started) {}

  void InitModule(const kv::IniFile& settings) override { settings_ = read_(settings); }
  void CloseModule(kv::IniFile& settings) override {
    if (panel_)
      settings_ = static_cast<ModulePanel*>(panel_)->CloseModule();
    else if (started_)
      settings_ = started_(settings_);
    write_(settings, settings_);
  }

 private:
  TkvModulePanel* MakePanel(QWidget* parent) override { return new ModulePanel(parent); }
  void InitPanel() override { static_cast<ModulePanel*>(panel_)->InitModule(settings_); }

  Read read_;
  Write write_;
  Started started_;
  Settings settings_;
};
