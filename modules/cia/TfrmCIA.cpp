// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cia/TfrmCIA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

#include "common/widgets/ErrorReport.h"
#include "common/widgets/Fonts.h"
#include "common/widgets/RegionalSettings.h"
#include "common/widgets/ResultList.h"
#include "common/widgets/TabChain.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/WindowMenu.h"
#include "modules/cia/core/ConverterLines.h"
#include "modules/cia/core/Rates.h"
#include "modules/cia/core/UnitCatalogue.h"

namespace {
constexpr int kInputHeight = 81;
constexpr int kEntryHeight = 21;
// Flow and Velocity carry no family of their own but their rate in this role.
constexpr int kRateRole = Qt::UserRole + 1;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The boxes have no visible caption; on Linux a combo box is announced by its
// current text, so the description carries what the box is for.
QComboBox* MakeListBox(const QString& name, int width, QWidget* parent) {
  auto* box = kv::NewComboBox(kv::WindowFontInPixels(11), parent);
  box->setMaxVisibleItems(99);
  kv::LeaveContextMenuToWindow(box);
  box->resize(width, box->sizeHint().height());
  box->setAccessibleName(name);
  box->setAccessibleDescription(name);
  return box;
}

// Adding the first item to an empty box makes it current and emits a change, so callers block the
// box's signals while it fills.
void FillUnits(QComboBox* box, std::uint16_t family) {
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  for (const std::uint16_t unit : catalogue.UnitsOf(family))
    box->addItem(Text(catalogue.UnitName(unit)), unit);
}

std::uint16_t UnitOf(const QComboBox* box) { return static_cast<std::uint16_t>(box->currentData().toUInt()); }
}  // namespace

TfrmCIA::TfrmCIA(QWidget* parent) : TkvConverterPanel(parent) {
  setObjectName("frmCIA");
  cbMain_ = MakeListBox(tr("Family"), 100, pnInput_);
  cbMain_->setObjectName("cbMain");
  cbSub_ = MakeListBox(tr("Unit"), 120, pnInput_);
  cbSub_->setObjectName("cbSub");
  cbSub2_ = MakeListBox(tr("Time unit"), 120, pnInput_);
  cbSub2_->setObjectName("cbSub2");
  // A family of 48 units does not fit the panel.
  meResult_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  connect(cbMain_, &QComboBox::currentIndexChanged, this, &TfrmCIA::cbMainChange);
  connect(cbSub_, &QComboBox::currentIndexChanged, this, &TfrmCIA::RefreshResult);
  connect(cbSub2_, &QComboBox::currentIndexChanged, this, &TfrmCIA::RefreshResult);
  // After Clear the list stays empty until the next change, unlike an emptied entry, which lists zeros.
  connect(btClear_, &QPushButton::clicked, meResult_, &TkvResultList::clear);
}

void TfrmCIA::InitModule() {
  SetWinMinSize(kWinMinSize);
  MakeEntry();
  kv::SetTabChain({nseValue_, btClear_, cxFixDec_, cbMain_, cbSub_, cbSub2_, meResult_});

  cbMain_->move(cbMain_->x(), kEntryHeight + 1);
  cbSub_->move(cbSub_->x(), kEntryHeight + 1);
  cbSub2_->move(cbSub2_->x(), cbSub_->y() + cbSub_->height() + 1);
  FillFamilies();
  FillTimeUnits();
  Relayout();
}

void TfrmCIA::FillFamilies() {
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  std::vector<std::uint16_t> families = catalogue.Families();
  std::sort(families.begin(), families.end(), [&](std::uint16_t a, std::uint16_t b) {
    return Text(catalogue.FamilyName(a)).compare(Text(catalogue.FamilyName(b)), Qt::CaseInsensitive) < 0;
  });
  {
    const QSignalBlocker quiet(cbMain_);
    for (const std::uint16_t family : families) cbMain_->addItem(Text(catalogue.FamilyName(family)), family);
    for (const kv::Rate rate : kv::kRates) {
      cbMain_->addItem(Text(kv::RateName(rate)), 0);
      cbMain_->setItemData(cbMain_->count() - 1, static_cast<int>(rate), kRateRole);
    }
    cbMain_->setCurrentIndex(0);
  }
  cbMainChange();
}

void TfrmCIA::FillTimeUnits() {
  const QSignalBlocker quiet(cbSub2_);
  FillUnits(cbSub2_, kv::UnitCatalogue::Instance().FamilyNamed("Time"));
  cbSub2_->setCurrentIndex(0);
}

void TfrmCIA::Relayout() {
  PlaceStripAndList(kInputHeight);
  // The boxes keep their place from the window's designed width, not the panel's.
  const int gap = HostIsSlim() ? 8 : 14;
  cbSub_->move(WinMinWidth() - cbSub_->width() - gap, cbSub_->y());
  cbMain_->move(cbSub_->x() - cbMain_->width() - gap, cbMain_->y());
  cbSub2_->move(cbSub_->x(), cbSub2_->y());
}

std::optional<kv::Rate> TfrmCIA::ChosenRate() const {
  const QVariant rate = cbMain_->currentData(kRateRole);
  if (!rate.isValid()) return std::nullopt;
  return static_cast<kv::Rate>(rate.toInt());
}

void TfrmCIA::cbMainChange() {
  const std::optional<kv::Rate> rate = ChosenRate();
  {
    const QSignalBlocker quiet(cbSub_);
    cbSub_->clear();
    if (rate) {
      FillUnits(cbSub_, kv::RateFamily(*rate));
      cbSub_->setCurrentIndex(cbSub_->findData(kv::RateStartUnit(*rate)));
    } else {
      FillUnits(cbSub_, UnitOf(cbMain_));
      cbSub_->setCurrentIndex(cbSub_->count() > 0 ? 0 : -1);
    }
  }
  RefreshResult();
  // Only a rate counts per a time unit.
  cbSub2_->setEnabled(rate.has_value());
}

void TfrmCIA::RefreshResult() {
  if (!nseValue_) return;
  kv::ReportErrors([this] {
    const std::string text = nseValue_->text().toStdString();
    const bool fixedDecimals = cxFixDec_->isChecked();
    const kv::Separators sep = kv::RegionalSeparators();
    meResult_->SetLines(ChosenRate()
                            ? kv::BuildRateLines(text, {UnitOf(cbSub_), UnitOf(cbSub2_)}, fixedDecimals, sep)
                            : kv::BuildConverterLines(text, UnitOf(cbSub_), fixedDecimals, sep));
  });
}
