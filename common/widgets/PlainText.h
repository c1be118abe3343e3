// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QMessageBox;

namespace kv {

// Text from outside the program (a file's name, a picture's metadata, a
// file's version resource, a message quoting a file) reaches labels and
// message boxes only through here. Left to guess, Qt reads anything that
// looks like markup as rich text: "<b>" turns bold, a link becomes live, and
// an <img> makes the label open and read the file it names, an endless
// device included.

// Makes label show whatever text it is given as typed; returns it.
QLabel* Plain(QLabel* label);
QMessageBox* Plain(QMessageBox* box);

// Shows text on label as typed.
void SetPlainText(QLabel* label, const QString& text);

}  // namespace kv
