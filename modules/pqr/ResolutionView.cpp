// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/ResolutionView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

#include "common/widgets/LockButton.h"
#include "common/widgets/TabChain.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/Theme.h"
#include "common/widgets/WindowMenu.h"
#include "modules/pqr/Caption.h"
#include "modules/pqr/core/AspectRatio.h"

namespace {

constexpr int kGroupWidth = 265;
constexpr int kGroupHeight = 116;
constexpr int kGroupGap = 4;
constexpr int kCaptionHeight = 18;
constexpr int kLockButtonSize = 21;
constexpr int kFieldHeight = 21;
constexpr int kLineStep = 10;
constexpr int kPageStep = 100;
// Top of the first and second slider row in the pixel and document groups.
constexpr int kRow1 = 34;
constexpr int kRow2 = 86;

const char* const kUnmarkedColor = "7ae58f";
const char* const kMarkedColor = "e59e9e";

QString Number(int value) { return QString::number(value); }

// The whole number a field holds, or none while it is empty or half typed.
std::optional<int> FieldNumber(const TdpNumSpinEdit* field) {
  QString text = field->text().trimmed();
  text.remove(QLocale().groupSeparator());
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

void SetBackground(QWidget* w, const QColor& color) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, color);
  w->setPalette(pal);
}

}  // namespace

TkvResolutionView::TkvResolutionView(QWidget* parent) : QWidget(parent) { setObjectName("pnCAR"); }

void TkvResolutionView::setVisible(bool visible) {
  if (visible && !lbCAR_) {
    MakeControls();
    if (fieldsWanted_) MakeFields();
    ShowModel();
  }
  QWidget::setVisible(visible);
}

void TkvResolutionView::MakeControls() {
  // The caption's doubled ampersand was the old toolkit's escape; a label shows it as typed.
  lbCAR_ = kv::MakeCaption(this, "lbCAR", QStringLiteral("Calculate Aspect & Resolution"));
  lbCAR_->setGeometry(0, 0, 2 * kGroupWidth, kCaptionHeight - 2);
  const QFont bold = lbCAR_->font();

  const int right = kGroupWidth + kGroupGap;
  const int row2 = kCaptionHeight + kGroupHeight + kGroupGap;
  pnAR_ = MakeGroup("pnAR", QStringLiteral(" Aspect Ratio"), 0, kCaptionHeight);
  pnPPI_ = MakeGroup("pnPPI", QStringLiteral(" Resolution"), right, kCaptionHeight);
  pnPix_ = MakeGroup("pnPix", QStringLiteral(" Pixel Dimensions"), 0, row2);
  pnDoc_ = MakeGroup("pnDoc", QStringLiteral(" Document Size"), right, row2);
  SetBackground(pnAR_, kv::AccentColor());

  // --- Aspect ratio
  cbAR_ = new QComboBox(pnAR_);
  cbAR_->setObjectName("cbAR");
  kv::LeaveContextMenuToWindow(cbAR_);
  for (const kv::AspectPreset& preset : kv::kAspectPresets)
    cbAR_->addItem(QString::fromLatin1(preset.entry.data(), static_cast<qsizetype>(preset.entry.size())));
  cbAR_->setCurrentIndex(-1);
  cbAR_->setGeometry(8, 22, 70, 22);
  cbAR_->setAccessibleName(tr("Aspect ratio preset"));
  cbAR_->setAccessibleDescription(tr("Aspect ratio preset"));
  // A screen reader would otherwise name the list by its current entry.
  pnAR_->findChild<QLabel*>("lbAR")->setBuddy(cbAR_);
  auto* colon = new QLabel(QStringLiteral(":"), pnAR_);
  colon->setObjectName("lbARColon");
  QFont colonFont = bold;
  colonFont.setPointSize(12);
  colon->setFont(colonFont);
  colon->setAlignment(Qt::AlignCenter);
  colon->setGeometry(36, 56, 12, kFieldHeight);

  orientation_ = new QButtonGroup(this);
  rbPortrait_ = MakeRadio(pnAR_, "rbPortrait", tr("Portrait"), 94, 22);
  rbLandscape_ = MakeRadio(pnAR_, "rbLandscape", tr("Landscape"), 94, 44);
  rbSquare_ = MakeRadio(pnAR_, "rbSquare", tr("Square"), 94, 66);
  orientation_->addButton(rbPortrait_, static_cast<int>(kv::Orientation::Portrait));
  orientation_->addButton(rbLandscape_, static_cast<int>(kv::Orientation::Landscape));
  orientation_->addButton(rbSquare_, static_cast<int>(kv::Orientation::Square));

  cxARLock_ = new QCheckBox(tr("AR Lock"), pnAR_);
  cxARLock_->setObjectName("cxARLock");
  cxARLock_->setChecked(true);
  cxARLock_->setGeometry(184, 22, 76, 20);
  auto* priority = new QButtonGroup(this);
  rbARW_ = MakeRadio(pnAR_, "rbARW", tr("Width"), 192, 44);
  rbARH_ = MakeRadio(pnAR_, "rbARH", tr("Height"), 192, 66);
  priority->addButton(rbARW_);
  priority->addButton(rbARH_);
  rbARW_->setChecked(true);

  // --- Resolution
  btPPI_ = MakeLockButton(pnPPI_, "btPPI", 1, tr("Lock resolution"),
                          tr("Lock: hold the resolution; its fields become read-only"));
  rbPPIin_ = MakeRadio(pnPPI_, "rbPPIin", tr("in"), 6, 40, tr("Per inch (resolution)"));
  rbPPIcm_ = MakeRadio(pnPPI_, "rbPPIcm", tr("cm"), 6, 62, tr("Per centimetre (resolution)"));
  rbPPIin_->setChecked(true);
  tbPPI_ = MakeSlider(pnPPI_, "tbPPI", kv::ResolutionModel::kPerInchMax, model_.Resolution(),
                      tr("Resolution slider"));
  tbPPI_->setSingleStep(1);
  tbPPI_->setGeometry(48, 50, 140, 24);
  // The sizes it offers feed nothing yet; the menu only shows them.
  pmPPI_ = new QMenu(tbPPI_);
  pmPPI_->setObjectName("pmPPI");
  for (const char* entry : {"300", "600", "1200", "2400", "4800", "9600"})
    pmPPI_->addAction(QString::fromLatin1(entry));
  tbPPI_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tbPPI_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pmPPI_->popup(tbPPI_->mapToGlobal(at)); });

  // --- Pixel dimensions
  btPix_ = MakeLockButton(pnPix_, "btPix", 2, tr("Lock pixel dimensions"),
                          tr("Lock: hold the pixel dimensions; its fields become read-only"));
  tbPixW_ = MakeSlider(pnPix_, "tbPixW", kv::ResolutionModel::kPixMax, model_.PixW(), tr("Width slider"));
  tbPixH_ = MakeSlider(pnPix_, "tbPixH", kv::ResolutionModel::kPixMax, model_.PixH(), tr("Height slider"));
  tbPixW_->setGeometry(52, kRow1, 132, 24);
  tbPixH_->setGeometry(52, kRow2, 132, 24);
  btPixReset_ = new QPushButton(tr("Reset"), pnPix_);
  btPixReset_->setObjectName("btPixReset");
  btPixReset_->setAccessibleName(tr("Reset pixels"));
  btPixReset_->setGeometry(96, 60, 44, 18);

  // --- Document size
  btDoc_ = MakeLockButton(pnDoc_, "btDoc", 3, tr("Lock document size"),
                          tr("Lock: hold the document size; its fields become read-only"));
  rbDocin_ = MakeRadio(pnDoc_, "rbDocin", tr("in"), 6, 40, tr("Inches (document)"));
  rbDoccm_ = MakeRadio(pnDoc_, "rbDoccm", tr("cm"), 6, 62, tr("Centimetres (document)"));
  tbDocW_ = MakeSlider(pnDoc_, "tbDocW", kv::ResolutionModel::kDocMax, model_.DocW(),
                       tr("Document width slider"));
  tbDocH_ = MakeSlider(pnDoc_, "tbDocH", kv::ResolutionModel::kDocMax, model_.DocH(),
                       tr("Document height slider"));
  tbDocW_->setGeometry(48, kRow1, 136, 24);
  tbDocH_->setGeometry(48, kRow2, 136, 24);
  // Offered by no control: the sizes it names feed no calculation.
  pmDoc_ = new QMenu(this);
  pmDoc_->setObjectName("pmDoc");
  for (const char* entry : {"50 cm", "100 cm"}) pmDoc_->addAction(QString::fromLatin1(entry));

  lockGroups_ = {LockGroup{pnPPI_, btPPI_, {tbPPI_, nullptr}, {}},
                 LockGroup{pnPix_, btPix_, {tbPixW_, tbPixH_}, {}},
                 LockGroup{pnDoc_, btDoc_, {tbDocW_, tbDocH_}, {}}};

  connect(cbAR_, &QComboBox::textActivated, this,
          [this](const QString& entry) { model_.ChoosePreset(entry.toStdString()); });
  connect(orientation_, &QButtonGroup::idClicked, this,
          [this](int id) { model_.SetOrientation(static_cast<kv::Orientation>(id)); });
  connect(cxARLock_, &QCheckBox::toggled, this, [this](bool on) {
    rbARW_->setEnabled(on);
    rbARH_->setEnabled(on);
  });
  connect(rbPPIin_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.SetUnitPPI(true);
  });
  connect(rbPPIcm_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.SetUnitPPI(false);
  });
  connect(rbDocin_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.SetUnitDoc(true);
  });
  connect(rbDoccm_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.SetUnitDoc(false);
  });
  connect(tbPPI_, &QSlider::valueChanged, this, [this](int position) {
    ShowSliderInField(tbPPI_, nsePPI_);
    model_.SetResolution(position);
  });
  connect(tbPixW_, &QSlider::valueChanged, this, [this](int position) {
    ShowSliderInField(tbPixW_, nsePixW_);
    model_.SetPixW(position);
  });
  connect(tbPixH_, &QSlider::valueChanged, this, [this](int position) {
    ShowSliderInField(tbPixH_, nsePixH_);
    model_.SetPixH(position);
  });
  connect(btPixReset_, &QPushButton::clicked, this, [this] { model_.ResetPixels(); });
}

TkvResolutionView::~TkvResolutionView() { ReleaseFields(); }

QWidget* TkvResolutionView::MakeGroup(const char* name, const QString& caption, int x, int y) {
  auto* group = new QWidget(this);
  group->setObjectName(QString::fromLatin1(name));
  group->setGeometry(x, y, kGroupWidth, kGroupHeight);
  group->setAutoFillBackground(true);
  QPalette pal = group->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  pal.setColor(QPalette::ButtonText, Qt::black);
  pal.setColor(QPalette::Window, kv::HexColor(kUnmarkedColor));
  group->setPalette(pal);
  auto* label = new QLabel(caption, group);
  label->setObjectName(QStringLiteral("lb") + QString::fromLatin1(name + 2));
  label->setGeometry(2, 2, kGroupWidth - kLockButtonSize - 8, 16);
  return group;
}

TkvLockButton* TkvResolutionView::MakeLockButton(QWidget* group, const char* name, int tag,
                                                 const QString& accessibleName, const QString& hint) {
  // "?" until the lock setting is applied at start.
  auto* button = new TkvLockButton(QStringLiteral("?"), group);
  button->setObjectName(QString::fromLatin1(name));
  button->setProperty("Tag", tag);
  QFont bold = button->font();
  bold.setBold(true);
  button->setFont(bold);
  button->resize(kLockButtonSize, kLockButtonSize);
  button->setAccessibleName(accessibleName);
  button->setToolTip(hint);
  connect(button, &QPushButton::clicked, this, [this, tag] { model_.ToggleCalcLock(tag); });
  return button;
}

QSlider* TkvResolutionView::MakeSlider(QWidget* group, const char* name, int maximum, int position,
                                       const QString& accessibleName) {
  auto* slider = new QSlider(Qt::Horizontal, group);
  slider->setObjectName(QString::fromLatin1(name));
  slider->setRange(1, maximum);
  slider->setValue(position);
  slider->setSingleStep(kLineStep);
  slider->setPageStep(kPageStep);
  slider->setAccessibleName(accessibleName);
  return slider;
}

QRadioButton* TkvResolutionView::MakeRadio(QWidget* group, const char* name, const QString& text, int x,
                                           int y, const QString& accessibleName) {
  auto* radio = new QRadioButton(text, group);
  radio->setObjectName(QString::fromLatin1(name));
  radio->setGeometry(x, y, 86, 20);
  radio->adjustSize();
  radio->setAccessibleName(accessibleName.isEmpty() ? text : accessibleName);
  return radio;
}

TdpNumSpinEdit* TkvResolutionView::MakeField(QWidget* group, const char* name, const QString& title,
                                             QRect place, const QString& accessibleName) {
  auto* field = new TdpNumSpinEdit(group);
  field->setObjectName(QString::fromLatin1(name));
  field->setMaxLength(4);
  field->setGeometry(place);
  field->UD()->SetThousands(false);
  field->UD()->setGeometry(place.right() + 1, place.y(), field->UD()->width(), place.height());
  field->setAccessibleName(accessibleName);
  field->Title()->setText(title);
  field->Title()->adjustSize();
  field->PlaceTitle();
  return field;
}

void TkvResolutionView::CreateFields() {
  fieldsWanted_ = true;
  if (lbCAR_) MakeFields();
}

void TkvResolutionView::MakeFields() {
  if (nsePPI_) return;
  auto unpairedHidden = [](TdpNumSpinEdit* field) {
    field->PlaceUpDown();
    field->UD()->hide();
    field->setText(QStringLiteral("1"));
  };
  nseAR1_ = MakeField(pnAR_, "nseAR1", {}, {8, 56, 28, kFieldHeight}, tr("Ratio width term"));
  nseAR2_ = MakeField(pnAR_, "nseAR2", {}, {48, 56, 28, kFieldHeight}, tr("Ratio height term"));
  for (TdpNumSpinEdit* term : {nseAR1_, nseAR2_}) {
    term->setMaxLength(2);
    term->UD()->SetMin(1);
    term->UD()->SetMax(99);
    unpairedHidden(term);
  }

  nsePPI_ = MakeField(pnPPI_, "nsePPI", QString::fromStdString(model_.ResolutionTitle()),
                      {tbPPI_->geometry().right() + 3, 50, 44, kFieldHeight}, tr("Resolution"));
  nsePPI_->UD()->SetMin(1);
  nsePPI_->UD()->SetMax(model_.ResolutionMax());

  const int fieldX = tbPixW_->geometry().right() + 3;
  nsePixW_ = MakeField(pnPix_, "nsePixW", tr("Width"), {fieldX, kRow1, 44, kFieldHeight}, tr("Pixel width"));
  nsePixH_ = MakeField(pnPix_, "nsePixH", tr("Height"), {fieldX, kRow2, 44, kFieldHeight}, tr("Pixel height"));
  for (TdpNumSpinEdit* pix : {nsePixW_, nsePixH_}) {
    pix->UD()->SetMin(1);
    pix->UD()->SetMax(9999);
  }
  nsePixWO_ = MakeField(pnPix_, "nsePixWO", tr("Original"), {6, kRow1, 44, kFieldHeight}, tr("Original width"));
  nsePixHO_ = MakeField(pnPix_, "nsePixHO", tr("Original"), {6, kRow2, 44, kFieldHeight}, tr("Original height"));
  unpairedHidden(nsePixWO_);
  unpairedHidden(nsePixHO_);

  nseDocW_ = MakeField(pnDoc_, "nseDocW", tr("Width"), {fieldX, kRow1, 44, kFieldHeight}, tr("Document width"));
  nseDocH_ = MakeField(pnDoc_, "nseDocH", tr("Height"), {fieldX, kRow2, 44, kFieldHeight}, tr("Document height"));
  for (TdpNumSpinEdit* doc : {nseDocW_, nseDocH_}) doc->UD()->SetMax(9999);
  nseDocW_->setText(Number(tbDocW_->value()));
  nseDocH_->setText(Number(tbDocH_->value()));

  ConnectPair(tbPPI_, nsePPI_);
  ConnectPair(tbPixW_, nsePixW_);
  ConnectPair(tbPixH_, nsePixH_);

  lockGroups_[0].fields = {nsePPI_, nullptr, nullptr, nullptr};
  lockGroups_[1].fields = {nsePixW_, nsePixH_, nsePixWO_, nsePixHO_};
  lockGroups_[2].fields = {nseDocW_, nseDocH_, nullptr, nullptr};
  PlaceLockButtons();
  ShowCalcLock(model_.PrefsCalcLock());
  // Group by group as they read, each field right after its slider. The
  // aspect group's controls stand in three columns, read one after another.
  kv::SetTabChain({cbAR_, nseAR1_, nseAR2_, rbPortrait_, rbLandscape_, rbSquare_, cxARLock_, rbARW_,
                   rbARH_, btPPI_, rbPPIin_, tbPPI_, nsePPI_, rbPPIcm_, btPix_, nsePixWO_, tbPixW_,
                   nsePixW_, btPixReset_, nsePixHO_, tbPixH_, nsePixH_, btDoc_, rbDocin_, tbDocW_,
                   nseDocW_, rbDoccm_, tbDocH_, nseDocH_});
}

void TkvResolutionView::ReleaseFields() {
  fieldsWanted_ = false;
  for (LockGroup& group : lockGroups_) group.fields = {};
  for (TdpNumSpinEdit** field : {&nseAR1_, &nseAR2_, &nsePPI_, &nsePixW_, &nsePixH_, &nsePixWO_,
                                 &nsePixHO_, &nseDocW_, &nseDocH_}) {
    delete *field;
    *field = nullptr;
  }
}

void TkvResolutionView::ConnectPair(QSlider* slider, TdpNumSpinEdit* field) {
  ShowSliderInField(slider, field);
  connect(field, &TdpNumSpinEdit::Changed, this, [this, field, slider] { FieldToSlider(field, slider); });
  // A field left empty or half typed ("12E") shows the value in force again.
  connect(field, &QLineEdit::editingFinished, this, [this, field, slider] { ShowSliderInField(slider, field); });
}

void TkvResolutionView::ShowSliderInField(QSlider* slider, TdpNumSpinEdit* field) {
  if (!field) return;
  const QString shown = Number(slider->value());
  if (field->text() != shown) field->setText(shown);
}

void TkvResolutionView::FieldToSlider(TdpNumSpinEdit* field, QSlider* slider) {
  // Nothing is decided while the field is empty or half typed: leaving it settles it.
  const std::optional<int> typed = FieldNumber(field);
  if (!typed) return;
  slider->setValue(std::clamp(*typed, slider->minimum(), slider->maximum()));
  // A number out of range (0, 9999) that left the slider where it was would
  // otherwise stay in the field beside a different value.
  ShowSliderInField(slider, field);
}

void TkvResolutionView::PlaceLockButtons() {
  for (const LockGroup& group : lockGroups_)
    group.lockButton->move(group.panel->width() - group.lockButton->width() - 2, 2);
}

void TkvResolutionView::ShowCalcLock(int marked) {
  for (std::size_t i = 0; i < lockGroups_.size(); ++i) {
    const LockGroup& group = lockGroups_[i];
    const bool isMarked = marked == static_cast<int>(i) + 1;
    SetBackground(group.panel, kv::HexColor(isMarked ? kMarkedColor : kUnmarkedColor));
    group.lockButton->setText(isMarked ? QStringLiteral("=") : QStringLiteral("X"));
    group.lockButton->SetLocked(isMarked);
    for (QSlider* slider : group.sliders)
      if (slider) slider->setEnabled(!isMarked);
    for (TdpNumSpinEdit* field : group.fields)
      if (field) field->SetEditable(!isMarked);
  }
  for (QRadioButton* unit : {rbPPIin_, rbPPIcm_, rbDocin_, rbDoccm_}) unit->update();
}

void TkvResolutionView::SetUnitDoc(bool inches) {
  model_.SetUnitDoc(inches);
  if (lbCAR_) (inches ? rbDocin_ : rbDoccm_)->setChecked(true);
}

// The controls made late take what the model reported before they existed.
void TkvResolutionView::ShowModel() {
  OrientationChanged(model_.GetOrientation());
  RatioTermsChanged(model_.FirstTerm(), model_.SecondTerm());
  PresetChanged(model_.Preset());
  if (picturePixelsShown_) PicturePixelsChanged(model_.CalcPWO(), model_.CalcPHO());
  ResolutionUnitChanged(model_.ResolutionTitle(), model_.ResolutionMax());
  ResolutionChanged(model_.Resolution());
  (model_.PrefsUnitDoc() ? rbDocin_ : rbDoccm_)->setChecked(true);
  CalcLockChanged(model_.PrefsCalcLock());
}

// --- what the model reports ------------------------------------------------

void TkvResolutionView::PixWChanged(int width) {
  if (lbCAR_) tbPixW_->setValue(width);
}

void TkvResolutionView::PixHChanged(int height) {
  if (lbCAR_) tbPixH_->setValue(height);
}

void TkvResolutionView::OrientationChanged(kv::Orientation orientation) {
  if (!lbCAR_) return;
  // An exclusive group cannot show "none": it is lifted for the write.
  orientation_->setExclusive(false);
  for (QAbstractButton* button : orientation_->buttons())
    button->setChecked(orientation_->id(button) == static_cast<int>(orientation));
  orientation_->setExclusive(true);
}

void TkvResolutionView::RatioTermsChanged(const std::string& firstTerm, const std::string& secondTerm) {
  if (!nseAR1_) return;
  nseAR1_->setText(QString::fromStdString(firstTerm));
  nseAR2_->setText(QString::fromStdString(secondTerm));
}

void TkvResolutionView::PresetChanged(std::optional<int> preset) {
  if (lbCAR_) cbAR_->setCurrentIndex(preset.value_or(-1));
}

void TkvResolutionView::PicturePixelsChanged(int width, int height) {
  // The fields show "1" until the first picture's size arrives.
  picturePixelsShown_ = true;
  if (!nsePixWO_) return;
  // Typing stops at four characters, but a picture wider than 9999 pixels
  // is shown whole rather than cut to its first four digits.
  for (auto [field, value] : {std::pair{nsePixWO_, width}, std::pair{nsePixHO_, height}}) {
    const QString text = Number(value);
    field->setMaxLength(std::max(4, static_cast<int>(text.size())));
    field->setText(text);
  }
}

void TkvResolutionView::ResolutionUnitChanged(const std::string& title, int maximum) {
  if (!lbCAR_) return;
  {
    // The new range clamps the old position (2400 per inch against 1890 per
    // cm) before the converted value arrives; that clamped position is no
    // value of the user's and must not reach the model.
    const QSignalBlocker quiet(tbPPI_);
    tbPPI_->setMaximum(maximum);
  }
  if (nsePPI_) {
    nsePPI_->Title()->setText(QString::fromStdString(title));
    nsePPI_->UD()->SetMax(maximum);
  }
  // Set by the settings or a property as well as by the buttons themselves.
  const bool perInch = model_.PrefsUnitPPI();
  (perInch ? rbPPIin_ : rbPPIcm_)->setChecked(true);
}

void TkvResolutionView::ResolutionChanged(int resolution) {
  if (!lbCAR_) return;
  tbPPI_->setValue(resolution);
  // The range change may have put the slider there already, silently.
  ShowSliderInField(tbPPI_, nsePPI_);
}

void TkvResolutionView::CalcLockChanged(int group) {
  if (lbCAR_) ShowCalcLock(group);
}
