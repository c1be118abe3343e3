// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "common/widgets/ErrorReport.h"
#include "modules/pqr/TfrmPQR.h"

namespace kv::bench {

// The picture panel at rest, as the main window shows it, taking every
// picture type; what it reports is kept here, as no box may wait for a click.
struct PqrPanel {
  TfrmPQR panel;
  QStringList messages;
  PqrPanel() {
    kv::SetErrorReporter([this](const QString& message) { messages << message; });
    kv::PictureSettings settings;
    settings.allTypes = true;
    panel.InitModule(settings);
    panel.resize(542, 369);
    panel.show();
    QCoreApplication::processEvents();
  }
};

}  // namespace kv::bench
