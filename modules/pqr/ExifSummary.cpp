// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/ExifSummary.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

#include "common/widgets/KeyboardReadable.h"
#include "common/widgets/PlainText.h"
#include "common/widgets/Theme.h"
#include "common/widgets/ValueLabel.h"

namespace {

constexpr int kRowPitch = 18;
constexpr int kRowTop = 2;
constexpr int kRowHeight = 15;

// The band colour of each row; the captions are the picture core's.
const std::array<QColor, TkvExifSummary::kRows>& RowColours() {
  static const QColor darkBlue(0xA6, 0xCA, 0xF0);
  static const QColor darkGreen(0xC0, 0xDC, 0xC0);
  static const std::array<QColor, TkvExifSummary::kRows> colours{
      kv::HexColor("b4dafe"),
      kv::HexColor("b4dafe"),
      darkBlue,
      darkBlue,
      kv::HexColor("b9fe97"),
      kv::HexColor("b9fe97"),
      kv::HexColor("b9fe97"),
      darkGreen,
      darkGreen,
      kv::HexColor("fdfe98"),
      kv::AccentColor(),
      kv::HexColor("feb0b0"),
      kv::HexColor("e5e5e5"),
  };
  return colours;
}

// Each band fades from its row colour at the left edge to white at the right.
QImage Bands(int width) {
  QImage bands(std::max(width, 1), TkvExifSummary::kRows, QImage::Format_RGB32);
  for (int r = 0; r < TkvExifSummary::kRows; ++r) {
    const QColor from = RowColours()[static_cast<std::size_t>(r)];
    auto* line = reinterpret_cast<QRgb*>(bands.scanLine(r));
    for (int x = 0; x < bands.width(); ++x) {
      const double toWhite = (x + 0.5) / bands.width();
      const auto fade = [toWhite](int channel) { return qRound(channel + (255 - channel) * toWhite); };
      line[x] = qRgb(fade(from.red()), fade(from.green()), fade(from.blue()));
    }
  }
  return bands;
}

QLabel* MakeRowLabel(QWidget* parent, int row, int left, int width, bool bold) {
  auto* label = kv::Plain(new QLabel(parent));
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
    const std::string_view name = kv::SummaryCaptions()[static_cast<std::size_t>(r)];
    const QString caption = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    captions_[r] = MakeRowLabel(this, r, 5, 100, true);
    captions_[r]->setText(caption);
    values_[r] = MakeRowLabel(this, r, 95, 160, false);
    kv::CaptionValueLabel(values_[r], caption);
    kv::MakeKeyboardReadable(values_[r]);
  }
}

void TkvExifSummary::SetValues(const std::array<std::string, kv::kSummaryRows>& values) {
  for (int r = 0; r < kRows; ++r)
    kv::ShowCaptionedValue(values_[r], QString::fromStdString(values[static_cast<std::size_t>(r)]));
}

void TkvExifSummary::Clear() { SetValues({}); }

QString TkvExifSummary::Value(int row) const { return values_.at(row)->text(); }

void TkvExifSummary::paintEvent(QPaintEvent* /*event*/) {
  // Qt's gradient brush keeps a colour table of 12 KB for every gradient it
  // has painted, up to sixty of them, and this program paints far fewer: the
  // strip's eight colours would hold 100 KB for good. The bands are drawn
  // from one small picture of their own instead.
  if (bands_.width() != width()) bands_ = Bands(width());
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  for (int r = 0; r < kRows; ++r)
    painter.drawImage(QRect(0, kRowTop + r * kRowPitch, width(), kRowHeight), bands_, QRect(0, r, width(), 1));
}
