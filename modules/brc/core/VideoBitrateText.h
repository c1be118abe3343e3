// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The video position (1/10000 Mbps) as "M.FFFF": 45000 -> "4.5000",
// 100 -> "0.0100". Always a full stop, whatever the regional settings.
std::string VideoBitrateText(int position);

// The video position in Mbps (45000 -> 4.5).
double VideoMbps(int position);

// True for six characters with "." second: the form VideoBitrateText writes.
bool HasVideoBitrateTextShape(std::string_view text);

// The position a text of exactly that form with digits around the full stop
// stands for ("4.5000" -> 45000); nothing for any other text.
std::optional<int> ParseVideoBitrateText(std::string_view text);

}  // namespace kv
