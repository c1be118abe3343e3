#pragma once

#include <string>
#include <vector>

namespace kv {

// "hh:mm:ss" (hours not wrapped at 24, at least two digits each) and, for
// decimals 1 to 3, "." and that many leading digits of the three-digit
// millisecond fraction: cut, not rounded. decimals below 0 count as 0, above 3
// as 3. A negative time is written as its magnitude after a "-".
std::string FormatChapterTime(int milliseconds, int decimals);

// The zero point, then chapters - 1 lines at beginAt, beginAt + interval, ...
// The times are summed in 64 bits, so no combination of values overflows.
// chapters below 1 still give the zero point alone.
std::vector<std::string> BuildChapterList(int beginAt, int interval, int chapters, int decimals);

}  // namespace kv
