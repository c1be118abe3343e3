// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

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
template <typename Result>
class TkvLatestJob;
class TkvPictureView;
class TkvResolutionView;
namespace kv {
struct DecodedPicture;
struct PictureHeader;
}  // namespace kv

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
  Q_PROPERTY(bool PrefsAllTypes READ PrefsAllTypes WRITE SetPrefsAllTypes)
  Q_PROPERTY(double CalcAR READ CalcAR)
  Q_PROPERTY(int CalcPWO READ CalcPWO)
  Q_PROPERTY(int CalcPHO READ CalcPHO)
  Q_PROPERTY(int CalcPW READ CalcPW)
  Q_PROPERTY(int CalcPH READ CalcPH)

 public:
  static constexpr QSize kWinMinSize{550, 475};

  explicit TfrmPQR(QWidget* parent = nullptr);
  ~TfrmPQR() override;

  using Settings = kv::PictureSettings;
  // Builds the module's controls and applies the settings read at start-up.
  void InitModule(const kv::PictureSettings& settings);
  // The settings to be kept; releases the calculator's fields.
  kv::PictureSettings CloseModule();

  // Appends the accepted pictures among files, sorted without regard to case,
  // and shows and selects the first of them.
  void FilesDropped(const QStringList& files) override;
  // The file list: what the module is for is dropping and choosing pictures.
  QWidget* FocusControl() override;
  // A name ending in .JPG, .JPE, .JPEG or .BMP, in any case; with
  // PrefsAllTypes also the other picture types the module reads.
  bool IsAcceptedPicture(const QString& fileName) const;

  // The full-screen preview the thumbnail's double click opens, the main
  // window's. Without one the double click does nothing.
  void SetPreviewWindow(TfrmPicView* preview) { preview_ = preview; }
  // "All picture types", checked while PrefsAllTypes is on.
  static QAction* MakeMenuEntry(QWidget* menu);
  void UseMenuEntry(QAction* entry) override;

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
  // Off: only JPEG and bitmap files are taken, as always; dropping only other
  // files changes nothing. On: PNG, WebP, TIFF, HEIF, AVIF and camera raw
  // files too. The list keeps what it holds either way.
  bool PrefsAllTypes() const { return prefsAllTypes_; }
  void SetPrefsAllTypes(bool all);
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
  // Shows ActiveFile: its name, date and pixel size at once, from its
  // header (or, for a header past what this thread reads, as soon as the
  // background has read it); its embedded data and picture as they arrive
  // from the background, where everything whose cost grows with the file is
  // done. fileShown follows the last of them.
  void ShowActiveFile();
  // Reads the embedded data of fileName in the background; the summary, the
  // five pages and the embedded thumbnail are filled when it arrives.
  void ReadMetadata(const QString& fileName);
  void ShowExifSummary(const kv::PictureMetadata& found);
  // Empties the list of files; what is shown stays.
  void ClearFileList();
  // Lets the user pick pictures in a file dialog and adds them as a drop does.
  void LoadImages();
  // True while any part of the file shown (its size, its embedded data, its
  // pages or its picture) is still on its way.
  bool ShowPending() const;

  // What the background runs to decode the picture of each file shown, for
  // the thumbnail view and again for the screen when the preview opens:
  // kv::DecodePicture, unless a test holds it back.
  using PictureDecoder = std::function<kv::DecodedPicture(const QString& fileName, QSize bound)>;
  void SetPictureDecoder(PictureDecoder decode) { decode_ = std::move(decode); }

 signals:
  // Everything of the file shown has arrived, or failed to.
  void fileShown();

 protected:
  void Relayout() override;

 private:
  void BuildFileList();
  void BuildFileInfo();
  void ApplySettings(const kv::PictureSettings& settings);
  void btModeClick();
  void imThumbDblClick();
  void lbFileListSelect(int row);
  struct FoundMetadata;
  void ShowHeader(const kv::PictureHeader& header);
  void ShowDimensions(QSize size, const QString& sizeText);
  void ClearDimensions();
  void PictureArrived(kv::DecodedPicture& decoded);
  void PreviewPictureArrived(kv::DecodedPicture& decoded);
  QSize ThumbnailBound() const;
  QSize ScreenBound() const;
  void MetadataArrived(FoundMetadata& read);
  void EmitIfShown();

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
  QAction* pmiPQRAllTypes_ = nullptr;

  QStringList filePaths_;
  // The shown file's embedded thumbnail at the size of the thumbnail view
  // (null when it is not JPEG-compressed); none when the file has no thumbnail.
  std::optional<QImage> embeddedThumbnail_;
  PictureDecoder decode_;
  std::unique_ptr<TkvLatestJob<kv::PictureHeader>> headerJob_;
  std::unique_ptr<TkvLatestJob<kv::DecodedPicture>> pictureJob_;
  std::unique_ptr<TkvLatestJob<kv::DecodedPicture>> previewJob_;
  // What the latest decode of each job was asked to cover, and what the
  // picture held for the preview covers (empty while none is held).
  QSize pictureBound_;
  QSize previewBound_;
  QSize heldBound_;
  // The file whose picture is held or on its way: the active file may since
  // have become a list entry whose file is gone, which shows nothing.
  QString pictureFile_;
  std::unique_ptr<TkvLatestJob<FoundMetadata>> metadataJob_;
  QString activeFile_;
  QString fileSizeText_;  // the active file's size, for its line under the dimensions
  int imWidth_ = 1;
  int imHeight_ = 1;

  bool prefsForcePreView_ = false;
  bool prefsEXIF_ = true;
  bool prefsAllTypes_ = false;
};
