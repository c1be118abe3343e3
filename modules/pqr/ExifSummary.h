// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <array>
#include <string>

#include "modules/pqr/core/PictureMetadata.h"

class QLabel;

// The EXIF summary cabtEXIF: a black strip of thirteen bands, each a gradient
// from its row colour to white, with the row's caption and value over it.
class TkvExifSummary : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRows = static_cast<int>(kv::kSummaryRows);

  explicit TkvExifSummary(QWidget* parent = nullptr);

  void SetValues(const std::array<std::string, kv::kSummaryRows>& values);
  void Clear();
  QString Value(int row) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<QLabel*, kRows> captions_{};
  std::array<QLabel*, kRows> values_{};
  // One pixel row per band, as wide as the strip, stretched to each band's
  // height when painted.
  QImage bands_;
};
