// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/SaveDialog.h"

#include <QFileDialog>

#include <algorithm>
#include <utility>

#include "common/widgets/ModalDialog.h"

namespace kv {
namespace {

std::optional<SaveAnswer> RunFileDialog(QWidget* parent, const SaveRequest& request) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(request.filters);
  dialog.setDefaultSuffix(request.suffixes.value(0));
  // The extension added follows the file type picked.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    dialog.setDefaultSuffix(
        request.suffixes.value(static_cast<int>(request.filters.indexOf(filter))));
  });
  dialog.selectFile(request.proposedName);
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return SaveAnswer{
      dialog.selectedFiles().constFirst(),
      std::max(0, static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())))};
}

// The static starts out as the real dialog on first use. It is handed out by reference so that
// SetSaveAsker can replace it in place.
SaveAsker& CurrentAsker() {
  static SaveAsker asker = RunFileDialog;
  return asker;
}

}  // namespace

std::optional<SaveAnswer> AskSaveFileName(QWidget* parent, const SaveRequest& request) {
  return CurrentAsker()(parent, request);
}

SaveAsker SetSaveAsker(SaveAsker asker) { return std::exchange(CurrentAsker(), std::move(asker)); }

}  // namespace kv
