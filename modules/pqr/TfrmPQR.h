#pragma once

#include "common/widgets/ModulePanel.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class TfrmPicView;
class TkvClickLabel;
class TkvExifView;
class TkvPictureView;
class TkvResolutionView;

// The picture module: the file panel (dropped pictures, the shown file's
// details and thumbnail) above either the EXIF view or the calculator view.
class TfrmPQR : public TkvModulePanel {
  Q_OBJECT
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
  explicit TfrmPQR(QWidget* parent = nullptr);

  void InitModule(kv::IniFile& settings) override;
  void CloseModule(kv::IniFile& settings) override;

  // The full-screen preview the thumbnail's double click opens; made by the
  // main window at start-up. Without one the double click does nothing.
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

  // Empties the shown file's details and thumbnail and resets the picture
  // part of the calculator.
  void ClearFileDisplay();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildFileList();
  void BuildFileInfo();
  void ReadSettings(kv::IniFile& settings);
  void WriteSettings(kv::IniFile& settings) const;
  void btModeClick();
  void imThumbDblClick();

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

  bool prefsForcePreView_ = false;
  bool prefsEXIF_ = true;
};
