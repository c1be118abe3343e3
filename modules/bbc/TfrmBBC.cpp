// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/bbc/TfrmBBC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "common/widgets/ErrorReport.h"
#include "common/widgets/FileNames.h"
#include "common/widgets/Fonts.h"
#include "common/widgets/RegionalSettings.h"
#include "common/widgets/ResultList.h"
#include "common/widgets/TabChain.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/WindowMenu.h"
#include "modules/bbc/core/BitByteConversion.h"
#include "modules/bbc/core/FileSizes.h"

namespace {
constexpr int kInputHeight = 45;
constexpr int kByteRow = 7;
}  // namespace

TfrmBBC::TfrmBBC(QWidget* parent) : TkvConverterPanel(parent) {
  setObjectName("frmBBC");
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
  connect(cbDenomination_, &QComboBox::currentIndexChanged, this, &TfrmBBC::RefreshResult);
}

void TfrmBBC::InitModule() {
  SetWinMinSize(kWinMinSize);
  MakeEntry();
  kv::SetTabChain({nseValue_, btClear_, cxFixDec_, cbDenomination_, meResult_});
  meResult_->clear();
  Relayout();
}

void TfrmBBC::Relayout() {
  PlaceStripAndList(kInputHeight);
  // The list keeps its place from the window's designed width, not the panel's.
  const int margin = HostIsSlim() ? 8 : 14;
  cbDenomination_->move(WinMinWidth() - cbDenomination_->width() - margin, 22);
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
