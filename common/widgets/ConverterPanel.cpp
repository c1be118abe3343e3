// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ConverterPanel.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

#include "common/widgets/ClickLabel.h"
#include "common/widgets/ResultList.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/ValueStrip.h"

namespace {
constexpr int kMargin = 4;
constexpr int kEntryHeight = 21;
}  // namespace

TkvConverterPanel::TkvConverterPanel(QWidget* parent) : TkvModulePanel(parent) {
  pnInput_ = new QWidget(this);
  pnInput_->setObjectName("pnInput");
  btClear_ = kv::MakeClearButton(pnInput_);
  const kv::FixedDecimalsSwitch fixDec = kv::MakeFixedDecimals(pnInput_);
  cxFixDec_ = fixDec.box;
  lbFixDec_ = fixDec.label;
  meResult_ = new TkvResultList(this);

  connect(lbFixDec_, &TkvClickLabel::clicked, this, [this] { cxFixDec_->setChecked(!cxFixDec_->isChecked()); });
  // The box itself refreshes too, so the list never shows the other mode.
  connect(cxFixDec_, &QCheckBox::toggled, this, [this] { RefreshResult(); });
  connect(btClear_, &QPushButton::clicked, this, [this] {
    nseValue_->clear();
    nseValue_->setFocus();
  });
}

void TkvConverterPanel::MakeEntry() {
  nseValue_ = kv::MakeValueEntry(pnInput_);
  connect(nseValue_, &TdpNumSpinEdit::Changed, this, [this] { RefreshResult(); });
}

void TkvConverterPanel::CloseModule() {
  delete nseValue_;
  nseValue_ = nullptr;
}

QWidget* TkvConverterPanel::FocusControl() { return nseValue_; }

void TkvConverterPanel::PlaceStripAndList(int stripHeight) {
  const int innerWidth = std::max(0, width() - 2 * kMargin);
  pnInput_->setGeometry(kMargin, 0, innerWidth, stripHeight);
  if (nseValue_) nseValue_->setGeometry(0, 0, innerWidth, kEntryHeight);
  meResult_->setGeometry(kMargin, stripHeight, innerWidth, std::max(0, height() - stripHeight));
}
