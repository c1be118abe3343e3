#include "modules/pqr/ExifSummary.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "common/widgets/Theme.h"
#include "modules/pqr/Caption.h"
#include "modules/pqr/metadata/PictureMetadataReader.h"

namespace {

constexpr int kRowPitch = 18;
constexpr int kRowTop = 2;
constexpr int kRowHeight = 15;

struct Row {
  const char* caption;
  QColor colour;
};

const std::array<Row, TkvExifSummary::kRows>& Rows() {
  static const QColor darkBlue(0xA6, 0xCA, 0xF0);
  static const QColor darkGreen(0xC0, 0xDC, 0xC0);
  static const std::array<Row, TkvExifSummary::kRows> rows{{
      {"Make", kv::HexColor("b4dafe")},
      {"Model", kv::HexColor("b4dafe")},
      {"Digitized", darkBlue},
      {"Dimension", darkBlue},
      {"ISO Speed", kv::HexColor("b9fe97")},
      {"FNumber", kv::HexColor("b9fe97")},
      {"Exp. Time", kv::HexColor("b9fe97")},
      {"Exp. Program", darkGreen},
      {"Exp. Mode", darkGreen},
      {"Flash", kv::HexColor("fdfe98")},
      {"Focal Length", kv::AccentColor()},
      {"Metering Mode", kv::HexColor("feb0b0")},
      {"White Balance", kv::HexColor("e5e5e5")},
  }};
  return rows;
}

QLabel* MakeRowLabel(QWidget* parent, int row, int left, int width, bool bold) {
  auto* label = new QLabel(parent);
  label->setGeometry(left, kRowTop + row * kRowPitch, width, kRowHeight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(pal);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

}  // namespace

TkvExifSummary::TkvExifSummary(QWidget* parent) : QWidget(parent) {
  setObjectName("cabtEXIF");
  setAccessibleName(tr("EXIF summary"));
  for (int r = 0; r < kRows; ++r) {
    const QString caption = QString::fromLatin1(Rows()[r].caption);
    captions_[r] = MakeRowLabel(this, r, 5, 100, true);
    captions_[r]->setText(caption);
    values_[r] = MakeRowLabel(this, r, 95, 160, false);
    values_[r]->setAccessibleName(caption);
  }
}

QStringList TkvExifSummary::ValuesFrom(const kv::PictureMetadataReader& reader) {
  auto value = [&reader](const char* tag) { return QString::fromStdString(reader.LookUpValue(tag)); };
  return {
      value("Make"),
      value("Model"),
      value("DateTime"),
      value("ExifImageWidth") + " x " + value("ExifImageLength"),
      value("ISOSpeedRatings"),
      value("FNumber"),
      value("ExposureTime"),
      value("ExposureProgram"),
      value("ExposureMode"),
      value("Flash"),
      value("FocalLength") + " (" + value("FocalLengthin35mmFilm") + " in 35 mm)",
      value("MeteringMode"),
      value("WhiteBalance"),
  };
}

void TkvExifSummary::SetValues(const QStringList& values) {
  for (int r = 0; r < kRows; ++r) kv::ShowValue(values_[r], values.value(r));
}

void TkvExifSummary::Clear() { SetValues({}); }

QString TkvExifSummary::Value(int row) const { return values_.at(row)->text(); }

void TkvExifSummary::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  for (int r = 0; r < kRows; ++r) {
    const QRect band(0, kRowTop + r * kRowPitch, width(), kRowHeight);
    QLinearGradient gradient(band.topLeft(), band.topRight());
    gradient.setColorAt(0, Rows()[r].colour);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(band, gradient);
  }
}
