// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/bbc/TfrmBBC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "common/widgets/ClickLabel.h"
#include "common/widgets/ErrorReport.h"
#include "common/widgets/FileNames.h"
#include "common/widgets/Fonts.h"
#include "common/widgets/RegionalSettings.h"
#include "common/widgets/ResultList.h"
#include "common/widgets/TabChain.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/ValueStrip.h"
#include "common/widgets/WindowMenu.h"
#include "modules/bbc/core/BitByteConversion.h"
#include "modules/bbc/core/FileSizes.h"

namespace {
constexpr int kMargin = 4;
constexpr int kInputHeight = 45;
constexpr int kByteRow = 7;
}  // namespace

TfrmBBC::TfrmBBC(QWidget* parent) : TkvModulePanel(parent) {
  setObjectName("frmBBC");
  pnInput_ = new QWidget(this);
  pnInput_->setObjectName("pnInput");

  btClear_ = kv::MakeClearButton(pnInput_);

  cbDenomination_ = new QComboBox(pnInput_);
  cbDenomination_->setObjectName("cbDenomination");
  cbDenomination_->setMaxVisibleItems(99);
  kv::LeaveContextMenuToWindow(cbDenomination_);
  // Its width is fixed. Its height is taken while it is still empty, so no
  // item is measured for a width it does not use.
  cbDenomination_->resize(129, cbDenomination_->sizeHint().height());
  for (const auto name : kv::DenominationNames())
    cbDenomination_->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  cbDenomination_->setAccessibleName(tr("Denomination"));
  // Screen readers on Linux announce a combo box by its current text and
  // ignore its name; with no caption beside it, the description carries it.
  cbDenomination_->setAccessibleDescription(tr("Denomination"));

  const kv::FixedDecimalsSwitch fixDec = kv::MakeFixedDecimals(pnInput_);
  cxFixDec_ = fixDec.box;
  lbFixDec_ = fixDec.label;

  meResult_ = new TkvResultList(this);

  connect(cbDenomination_, &QComboBox::currentIndexChanged, this, &TfrmBBC::RefreshResult);
  connect(lbFixDec_, &TkvClickLabel::clicked, this, &TfrmBBC::lbFixDecClick);
  // The box itself refreshes too, so the list never shows the other mode.
  connect(cxFixDec_, &QCheckBox::toggled, this, &TfrmBBC::RefreshResult);
  connect(btClear_, &QPushButton::clicked, this, &TfrmBBC::btClearClick);
}

void TfrmBBC::InitModule() {
  SetWinMinSize(kWinMinSize);
  nseValue_ = kv::MakeValueEntry(pnInput_);
  kv::SetTabChain({nseValue_, btClear_, cxFixDec_, cbDenomination_, meResult_});
  connect(nseValue_, &TdpNumSpinEdit::Changed, this, &TfrmBBC::RefreshResult);
  meResult_->clear();
  Relayout();
}

void TfrmBBC::CloseModule() {
  delete nseValue_;
  nseValue_ = nullptr;
}

QWidget* TfrmBBC::FocusControl() { return nseValue_; }

void TfrmBBC::Relayout() {
  const int innerWidth = std::max(0, width() - 2 * kMargin);
  pnInput_->setGeometry(kMargin, 0, innerWidth, kInputHeight);
  if (nseValue_) nseValue_->setGeometry(0, 0, innerWidth, 21);
  // The list keeps its place from the window's designed width, not the panel's.
  const int margin = HostIsSlim() ? 8 : 14;
  cbDenomination_->move(WinMinWidth() - cbDenomination_->width() - margin, 22);
  meResult_->setGeometry(kMargin, kInputHeight, innerWidth, std::max(0, height() - kInputHeight));
}

void TfrmBBC::RefreshResult() {
  if (!nseValue_) return;
  kv::ReportErrors([this] {
    meResult_->clear();
    meResult_->SetLines(kv::BuildConversionLines(nseValue_->text().toStdString(),
                                                 cbDenomination_->currentIndex(),
                                                 cxFixDec_->isChecked(), kv::RegionalSeparators()));
  });
}

void TfrmBBC::btClearClick() {
  nseValue_->clear();
  nseValue_->setFocus();
}

void TfrmBBC::lbFixDecClick() { cxFixDec_->setChecked(!cxFixDec_->isChecked()); }

void TfrmBBC::FilesDropped(const QStringList& files) { SumDroppedFileSizes(files); }

void TfrmBBC::SumDroppedFileSizes(const QStringList& files) {
  kv::ReportErrors([&] {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(files.size()));
    for (const QString& f : files) names.push_back(kv::FileNameBytes(f).toStdString());
    const std::uint64_t total = kv::SumFileSizes(names);
    nseValue_->setText(QString::number(total));
    cbDenomination_->setCurrentIndex(kByteRow);
    RefreshResult();
  });
}
