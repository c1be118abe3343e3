// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about/MimeTypeName.h"

#include <QMimeDatabase>

namespace kv {

// Asks Qt's MIME database for the file's type, reading the name as UTF-8.
std::string MimeTypeDescription(const std::string& fileName) {
  return QMimeDatabase().mimeTypeForFile(QString::fromStdString(fileName)).comment().toStdString();
}

}  // namespace kv
