#pragma once

#include "common/widgets/ModulePanel.h"

class QMenu;

// The bitrate calculator. Its four range options arrive from the main
// window's "Options - BRC" pop-up sub-menu, whose radio items it keeps checked.
class TfrmBRC : public TkvModulePanel {
  Q_OBJECT
  Q_PROPERTY(int PrefsVideoMax READ PrefsVideoMax WRITE SetPrefsVideoMax)
  Q_PROPERTY(int PrefsLengthMax READ PrefsLengthMax WRITE SetPrefsLengthMax)
  Q_PROPERTY(int PrefsFPS READ PrefsFPS WRITE SetPrefsFPS)
  Q_PROPERTY(int PrefsFileSize READ PrefsFileSize WRITE SetPrefsFileSize)

 public:
  explicit TfrmBRC(QWidget* parent = nullptr);

  void InitModule(kv::IniFile& settings) override;
  void CloseModule(kv::IniFile& settings) override;

  // The "Options - BRC" sub-menu: four sub-menus of radio items whose data()
  // is the value the item stands for.
  void SetOptionsMenu(QMenu* pmiBRC) { pmiBRC_ = pmiBRC; }

  int PrefsVideoMax() const { return prefsVideoMax_; }
  int PrefsLengthMax() const { return prefsLengthMax_; }
  int PrefsFPS() const { return prefsFPS_; }
  int PrefsFileSize() const { return prefsFileSize_; }
  void SetPrefsVideoMax(int value);
  void SetPrefsLengthMax(int value);
  void SetPrefsFPS(int value);
  void SetPrefsFileSize(int value);

 private:
  // Checks the radio item of sub-menu `option` whose value equals `value`;
  // values the menu does not offer leave the marks alone.
  void CheckOptionItem(const char* option, int value);

  QMenu* pmiBRC_ = nullptr;
  int prefsVideoMax_ = 1;
  int prefsLengthMax_ = 7200;
  int prefsFPS_ = 25;
  int prefsFileSize_ = 5120;
};
