// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kv {

// Shows value in a label that carries a fixed accessible name ("Seconds",
// "File date"): a screen reader announces the name, and the value as its
// description, which follows every change of the value. The value is shown as
// plain text.
void ShowValue(QLabel* label, const QString& value);

// Gives a control the words a screen reader reads for its value beside the
// plain number its value interface reports: a slider's position stands for a
// bitrate, a picker's time for a length. Every change reaches the reader.
void DescribeValue(QWidget* control, const QString& words);

// For a label that a screen reader meets on its own among other such labels
// (a file's details, a picture's summary): its name is the caption followed by
// the value it shows, "File date: 12/15/2026 10:04", and the value is also its
// description, as above. CaptionValueLabel names the label once; each
// ShowCaptionedValue then shows a value under that caption.
void CaptionValueLabel(QLabel* label, const QString& caption);
void ShowCaptionedValue(QLabel* label, const QString& value);

}  // namespace kv
