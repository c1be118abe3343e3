// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "common/widgets/ModulePanel.h"
#include "modules/brc/core/BitrateModel.h"
#include "modules/brc/core/BitrateObserver.h"
#include "modules/brc/core/BitrateSettings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QTimeEdit;
class TdpNumSpinEdit;
class TkvLockButton;

// The bitrate calculator: audio, video bitrate, length and file size in four
// bands, one of the last three optionally computed from the others. The panel
// only binds its controls to the bitrate model and shows what the model
// reports. Its four range options arrive from its own "Options - BRC"
// sub-menu in the main window's pop-up menu, whose radio items it keeps checked.
class TfrmBRC : public TkvModulePanel, private kv::BitrateObserver {
  Q_OBJECT
  Q_PROPERTY(int PrefsVideoMax READ PrefsVideoMax WRITE SetPrefsVideoMax)
  Q_PROPERTY(int PrefsLengthMax READ PrefsLengthMax WRITE SetPrefsLengthMax)
  Q_PROPERTY(int PrefsFPS READ PrefsFPS WRITE SetPrefsFPS)
  Q_PROPERTY(int PrefsFileSize READ PrefsFileSize WRITE SetPrefsFileSize)
  Q_PROPERTY(int PrefsCalcLock READ PrefsCalcLock WRITE SetPrefsCalcLock)
  Q_PROPERTY(double CalcBR READ CalcBR)
  Q_PROPERTY(double CalcBRA READ CalcBRA)
  Q_PROPERTY(double CalcBRV READ CalcBRV)
  Q_PROPERTY(double CalcLength READ CalcLength)
  Q_PROPERTY(double CalcSize READ CalcSize)

 public:
  static constexpr QSize kWinMinSize{350, 308};
  explicit TfrmBRC(QWidget* parent = nullptr);

  using Settings = kv::BitrateSettings;
  // Builds the entry fields and starts the model from the settings read at
  // start-up.
  void InitModule(const kv::BitrateSettings& settings);
  // The settings to be kept; releases the entry fields.
  kv::BitrateSettings CloseModule();
  QWidget* FocusControl() override;

  // The "Options - BRC" sub-menu, filled once the panel is made.
  static QAction* MakeMenuEntry(QWidget* menu);
  void UseMenuEntry(QAction* entry) override;

  int PrefsVideoMax() const { return model_.PrefsVideoMax(); }
  int PrefsLengthMax() const { return model_.PrefsLengthMax(); }
  int PrefsFPS() const { return model_.PrefsFPS(); }
  int PrefsFileSize() const { return model_.PrefsFileSize(); }
  int PrefsCalcLock() const { return model_.PrefsCalcLock(); }
  void SetPrefsVideoMax(int value);
  void SetPrefsLengthMax(int seconds);
  void SetPrefsFPS(int value);
  void SetPrefsFileSize(int megabytes);
  void SetPrefsCalcLock(int lock);

  double CalcBR() const { return model_.CalcBR(); }
  double CalcBRA() const { return model_.CalcBRA(); }
  double CalcBRV() const { return model_.CalcBRV(); }
  double CalcLength() const { return model_.CalcLength(); }
  double CalcSize() const { return model_.CalcSize(); }

 private:
  // kv::BitrateObserver
  void ShowTrack(kv::Track track, int min, int max, int position) override;
  void ShowVideoBitrateText(const std::string& text) override;
  void ShowLength(const kv::LengthDisplay& length) override;
  void ShowFileSize(int megabytes) override;
  void ShowCalcLock(int lock) override;
  void ShowAudioAvailable(bool available) override;
  void ShowAudioFormat(kv::AudioFormat format) override;

  void CreateAudioBand();
  void CreateVideoBand();
  void CreateLengthBand();
  void CreateFileSizeBand();
  void CreateEntryFields();
  // A band's lock button locks or releases `quantity`; its slider moves `position`.
  void BindBand(TkvLockButton* lockButton, kv::BitrateModel::Quantity quantity, QSlider* slider,
                kv::BoundedPosition& position);
  void ApplySettings(const kv::BitrateSettings& settings);

  void ChooseAudioStreams();
  void ChooseAudioFormat();
  void ChooseAudioRate();
  // The length picker was set: its time of day is the length.
  void TakePickedLength();
  // Checks the video field's text as it is left.
  void LeaveVideoBitrateField();
  // The video field's arrows step the slider.
  void StepVideoBitrate(bool up);
  // The size field's number, as it is left or stepped.
  void TakeFileSizeField();
  void CopyVideoBitrate();
  // The check marks of the option values in force.
  void ShowOptions();
  QSlider* Slider(kv::Track track) const;
  // Each band spans the panel, which is wider than the bands' design where
  // the window keeps one size for every module.
  void Relayout() override;

  kv::BitrateModel model_{*this};
  QMenu* pmiBRC_ = nullptr;

  QWidget* pnBRAudio_;
  QComboBox* cbAudioStreams_;
  QComboBox* cbAudioFormat_;
  QComboBox* cbAudioBitrate_;
  QLineEdit* meAudioBitratePCM_;

  QWidget* pnBRVideo_;
  TkvLockButton* btnBitrate_;
  QSlider* tbVideoBitrate_;
  TdpNumSpinEdit* nseVideoBitrate_ = nullptr;
  QPushButton* btnBitrateCopyResult_;

  QWidget* pnLength_;
  QLabel* lbSeconds_;
  QLabel* lbSecondsLabel_;
  QLabel* lbFrames_;
  TkvLockButton* btnLength_;
  QSlider* tbLength_;
  QTimeEdit* dtpLength_;

  QWidget* pnFileSize_;
  TkvLockButton* btnFileSize_;
  QSlider* tbFileSize_;
  TdpNumSpinEdit* nseFileSize_ = nullptr;
};
