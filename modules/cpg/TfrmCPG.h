// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>

#include "common/widgets/ModulePanel.h"
#include "modules/cpg/core/ChapterList.h"
#include "modules/cpg/core/ChapterSettings.h"

class QLabel;
class QPushButton;
class QTextEdit;
class TdpNumSpinEdit;

// The chapter point generator: evenly spaced chapter time codes from four
// values, shown as a list that can be copied, or saved as a chapter file of
// time codes or in a format that muxers and players read.
class TfrmCPG : public TkvModulePanel {
  Q_OBJECT

 public:
  static constexpr QSize kWinMinSize{242, 345};
  explicit TfrmCPG(QWidget* parent = nullptr);

  using Settings = kv::ChapterSettings;
  // Makes the four fields, showing the values read at start-up.
  void InitModule(const kv::ChapterSettings& settings);
  // The values to be kept, brought into range; releases the fields.
  kv::ChapterSettings CloseModule();
  QWidget* FocusControl() override;

 protected:
  void Relayout() override;

 private:
  void btnGenerateClick();
  void btnCopyClick();
  void btnSaveClick();

  QWidget* pnMain_;
  QLabel* lbChapterlist_;
  QTextEdit* meChapterlist_;
  QPushButton* btnGenerate_;
  QPushButton* btnCopy_;
  QPushButton* btnSave_;
  // Begin at, Interval, Chapters, Decimals: the order of the settings keys.
  std::array<TdpNumSpinEdit*, 4> fields_{};
  // The list as shown: Copy and Save act on it, not on the fields.
  std::optional<kv::ChapterPoints> chapterList_;
};
