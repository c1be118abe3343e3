#pragma once

#include <QStringList>
#include <QWidget>

#include <array>

class QLabel;

namespace kv {
class PictureMetadataReader;
}

// The EXIF summary cabtEXIF: a black strip of thirteen bands, each a gradient
// from its row colour to white, with the row's caption and value over it.
class TkvExifSummary : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRows = 13;

  explicit TkvExifSummary(QWidget* parent = nullptr);

  // The values of the rows as the reader's look-up of their tags builds them.
  static QStringList ValuesFrom(const kv::PictureMetadataReader& reader);
  void SetValues(const QStringList& values);
  void Clear();
  QString Value(int row) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<QLabel*, kRows> captions_{};
  std::array<QLabel*, kRows> values_{};
};
