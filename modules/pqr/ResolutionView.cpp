// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/ResolutionView.h"

#include <QAccessible>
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
#include <utility>

#include "common/widgets/Accessibility.h"
#include "common/widgets/LockButton.h"
#include "common/widgets/RegionalSettings.h"
#include "common/widgets/TabChain.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/Theme.h"
#include "common/widgets/WindowMenu.h"
#include "modules/pqr/Caption.h"
#include "modules/pqr/core/AspectRatio.h"
#include "modules/pqr/core/PrintSize.h"

namespace {

// Shows four groups of controls over one calculation model and keeps the two in step. User input
// goes to the model's setters, and what the model reports comes back through the Changed methods,
// which write the controls. Controls are built on the first show, and the number fields only once
// CreateFields has asked for them too, so the report methods test lbCAR_ or a field before
// writing, and ShowModel repeats the model's state when the controls appear. For resolution and
// pixels the slider stands in the middle: a field writes to its slider, whose valueChanged handler
// tells the model.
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

// Background of a lock group that is not held; the held one takes kMarkedColor.
const char* const kUnmarkedColor = "7ae58f";
const char* const kMarkedColor = "e59e9e";

QString Number(int value) { return QString::number(value); }

QString DocumentNumber(int length, bool inches) {
  return QString::fromStdString(kv::DocumentText(length, inches, kv::RegionalSeparators()));
}

// The whole number a field holds, or none while it is empty or half typed.
std::optional<int> FieldNumber(const TdpNumSpinEdit* field) {
  QString text = field->text().trimmed();
  // toInt reads plain digits and refuses a grouped number: where the separator is a comma, "1,200"
  // is read as 1200 only because the comma goes first.
  text.remove(QLocale().groupSeparator());
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// Changes a copy of the widget's own palette, so its other colours stay. The colour shows on the
// groups because MakeGroup turns on autoFillBackground.
void SetBackground(QWidget* w, const QColor& color) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, color);
  w->setPalette(pal);
}

}  // namespace

// Makes no controls. A null lbCAR_ is the sign, tested throughout, that they do not exist yet.
TkvResolutionView::TkvResolutionView(QWidget* parent) : QWidget(parent) { setObjectName("pnCAR"); }

// Builds the controls once, on the first show. The order matters: MakeFields places fields by the
// sliders' geometry, so MakeControls goes first, and ShowModel writes to both, so it goes last.
void TkvResolutionView::setVisible(bool visible) {
  if (visible && !lbCAR_) {
    MakeControls();
    if (fieldsWanted_) MakeFields();
    ShowModel();
  }
  // Comes after the building, so that the children just made are shown together with the panel.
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
  cxARLock_->setChecked(model_.ARLock());
  cxARLock_->setGeometry(184, 22, 76, 20);
  auto* priority = new QButtonGroup(this);
  rbARW_ = MakeRadio(pnAR_, "rbARW", tr("Width"), 192, 44);
  rbARH_ = MakeRadio(pnAR_, "rbARH", tr("Height"), 192, 66);
  priority->addButton(rbARW_, static_cast<int>(kv::ResolutionModel::Priority::Width));
  priority->addButton(rbARH_, static_cast<int>(kv::ResolutionModel::Priority::Height));
  (model_.GetPriority() == kv::ResolutionModel::Priority::Width ? rbARW_ : rbARH_)->setChecked(true);
  rbARW_->setEnabled(model_.ARLock());
  rbARH_->setEnabled(model_.ARLock());
  connect(priority, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) model_.SetPriority(static_cast<kv::ResolutionModel::Priority>(id));
  });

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
  // Printers' resolutions, per inch in either unit; 9600 stops at the slider's end.
  pmPPI_ = new QMenu(tbPPI_);
  pmPPI_->setObjectName("pmPPI");
  for (const int perInch : {300, 600, 1200, 2400, 4800, 9600})
    connect(pmPPI_->addAction(Number(perInch)), &QAction::triggered, this,
            [this, perInch] { model_.ChooseResolutionPerInch(perInch); });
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
  // The group's own menu, reached from its sliders, buttons and background
  // (the fields keep their editing menu): document widths in either unit.
  pmDoc_ = new QMenu(pnDoc_);
  pmDoc_->setObjectName("pmDoc");
  for (const int centimetres : {50, 100})
    connect(pmDoc_->addAction(tr("%1 cm").arg(centimetres)), &QAction::triggered, this,
            [this, centimetres] { model_.ChooseDocWidthCentimetres(centimetres); });
  pnDoc_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(pnDoc_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pmDoc_->popup(pnDoc_->mapToGlobal(at)); });

  lockGroups_ = {LockGroup{pnPPI_, btPPI_, {tbPPI_, nullptr}, {}, pmPPI_},
                 LockGroup{pnPix_, btPix_, {tbPixW_, tbPixH_}, {}, nullptr},
                 LockGroup{pnDoc_, btDoc_, {tbDocW_, tbDocH_}, {}, pmDoc_}};

  connect(cbAR_, &QComboBox::textActivated, this,
          [this](const QString& entry) { model_.ChoosePreset(entry.toStdString()); });
  // Toggled, not clicked: a key, an assistive tool's action or a click all check the button.
  connect(orientation_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) model_.SetOrientation(static_cast<kv::Orientation>(id));
  });
  connect(cxARLock_, &QCheckBox::toggled, this, [this](bool on) {
    rbARW_->setEnabled(on);
    rbARH_->setEnabled(on);
    model_.SetARLock(on);
  });
  connect(rbPPIin_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.SetUnitPPI(true);
  });
  connect(rbPPIcm_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.SetUnitPPI(false);
  });
  connect(rbDocin_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.ChooseUnitDoc(true);
  });
  connect(rbDoccm_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.ChooseUnitDoc(false);
  });
  connect(tbPPI_, &QSlider::valueChanged, this, [this](int position) {
    ShowSliderInField(tbPPI_, nsePPI_);
    model_.SetResolution(position);
  });
  connect(tbPixW_, &QSlider::valueChanged, this, [this](int position) {
    ShowSliderInField(tbPixW_, nsePixW_);
    model_.MovePixW(position);
  });
  connect(tbPixH_, &QSlider::valueChanged, this, [this](int position) {
    ShowSliderInField(tbPixH_, nsePixH_);
    model_.MovePixH(position);
  });
  connect(tbDocW_, &QSlider::valueChanged, this, [this](int position) {
    ShowDocInField(tbDocW_, nseDocW_);
    model_.SetDocW(position);
  });
  connect(tbDocH_, &QSlider::valueChanged, this, [this](int position) {
    ShowDocInField(tbDocH_, nseDocH_);
    model_.SetDocH(position);
  });
  connect(btPixReset_, &QPushButton::clicked, this, [this] { model_.ResetPixels(); });
}

// Deletes the fields while the members still exist; QWidget's destructor would delete them as
// children only after the members are gone.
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
  // Announced as a group by its caption, its values as its description.
  kv::SetAccessibleRole(group, QAccessible::Grouping);
  group->setAccessibleName(caption.trimmed());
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
  // The range goes before the value, since a slider clamps to the range in force, 0 to 99 at
  // first: a position of 640 set earlier would become 99. The minimum of 1 keeps a slider from
  // giving the model a zero.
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
  // Replaces the 86 x 20 size with the one the text needs; the position stays.
  radio->adjustSize();
  // Texts such as "in" and "cm" occur in two groups, so a caller can give a name that tells them
  // apart.
  radio->setAccessibleName(accessibleName.isEmpty() ? text : accessibleName);
  return radio;
}

TdpNumSpinEdit* TkvResolutionView::MakeField(QWidget* group, const char* name, const QString& title,
                                             QRect place, const QString& accessibleName) {
  auto* field = new TdpNumSpinEdit(group);
  field->setObjectName(QString::fromLatin1(name));
  // The usual limit; the ratio terms lower it and PicturePixelsChanged may raise it.
  field->setMaxLength(4);
  field->setGeometry(place);
  field->UD()->SetThousands(false);
  // QRect::right() is x + width - 1, so one more is the first pixel beyond the field: at x 8 and
  // width 28 the up-down starts at 36.
  field->UD()->setGeometry(place.right() + 1, place.y(), field->UD()->width(), place.height());
  field->setAccessibleName(accessibleName);
  field->Title()->setText(title);
  field->Title()->adjustSize();
  field->PlaceTitle();
  return field;
}

// May be called before the first show: the wish is remembered, and setVisible then makes the
// fields along with the controls.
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
    connect(term, &TdpNumSpinEdit::Changed, this, &TkvResolutionView::TermsTyped);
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
  // Four digits and the decimal separator; only the regional one is typed.
  const bool decimalComma = kv::RegionalSeparators().decimal == ",";
  for (TdpNumSpinEdit* doc : {nseDocW_, nseDocH_}) {
    doc->setMaxLength(5);
    doc->SetAllowDecComma(decimalComma);
    doc->SetAllowDecPoint(!decimalComma);
    doc->PlaceUpDown();
    doc->UD()->SetMin(kv::ResolutionModel::kDocMin);
    doc->UD()->SetMax(kv::ResolutionModel::kDocMax);
  }

  ConnectPair(tbPPI_, nsePPI_);
  ConnectPair(tbPixW_, nsePixW_);
  ConnectPair(tbPixH_, nsePixH_);
  ConnectDocPair(tbDocW_, nseDocW_);
  ConnectDocPair(tbDocH_, nseDocH_);
  ShowDocUnit();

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

// Forgets the fields in lockGroups_ before deleting them, so that no group keeps a pointer to a
// deleted one. Setting each member to null makes the tests elsewhere hold and lets MakeFields run
// again.
void TkvResolutionView::ReleaseFields() {
  fieldsWanted_ = false;
  for (LockGroup& group : lockGroups_) group.fields = {};
  for (TdpNumSpinEdit** field : {&nseAR1_, &nseAR2_, &nsePPI_, &nsePixW_, &nsePixH_, &nsePixWO_,
                                 &nsePixHO_, &nseDocW_, &nseDocH_}) {
    // Deleting null does nothing, so this also works when no fields were made. Qt drops a deleted
    // field's connections, and with them the lambdas that captured it.
    delete *field;
    *field = nullptr;
  }
}

// Links field to slider; the way back is the valueChanged handler in MakeControls. The first value
// is written before connecting, so it does not return as a change.
void TkvResolutionView::ConnectPair(QSlider* slider, TdpNumSpinEdit* field) {
  ShowSliderInField(slider, field);
  connect(field, &TdpNumSpinEdit::Changed, this, [this, field, slider] { FieldToSlider(field, slider); });
  // A field left empty or half typed ("12E") shows the value in force again.
  connect(field, &QLineEdit::editingFinished, this, [this, field, slider] { ShowSliderInField(slider, field); });
}

void TkvResolutionView::ShowSliderInField(QSlider* slider, TdpNumSpinEdit* field) {
  if (!field || field == typing_) return;
  const QString shown = Number(slider->value());
  if (field->text() != shown) field->setText(shown);
}

void TkvResolutionView::FieldToSlider(TdpNumSpinEdit* field, QSlider* slider) {
  // Nothing is decided while the field is empty or half typed: leaving it settles it.
  const std::optional<int> typed = FieldNumber(field);
  if (!typed) return;
  // Each key's number is the one typed, not what the coupling made of the
  // previous key's ("1" of "1001" in 3:2 couples back to 2): the text stays
  // as typed until the entry ends.
  const int value = std::clamp(*typed, slider->minimum(), slider->maximum());
  TypeInto(field, slider, value);
  // A number out of range (0, 9999) shows the end it stops at at once.
  if (value != *typed) ShowSliderInField(slider, field);
}

// What the slider's move rewrites of other fields (a length following the
// pixels) runs their own change events, nested: the field typed into stays
// the one until the move is done.
void TkvResolutionView::TypeInto(TdpNumSpinEdit* field, QSlider* slider, int value) {
  TdpNumSpinEdit* const outer = std::exchange(typing_, field);
  slider->setValue(value);
  typing_ = outer;
}

void TkvResolutionView::ConnectDocPair(QSlider* slider, TdpNumSpinEdit* field) {
  ShowDocInField(slider, field);
  connect(field, &TdpNumSpinEdit::Changed, this, [this, field, slider] { DocFieldToSlider(field, slider); });
  connect(field, &QLineEdit::editingFinished, this, [this, field, slider] {
    typing_ = nullptr;
    ShowDocInField(slider, field);
  });
  connect(field->UD(), &TdpUpDown::Clicked, this, [field, slider] { slider->setValue(field->UD()->Position()); });
}

void TkvResolutionView::ShowDocInField(QSlider* slider, TdpNumSpinEdit* field) {
  if (!field) return;
  field->UD()->SetPosition(slider->value());
  if (field == typing_) return;
  const QString shown = DocumentNumber(slider->value(), model_.PrefsUnitDoc());
  if (field->text() != shown) field->setText(shown);
}

void TkvResolutionView::DocFieldToSlider(TdpNumSpinEdit* field, QSlider* slider) {
  const std::optional<int> typed = kv::ParseDocumentText(field->text().toStdString(), model_.PrefsUnitDoc(),
                                                         kv::RegionalSeparators().decimal);
  if (!typed) return;
  TypeInto(field, slider, std::clamp(*typed, slider->minimum(), slider->maximum()));
  // Nothing typed after a number above the range brings it back into it
  // ("100" inches); a small one may still grow ("0" of "0.5").
  if (*typed > slider->maximum()) ShowDocInField(slider, field);
}

// The fields show the lengths in the unit in force, and a screen reader
// hears their range in it.
void TkvResolutionView::ShowDocUnit() {
  const bool inches = model_.PrefsUnitDoc();
  (inches ? rbDocin_ : rbDoccm_)->setChecked(true);
  if (!nseDocW_) return;
  const double stepsPerUnit = inches ? 100 : 10;
  for (auto [slider, field] : {std::pair{tbDocW_, nseDocW_}, std::pair{tbDocH_, nseDocH_}}) {
    field->SetValueRange(kv::ResolutionModel::kDocMin / stepsPerUnit, kv::ResolutionModel::kDocMax / stepsPerUnit);
    ShowDocInField(slider, field);
  }
}

void TkvResolutionView::TermsTyped() {
  if (showingTerms_) return;
  model_.TypeRatioTerms(nseAR1_->text().toStdString(), nseAR2_->text().toStdString());
}

// Uses each panel and button without a test, so MakeControls must have filled lockGroups_ first.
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
    // A computed group takes no value from its menu either.
    if (group.menu)
      for (QAction* entry : group.menu->actions()) entry->setEnabled(!isMarked);
  }
  ShowAccessibleValues();
  for (QRadioButton* unit : {rbPPIin_, rbPPIcm_, rbDocin_, rbDoccm_}) unit->update();
}

// The controls made late take what the model reported before they existed.
void TkvResolutionView::ShowModel() {
  OrientationChanged(model_.GetOrientation());
  RatioTermsChanged(model_.FirstTerm(), model_.SecondTerm());
  PresetChanged(model_.Preset());
  if (picturePixelsShown_) PicturePixelsChanged(model_.CalcPWO(), model_.CalcPHO());
  ResolutionUnitChanged(model_.ResolutionTitle(), model_.ResolutionMax());
  ResolutionChanged(model_.Resolution());
  ShowDocUnit();
  CalcLockChanged(model_.PrefsCalcLock());
}

// --- what the model reports ------------------------------------------------

void TkvResolutionView::PixWChanged(int width) {
  if (!lbCAR_) return;
  tbPixW_->setValue(width);
  ShowAccessibleValues();
}

void TkvResolutionView::PixHChanged(int height) {
  if (!lbCAR_) return;
  tbPixH_->setValue(height);
  ShowAccessibleValues();
}

void TkvResolutionView::OrientationChanged(kv::Orientation orientation) {
  if (!lbCAR_) return;
  // An exclusive group cannot show "none": it is lifted for the write. What
  // the model shows is no choice of the user's to hand back to it.
  const QSignalBlocker quiet(orientation_);
  orientation_->setExclusive(false);
  for (QAbstractButton* button : orientation_->buttons())
    button->setChecked(orientation_->id(button) == static_cast<int>(orientation));
  orientation_->setExclusive(true);
  ShowAccessibleValues();
}

void TkvResolutionView::RatioTermsChanged(const std::string& firstTerm, const std::string& secondTerm) {
  if (!nseAR1_) return;
  // Terms just typed are shown already, with the caret where the user left it.
  showingTerms_ = true;
  for (auto [field, term] : {std::pair{nseAR1_, &firstTerm}, std::pair{nseAR2_, &secondTerm}}) {
    const QString text = QString::fromStdString(*term);
    if (field->text() != text) field->setText(text);
  }
  showingTerms_ = false;
  ShowAccessibleValues();
}

void TkvResolutionView::PresetChanged(std::optional<int> preset) {
  // The number is used as the list index, so it must follow the order in which the presets were
  // added. No preset gives -1, an empty box.
  if (lbCAR_) cbAR_->setCurrentIndex(preset.value_or(-1));
}

void TkvResolutionView::PicturePixelsChanged(int width, int height) {
  // The fields show "1" until the first picture's size arrives.
  picturePixelsShown_ = true;
  // The flag is set before this test, so that ShowModel can bring the size again on the first
  // show.
  if (!nsePixWO_) return;
  // Typing stops at four characters, but a picture wider than 9999 pixels
  // is shown whole rather than cut to its first four digits.
  for (auto [field, value] : {std::pair{nsePixWO_, width}, std::pair{nsePixHO_, height}}) {
    const QString text = Number(value);
    // A width of 12000 raises the limit to 5, while 640 keeps it at 4. The limit goes first
    // because setText cuts the text to it.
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
  // The field's up-down must stop at the same maximum as the slider.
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
  ShowAccessibleValues();
}

void TkvResolutionView::CalcLockChanged(int group) {
  // Works without the fields as well, since ShowCalcLock passes over null ones.
  if (lbCAR_) ShowCalcLock(group);
}

void TkvResolutionView::DocWChanged(int width) {
  if (!lbCAR_) return;
  tbDocW_->setValue(width);
  ShowAccessibleValues();
}

void TkvResolutionView::DocHChanged(int height) {
  if (!lbCAR_) return;
  tbDocH_->setValue(height);
  ShowAccessibleValues();
}

void TkvResolutionView::DocUnitChanged(bool) {
  if (!lbCAR_) return;
  ShowDocUnit();
  ShowAccessibleValues();
}

void TkvResolutionView::ShowAccessibleValues() {
  const QString first = QString::fromStdString(model_.FirstTerm());
  const QString second = QString::fromStdString(model_.SecondTerm());
  QStringList ratio;
  if (!first.isEmpty() || !second.isEmpty()) ratio << first + ':' + second;
  if (const QAbstractButton* shown = orientation_->button(static_cast<int>(model_.GetOrientation())))
    ratio << shown->text().toLower();
  pnAR_->setAccessibleDescription(ratio.join(QStringLiteral(", ")));

  pnPPI_->setAccessibleDescription((model_.PrefsUnitPPI() ? tr("%1 pixels per inch") : tr("%1 pixels per centimetre"))
                                       .arg(model_.Resolution()));
  pnPix_->setAccessibleDescription(tr("%1 by %2 pixels").arg(model_.PixW()).arg(model_.PixH()));
  const bool inches = model_.PrefsUnitDoc();
  pnDoc_->setAccessibleDescription(
      (inches ? tr("%1 by %2 inches") : tr("%1 by %2 centimetres"))
          .arg(DocumentNumber(model_.DocW(), inches), DocumentNumber(model_.DocH(), inches)));
}
