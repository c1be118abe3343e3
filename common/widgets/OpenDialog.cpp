// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/OpenDialog.h"

#include <QFileDialog>

namespace kv {
namespace {

QStringList RunFileDialog(QWidget* parent, const OpenRequest& request) {
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Lets the user pick several files, all of which must exist.
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(request.filters);
  // A cancelled dialog gives an empty list.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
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

OpenAsker SetOpenAsker(OpenAsker asker) {
  OpenAsker previous = std::move(CurrentAsker());
  CurrentAsker() = std::move(asker);
  return previous;
}

}  // namespace kv
