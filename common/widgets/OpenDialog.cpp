// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/OpenDialog.h"

#include <QFileDialog>
#include <QUrl>

#include <utility>

#include "common/widgets/FileNames.h"
#include "common/widgets/ModalDialog.h"

namespace kv {
namespace {

QStringList RunFileDialog(QWidget* parent, const OpenRequest& request) {
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(request.filters);
  if (RunModal(dialog) != QDialog::Accepted) return {};
  // By address: a platform's dialog hands the names over percent-encoded,
  // their bytes whole (Qt's own one has read them as UTF-8 already).
  QStringList files;
  for (const QUrl& url : dialog.selectedUrls())
    if (QString name = LocalFileName(url); !name.isEmpty()) files << name;
  return files;
}

// Holds the dialog in use, RunFileDialog until SetOpenAsker() replaces it; every
// AskOpenFileNames() call goes through it.
OpenAsker& CurrentAsker() {
  static OpenAsker asker = RunFileDialog;
  return asker;
}

}  // namespace

QStringList AskOpenFileNames(QWidget* parent, const OpenRequest& request) {
  return CurrentAsker()(parent, request);
}

OpenAsker SetOpenAsker(OpenAsker asker) { return std::exchange(CurrentAsker(), std::move(asker)); }

}  // namespace kv
