// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace kv::samples {

// The maker, model and date MakePhoneHeif writes into the picture's EXIF.
inline constexpr const char* kPhoneMake = "Phonemaker";
inline constexpr const char* kPhoneModel = "Phone 12";

// Writes picture to path as a phone does: HEIF, by heif-enc at quality 50,
// with a thumbnail of at most 320 x 320 and the maker, model and date in its EXIF. The EXIF goes into the JPEG
// it is made from, which heif-enc carries over: what exiftool writes into a
// HEIF afterwards the metadata library of Debian 12 does not find.
// Returns what went wrong (a tool missing or failing), empty on success.
QString MakePhoneHeif(const QImage& picture, const QString& path);

}  // namespace kv::samples
