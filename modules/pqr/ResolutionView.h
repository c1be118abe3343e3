// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

#include "modules/pqr/core/ResolutionModel.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class TkvLockButton;
class QRadioButton;
class QSlider;
class TdpNumSpinEdit;

// The calculator view pnCAR: aspect ratio, resolution, pixel dimensions and
// document size in four groups. It owns the resolution model, hands it every
// user action and shows what the model reports; it computes nothing itself.
// Each group tells a screen reader its values as its description.
// Its controls are made when it is first shown: most starts show the EXIF
// view, and the calculator's controls are a large share of the panel's making.
class TkvResolutionView : public QWidget, private kv::ResolutionObserver {
  Q_OBJECT

 public:
  explicit TkvResolutionView(QWidget* parent = nullptr);
  ~TkvResolutionView() override;

  kv::ResolutionModel& Model() { return model_; }
  const kv::ResolutionModel& Model() const { return model_; }

  // The nine numeric fields live from the module's start (or the view's
  // first showing, when that comes later) to its close.
  void CreateFields();
  void ReleaseFields();

  void setVisible(bool visible) override;

  // The unit the settings give the document size; the buttons follow the model.
  void SetUnitDoc(bool inches) { model_.SetUnitDoc(inches); }

 private:
  // One of the three groups a lock can mark.
  struct LockGroup {
    QWidget* panel = nullptr;
    TkvLockButton* lockButton = nullptr;
    std::array<QSlider*, 2> sliders{};
    std::array<TdpNumSpinEdit*, 4> fields{};
    QMenu* menu = nullptr;
  };

  void MakeControls();
  void MakeFields();
  void ShowModel();
  QWidget* MakeGroup(const char* name, const QString& caption, int x, int y);
  TkvLockButton* MakeLockButton(QWidget* group, const char* name, int tag, const QString& accessibleName,
                                const QString& hint);
  QSlider* MakeSlider(QWidget* group, const char* name, int maximum, int position, const QString& accessibleName);
  QRadioButton* MakeRadio(QWidget* group, const char* name, const QString& text, int x, int y,
                          const QString& accessibleName = {});
  TdpNumSpinEdit* MakeField(QWidget* group, const char* name, const QString& title, QRect place,
                            const QString& accessibleName);
  void PlaceLockButtons();
  void ShowCalcLock(int group);

  // Slider and field in step: each writes the other, and a write that leaves
  // the slider where it is ends there.
  void ShowSliderInField(QSlider* slider, TdpNumSpinEdit* field);
  void FieldToSlider(TdpNumSpinEdit* field, QSlider* slider);
  void ConnectPair(QSlider* slider, TdpNumSpinEdit* field);
  // The slider takes a value typed into the field, whose text stays as typed.
  void TypeInto(TdpNumSpinEdit* field, QSlider* slider, int value);
  // The same for a document length, which the field shows in inches or
  // centimetres with decimals and its up/down steps one hundredth or tenth.
  void ShowDocInField(QSlider* slider, TdpNumSpinEdit* field);
  void DocFieldToSlider(TdpNumSpinEdit* field, QSlider* slider);
  void ConnectDocPair(QSlider* slider, TdpNumSpinEdit* field);
  void ShowDocUnit();
  void TermsTyped();
  void ShowAccessibleValues();

  // kv::ResolutionObserver
  void PixWChanged(int width) override;
  void PixHChanged(int height) override;
  void OrientationChanged(kv::Orientation orientation) override;
  void RatioTermsChanged(const std::string& firstTerm, const std::string& secondTerm) override;
  void PresetChanged(std::optional<int> preset) override;
  void PicturePixelsChanged(int width, int height) override;
  void ResolutionUnitChanged(const std::string& title, int maximum) override;
  void ResolutionChanged(int resolution) override;
  void CalcLockChanged(int group) override;
  void DocWChanged(int width) override;
  void DocHChanged(int height) override;
  void DocUnitChanged(bool inches) override;

  kv::ResolutionModel model_{this};

  // Null until the controls are made.
  QLabel* lbCAR_ = nullptr;
  QWidget* pnAR_;
  QWidget* pnPPI_;
  QWidget* pnPix_;
  QWidget* pnDoc_;

  QComboBox* cbAR_;
  QButtonGroup* orientation_;
  QRadioButton* rbPortrait_;
  QRadioButton* rbLandscape_;
  QRadioButton* rbSquare_;
  QCheckBox* cxARLock_;
  QRadioButton* rbARW_;
  QRadioButton* rbARH_;

  TkvLockButton* btPPI_;
  QSlider* tbPPI_;
  QMenu* pmPPI_;
  QRadioButton* rbPPIin_;
  QRadioButton* rbPPIcm_;

  TkvLockButton* btPix_;
  QSlider* tbPixW_;
  QSlider* tbPixH_;
  QPushButton* btPixReset_;

  TkvLockButton* btDoc_;
  QSlider* tbDocW_;
  QSlider* tbDocH_;
  QRadioButton* rbDocin_;
  QRadioButton* rbDoccm_;
  QMenu* pmDoc_;

  TdpNumSpinEdit* nseAR1_ = nullptr;
  TdpNumSpinEdit* nseAR2_ = nullptr;
  TdpNumSpinEdit* nsePPI_ = nullptr;
  TdpNumSpinEdit* nsePixW_ = nullptr;
  TdpNumSpinEdit* nsePixH_ = nullptr;
  TdpNumSpinEdit* nsePixWO_ = nullptr;
  TdpNumSpinEdit* nsePixHO_ = nullptr;
  TdpNumSpinEdit* nseDocW_ = nullptr;
  TdpNumSpinEdit* nseDocH_ = nullptr;
  std::array<LockGroup, 3> lockGroups_{};
  bool fieldsWanted_ = false;
  bool picturePixelsShown_ = false;
  // The terms written by the model, which are no typing of the user's.
  bool showingTerms_ = false;
  // The field being typed into: its text stays as typed until editing
  // ends, so "0" can go on to "0.5" and "1" to "1001".
  TdpNumSpinEdit* typing_ = nullptr;
};
