// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTableView;

namespace kv {

// Lets the user resize a grid's columns without a title row: within a few
// pixels of a column's right edge the pointer becomes the horizontal resize
// cursor, and a left-button drag from there moves that edge, the columns after
// it following. A press anywhere else reaches the grid as before, and the keys
// are left alone.
void AddColumnGrips(QTableView* grid);

}  // namespace kv
