#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture readers (Exiv2, libheif) come only with the private libraries
# loaded on the first picture: no program given names one among the
# libraries it needs, so none is loaded at start-up.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 PROGRAM..." >&2; exit 2; }
for program in "$@"; do
  dynamic=$(readelf -d "$program") || { echo "FAIL: cannot read $program" >&2; exit 1; }
  grep -q '(NEEDED)' <<<"$dynamic" || { echo "FAIL: $program names no libraries it needs" >&2; exit 1; }
  if readers=$(grep -E '\(NEEDED\).*\[lib(exiv2|heif)' <<<"$dynamic"); then
    echo "FAIL: $program needs a picture reader:" >&2
    echo "$readers" >&2
    exit 1
  fi
done
echo "PASS picture readers apart from $*"
