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
  // The panel's window size, made or not.
  virtual QSize WinMinSize() const = 0;

  // The module's own pop-up menu entry (TkvModulePanel::MakeMenuEntry), made
  // once in `menu`; nullptr for a module without one.
  virtual QAction* CreateMenuEntry(QWidget* menu) = 0;
  QAction* MenuEntry() const { return menuEntry_; }

  // The panel, made on the first call: `prepare` gets it, then its menu entry,
  // before its InitModule runs with the settings read at start-up.
  TkvModulePanel* Panel(QWidget* parent, const std::function<void(TkvModulePanel*)>& prepare) {
    if (!panel_) {
      panel_ = MakePanel(parent);
      prepare(panel_);
      if (menuEntry_) panel_->UseMenuEntry(menuEntry_);
      InitPanel();
    }
    return panel_;
  }
  // The panel if made, else nullptr.
  TkvModulePanel* MadePanel() const { return panel_; }

 protected:
  virtual TkvModulePanel* MakePanel(QWidget* parent) = 0;
  virtual void InitPanel() = 0;

  // Owned by the widgets they were made in.
  TkvModulePanel* panel_ = nullptr;
  QAction* menuEntry_ = nullptr;
};

// What a module takes from its panel class; `made` gets each panel just made.
template <class ModulePanel>
class TkvPanelModule : public TkvModule {
 public:
  void OnPanelMade(std::function<void(ModulePanel&)> made) { made_ = std::move(made); }
  QSize WinMinSize() const override { return ModulePanel::kWinMinSize; }
  QAction* CreateMenuEntry(QWidget* menu) override { return this->menuEntry_ = ModulePanel::MakeMenuEntry(menu); }

 private:
  TkvModulePanel* MakePanel(QWidget* parent) override {
    auto* panel = new ModulePanel(parent);
    if (made_) made_(*panel);
    return panel;
  }

  std::function<void(ModulePanel&)> made_;
};

// A module that keeps no settings.
template <class ModulePanel>
class TkvPlainModule final : public TkvPanelModule<ModulePanel> {
 public:
  void CloseModule(kv::IniFile& /*settings*/) override {
    if (this->panel_) static_cast<ModulePanel*>(this->panel_)->CloseModule();
  }

 private:
  void InitPanel() override { static_cast<ModulePanel*>(this->panel_)->InitModule(); }
};

// A module with a section of the settings file, held as its value object
// ModulePanel::Settings. Where the panel's own start changes what it was
// given (a calculator computing what its lock says), `started` gives what
// the panel would hold right after starting: that is written for a panel
// never made, while a panel made late starts from the section as read, once.
template <class ModulePanel>
class TkvSectionModule final : public TkvPanelModule<ModulePanel> {
 public:
  using Settings = typename ModulePanel::Settings;
  using Read = Settings (*)(const kv::IniFile&);
  using Write = void (*)(kv::IniFile&, const Settings&);
  using Started = Settings (*)(const Settings&);

  TkvSectionModule(Read read, Write write, Started started = nullptr)
      : read_(read), write_(write), started_(started) {}

  void InitModule(const kv::IniFile& settings) override { settings_ = read_(settings); }
  void CloseModule(kv::IniFile& settings) override {
    if (this->panel_)
      settings_ = static_cast<ModulePanel*>(this->panel_)->CloseModule();
    else if (started_)
      settings_ = started_(settings_);
    write_(settings, settings_);
  }

 private:
  void InitPanel() override { static_cast<ModulePanel*>(this->panel_)->InitModule(settings_); }

  Read read_;
  Write write_;
  Started started_;
  Settings settings_;
};
