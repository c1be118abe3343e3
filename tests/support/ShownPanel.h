// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QWidget>

#include <functional>

#include "common/widgets/ResultList.h"
#include "common/widgets/TdpNumSpinEdit.h"

namespace kv::test {

// A module panel on a host widget, as the main window holds one, framed:
// made, started by its InitModule, sized and shown by Show, which finds the
// value entry and the result list the panel shows (null where it has none);
// its CloseModule runs when the test ends.
template <class Panel>
class ShownPanelTest : public testing::Test {
 protected:
  // prepare sets the panel up as the test needs before its InitModule runs.
  void Show(QSize size, const std::function<void(Panel&)>& prepare = nullptr) {
    host_.setProperty("PrefsSlim", false);
    panel_ = new Panel(&host_);
    if (prepare) prepare(*panel_);
    panel_->InitModule();
    panel_->resize(size);
    host_.show();
    value_ = panel_->template findChild<TdpNumSpinEdit*>("nseValue");
    result_ = panel_->template findChild<TkvResultList*>("meResult");
  }
  void TearDown() override {
    if (panel_) panel_->CloseModule();
  }

  QWidget host_;
  Panel* panel_ = nullptr;
  TdpNumSpinEdit* value_ = nullptr;
  TkvResultList* result_ = nullptr;
};

}  // namespace kv::test
