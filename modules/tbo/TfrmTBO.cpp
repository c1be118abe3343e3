// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/TfrmTBO.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "common/widgets/ErrorReport.h"
#include "common/widgets/Fonts.h"
#include "common/widgets/RegionalSettings.h"
#include "common/widgets/ResultList.h"
#include "common/widgets/TabChain.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/Theme.h"
#include "common/widgets/WindowMenu.h"
#include "modules/tbo/DateTimePicker.h"
#include "modules/tbo/core/CountText.h"
#include "modules/tbo/core/DateArithmetic.h"
#include "modules/tbo/core/DateTime.h"
#include "modules/tbo/core/SpanLines.h"
#include "modules/tbo/core/TimeUnit.h"

namespace {

// Lays out two date-times with a count and a unit between them, and turns button clicks into date
// arithmetic listed below. Both pickers of an occasion hold a full date-time, so the time picker's
// time of day is merged into the date picker's value before anything is calculated. Handlers that
// calculate or read the clock run under kv::ReportErrors, as refused values arrive as exceptions.
// The count field exists only from InitModule to CloseModule, and moving an occasion needs it.
constexpr int kMargin = 4;
constexpr int kInputHeight = 100;
constexpr int kColumnWidth = 97;
constexpr int kButtonHeight = 18;
constexpr int kFieldHeight = 21;
constexpr int kColumn[] = {3, 106, 209};
constexpr int kButtonRow = 0;
constexpr int kDateRow = 25;
constexpr int kTimeRow = 52;
// This row ends at 79 + 18 = 97, within the 100 of kInputHeight, where the result list begins.
constexpr int kCalcRow = 79;

QRect Cell(int column, int top, int height) { return {kColumn[column], top, kColumnWidth, height}; }

// The constructor calls this outside kv::ReportErrors, so the parts must name a real date;
// EncodeDateTime throws otherwise.
double At(int year, int month, int day, QTime time = QTime(0, 0)) {
  return kv::EncodeDateTime({year, month, day, time.msecsSinceStartOfDay()});
}

}  // namespace

TfrmTBO::TfrmTBO(QWidget* parent) : TkvModulePanel(parent) {
  setObjectName("frmTBO");
  resize(451, 304);
  pnInput_ = new QWidget(this);
  pnInput_->setObjectName("pnInput");

  btNow1_ = MakeButton(tr("Now"), "btNow1", Cell(0, kButtonRow, kButtonHeight));
  btNow1_->setAccessibleName(tr("Occasion 1 now"));
  occasion1_ = MakeOccasion(1, At(1980, 1, 1), At(2006, 4, 16, QTime(10, 4)));
  btCalcOcc1_ = MakeButton(tr("Occasion -"), "btCalcOcc1", Cell(0, kCalcRow, kButtonHeight));

  btReset_ = MakeButton(tr("Reset"), "btReset", Cell(1, kButtonRow, kButtonHeight));
  cbUnits_ = new QComboBox(pnInput_);
  cbUnits_->setObjectName("cbUnits");
  kv::LeaveContextMenuToWindow(cbUnits_);
  cbUnits_->setGeometry(Cell(1, kTimeRow, kFieldHeight));
  for (const auto name : kv::TimeUnitNames())
    cbUnits_->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  cbUnits_->setAccessibleName(tr("Unit"));
  // Without a visible caption a screen reader would announce only the item.
  cbUnits_->setAccessibleDescription(tr("Unit of the count"));
  btCalcBtw_ = MakeButton(tr("Between"), "btCalcBtw", Cell(1, kCalcRow, kButtonHeight));

  btNow2_ = MakeButton(tr("Now"), "btNow2", Cell(2, kButtonRow, kButtonHeight));
  btNow2_->setAccessibleName(tr("Occasion 2 now"));
  occasion2_ = MakeOccasion(2, At(2006, 4, 16, QTime(16, 6, 50)), At(2006, 4, 16));
  btCalcOcc2_ = MakeButton(tr("Occasion +"), "btCalcOcc2", Cell(2, kCalcRow, kButtonHeight));

  meResult_ = new TkvResultList(this);

  connect(btCalcBtw_, &QPushButton::clicked, this, &TfrmTBO::btCalcBtwClick);
  connect(btCalcOcc1_, &QPushButton::clicked, this, &TfrmTBO::btCalcOcc1Click);
  connect(btCalcOcc2_, &QPushButton::clicked, this, &TfrmTBO::btCalcOcc2Click);
  connect(btNow1_, &QPushButton::clicked, this, &TfrmTBO::btNow1Click);
  connect(btNow2_, &QPushButton::clicked, this, &TfrmTBO::btNow2Click);
  connect(btReset_, &QPushButton::clicked, this, &TfrmTBO::btResetClick);
}

TfrmTBO::Occasion TfrmTBO::MakeOccasion(int number, double date, double time) {
  const int column = number == 1 ? 0 : 2;
  const Occasion occasion{new TkvDateTimePicker(TkvDateTimePicker::Shows::Date, date, pnInput_),
                          new TkvDateTimePicker(TkvDateTimePicker::Shows::Time, time, pnInput_)};
  occasion.date->setObjectName(QStringLiteral("dtpDate%1").arg(number));
  occasion.date->setAccessibleName(tr("Occasion %1 date").arg(number));
  occasion.date->setGeometry(Cell(column, kDateRow, kFieldHeight));
  occasion.time->setObjectName(QStringLiteral("dtpTime%1").arg(number));
  occasion.time->setAccessibleName(tr("Occasion %1 time").arg(number));
  occasion.time->setGeometry(Cell(column, kTimeRow, kFieldHeight));
  for (auto* picker : {occasion.date, occasion.time}) kv::UseFieldColours(picker);
  return occasion;
}

QPushButton* TfrmTBO::MakeButton(const QString& caption, const char* name, QRect place) {
  auto* button = new QPushButton(caption, pnInput_);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(kv::WindowFont());
  button->setGeometry(place);
  return button;
}

void TfrmTBO::InitModule() {
  SetWinMinSize(kWinMinSize);
  MakeValueField();
  kv::ReportErrors([this] {
    occasion2_.time->SetValue(
        kv::CombineDateAndTime(occasion2_.time->Value(), kv::DateTimeOf(clock_())));
    Between();
  });
}

void TfrmTBO::MakeValueField() {
  nseValue_ = new TdpNumSpinEdit(this);
  nseValue_->setObjectName("nseValue");
  nseValue_->setAccessibleName(tr("Count"));
  nseValue_->setGeometry(kColumn[1], kDateRow, kColumnWidth, kFieldHeight);
  nseValue_->SetAllowNegValue(true);
  nseValue_->setMaxLength(20);
  nseValue_->PlaceUpDown();
  nseValue_->UD()->hide();
  nseValue_->setText(QStringLiteral("1"));
  nseValue_->Title()->setAlignment(Qt::AlignRight);
  nseValue_->PlaceTitle();
  // The empty title lies over the Reset button; clicks go through to it.
  nseValue_->Title()->setAttribute(Qt::WA_TransparentForMouseEvents);
  kv::UseFieldColours(nseValue_);
  nseValue_->raise();
  // The count comes first, then the rows from top to bottom, each from left
  // to right, and the result last.
  kv::SetTabChain({nseValue_, btNow1_, btReset_, btNow2_, occasion1_.date, occasion2_.date,
                   occasion1_.time, cbUnits_, occasion2_.time, btCalcOcc1_, btCalcBtw_, btCalcOcc2_,
                   meResult_});
}

void TfrmTBO::CloseModule() {
  delete nseValue_;
  // FocusControl hands this pointer out, so it must not keep pointing to the deleted field.
  nseValue_ = nullptr;
}

QWidget* TfrmTBO::FocusControl() { return nseValue_; }

void TfrmTBO::Relayout() {
  pnInput_->setGeometry(0, 0, width(), kInputHeight);
  meResult_->setGeometry(kMargin, kInputHeight, std::max(0, width() - 2 * kMargin),
                         std::max(0, height() - kInputHeight));
}

// Keeps the date picker's day and takes the time picker's fraction: 29221.0 and 38823.25 give
// 29221.25. Only the date picker is written, and only if its value changes.
void TfrmTBO::MergeOccasion(const Occasion& occasion) {
  const double merged = kv::CombineDateAndTime(occasion.date->Value(), occasion.time->Value());
  if (merged != occasion.date->Value()) occasion.date->SetValue(merged);
}

void TfrmTBO::Between() {
  // Cleared first, so that an exception further down leaves an empty list and not the lines of an
  // earlier calculation.
  meResult_->clear();
  MergeOccasion(occasion1_);
  MergeOccasion(occasion2_);
  meResult_->SetLines(
      kv::SpanLines(occasion1_.date->Value(), occasion2_.date->Value(), kv::RegionalSeparators()));
}

void TfrmTBO::MoveOccasion(const Occasion& from, const Occasion& to, Direction direction) {
  const std::int64_t count = kv::ParseCount(nseValue_->text().toStdString());
  const auto unit = static_cast<kv::TimeUnit>(cbUnits_->currentIndex());
  MergeOccasion(from);
  const double start = from.date->Value();
  to.date->SetValue(direction == Direction::Forward ? kv::AddToDateTime(start, count, unit)
                                                    : kv::SubtractFromDateTime(start, count, unit));
  to.time->SetValue(kv::CombineDateAndTime(to.time->Value(), to.date->Value()));
  Between();
}

// Leaves the result list alone; its lines still describe the earlier occasions until the next
// calculation.
void TfrmTBO::SetToNow(const Occasion& occasion) {
  occasion.date->SetValue(kv::DateTimeOf(clock_()));
  occasion.time->SetValue(kv::DateTimeOf(clock_()));
}

void TfrmTBO::btCalcBtwClick() {
  kv::ReportErrors([this] { Between(); });
}

void TfrmTBO::btCalcOcc1Click() {
  // Occasion 1 becomes occasion 2 minus the count, so a negative count places it after occasion 2.
  kv::ReportErrors([this] { MoveOccasion(occasion2_, occasion1_, Direction::Back); });
}

void TfrmTBO::btCalcOcc2Click() {
  kv::ReportErrors([this] { MoveOccasion(occasion1_, occasion2_, Direction::Forward); });
}

void TfrmTBO::btNow1Click() {
  kv::ReportErrors([this] { SetToNow(occasion1_); });
}

void TfrmTBO::btNow2Click() {
  kv::ReportErrors([this] { SetToNow(occasion2_); });
}

// Restores the count and the unit only; the occasions and the listed result stay.
void TfrmTBO::btResetClick() {
  nseValue_->setText(QStringLiteral("1"));
  cbUnits_->setCurrentIndex(0);
}
