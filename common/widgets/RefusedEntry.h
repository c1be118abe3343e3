// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

namespace kv {

// How an entry field shows that the text last entered was refused: its
// background in the accent colour instead of white, until an entry is taken.
void MarkRefusedEntry(QLineEdit* field, bool refused);

}  // namespace kv
