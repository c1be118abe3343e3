// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kv {

// Which side of the picture is the longer one; None until a picture with a
// ratio has been shown.
enum class Orientation { None, Portrait, Landscape, Square };

}  // namespace kv
