// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/widgets/ModulePanel.h"
#include "modules/pqr/core/PictureMetadata.h"
#include "modules/pqr/core/PictureSettings.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class TfrmPicView;
class TkvClickLabel;
class TkvExifView;
class TkvPictureLoader;
class TkvPictureView;
class TkvResolutionView;

// The picture module: the file panel (dropped pictures, the shown file's
// details and thumbnail) above either the EXIF view or the calculator view.
class TfrmPQR : public TkvModulePanel {
  Q_OBJECT
  Q_PROPERTY(QString ActiveFile READ ActiveFile)
  Q_PROPERTY(int ImWidth READ ImWidth)
  Q_PROPERTY(int ImHeight READ ImHeight)
  Q_PROPERTY(bool PrefsForcePreView READ PrefsForcePreView WRITE SetPrefsForcePreView)
  Q_PROPERTY(bool PrefsEXIF READ PrefsEXIF WRITE SetPrefsEXIF)
  Q_PROPERTY(bool PrefsUnitPPI READ PrefsUnitPPI WRITE SetPrefsUnitPPI)
  Q_PROPERTY(bool PrefsUnitDoc READ PrefsUnitDoc WRITE SetPrefsUnitDoc)
  Q_PROPERTY(int PrefsCalcLock READ PrefsCalcLock WRITE SetPrefsCalcLock)
  Q_PROPERTY(double CalcAR READ CalcAR)
  Q_PROPERTY(int CalcPWO READ CalcPWO)
  Q_PROPERTY(int CalcPHO READ CalcPHO)
  Q_PROPERTY(int CalcPW READ CalcPW)
  Q_PROPERTY(int CalcPH READ CalcPH)

 public:
  // The largest module's window: the main window takes it when not sizing to
  // the module shown, made or not.
  static constexpr int kWinMinWidth = 550;
  static constexpr int kWinMinHeight = 475;

  explicit TfrmPQR(QWidget* parent = nullptr);

  using Settings = kv::PictureSettings;
  // Builds the module's controls and applies the settings read at start-up.
  void InitModule(const kv::PictureSettings& settings);
  // The settings to be kept; releases the calculator's fields.
  kv::PictureSettings CloseModule();

  // Appends the accepted pictures among files, sorted without regard to case,
  // and shows and selects the first of them.
  void FilesDropped(const QStringList& files) override;
  // A name ending in .JPG, .JPE, .JPEG or .BMP, in any case.
  static bool IsAcceptedPicture(const QString& fileName);

  // The full-screen preview the thumbnail's double click opens, the main
  // window's. Without one the double click does nothing.
  void SetPreviewWindow(TfrmPicView* preview) { preview_ = preview; }

  bool PrefsForcePreView() const { return prefsForcePreView_; }
  void SetPrefsForcePreView(bool force);
  bool PrefsEXIF() const { return prefsEXIF_; }
  void SetPrefsEXIF(bool exif);
  bool PrefsUnitPPI() const;
  void SetPrefsUnitPPI(bool perInch);
  bool PrefsUnitDoc() const;
  void SetPrefsUnitDoc(bool inches);
  int PrefsCalcLock() const;
  void SetPrefsCalcLock(int group);
  double CalcAR() const;
  int CalcPWO() const;
  int CalcPHO() const;
  int CalcPW() const;
  int CalcPH() const;

  const QString& ActiveFile() const { return activeFile_; }
  int ImWidth() const { return imWidth_; }
  int ImHeight() const { return imHeight_; }

  // Empties the shown file's details, its thumbnail and the picture held for
  // the preview, and resets the picture part of the calculator.
  void ClearFileDisplay();
  // Shows ActiveFile: its name, date, size, embedded data and picture. The
  // picture itself is decoded in the background; pictureReady follows.
  void ShowActiveFile();
  // Reads the embedded data of fileName into the line lists, the summary and
  // the five pages.
  void ReadMetadata(const QString& fileName);
  void ShowExifSummary(const kv::PictureMetadata& found);
  // Empties the list of files; what is shown stays.
  void ClearFileList();
  // Lets the user pick pictures in a file dialog and adds them as a drop does.
  void LoadImages();
  // True while the picture of the file shown is still being decoded.
  bool PicturePending() const;

 signals:
  // The picture of the file shown has been decoded (or has failed to).
  void pictureReady();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildFileList();
  void BuildFileInfo();
  void ApplySettings(const kv::PictureSettings& settings);
  void btModeClick();
  void imThumbDblClick();
  void lbFileListSelect(int row);
  void PictureLoaded(const QImage& picture);
  void PictureFailed(const QString& message);
  void ShowEmbeddedThumbnail();

  QWidget* pnFile_;
  QWidget* pnFileList_;
  QLabel* lbFileListCaption_;
  QListWidget* lbFileList_;
  QWidget* pnFileInfo_;
  QLabel* lbFileInfoCaption_;
  TkvPictureView* imThumb_;
  TkvPictureView* imFileInfo_;
  QLabel* lbFileDate_;
  QLabel* lbDim_;
  QLabel* lbFilesize_;
  QCheckBox* cxForcePreview_;
  TkvClickLabel* lbForcePreView_;
  QPushButton* btMode_;
  TkvExifView* pnEXIF_;
  TkvResolutionView* pnCAR_;
  TfrmPicView* preview_ = nullptr;
  QMenu* pmFileList_;

  QStringList filePaths_;
  // The shown file's embedded thumbnail as JPEG bytes (empty when it is not
  // JPEG-compressed); none when the file has no thumbnail.
  std::optional<std::vector<std::uint8_t>> embeddedThumbnail_;
  TkvPictureLoader* loader_;
  QString activeFile_;
  int imWidth_ = 1;
  int imHeight_ = 1;

  bool prefsForcePreView_ = false;
  bool prefsEXIF_ = true;
};
