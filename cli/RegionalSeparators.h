// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/core/Separators.h"

namespace kvcli {

// The decimal and thousands separators of the LC_NUMERIC locale the
// environment names (LC_ALL, LC_NUMERIC, LANG), read through the C library
// and written by the window's rule (kv::RegionalSeparatorsOf). The program's
// own locale is left at "C", so nothing else depends on it.
kv::Separators RegionalSeparators();

}  // namespace kvcli
