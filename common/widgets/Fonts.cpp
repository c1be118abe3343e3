// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/Fonts.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace kv {

namespace {

QStringList StandIns(const QString& family) {
  // Liberation Sans first: its widths come closest to Tahoma's, so captions
  // and list items fit the controls they were measured for.
  static const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  static const QHash<QString, QStringList> standIns{
      {QStringLiteral("Tahoma"), sans},
      {QStringLiteral("MS Sans Serif"), sans},
      {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}},
      {QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue")}},
  };
  return standIns.value(family);
}

// Keeps the notice of a font change from a box that has no list to pass it to.
class FontChangeStop : public QObject {
 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override { return event->type() == QEvent::FontChange; }
};

}  // namespace

QString InstalledFamily(const QString& family) {
  static QHash<QString, QString> chosen;
  if (const auto found = chosen.constFind(family); found != chosen.constEnd()) return *found;
  const QStringList installed = QFontDatabase::families();
  QString pick = family;
  if (!installed.contains(family, Qt::CaseInsensitive)) {
    for (const QString& standIn : StandIns(family)) {
      if (installed.contains(standIn, Qt::CaseInsensitive)) {
        pick = standIn;
        break;
      }
    }
  }
  chosen.insert(family, pick);
  return pick;
}

QFont WindowFont() {
  QFont font(InstalledFamily(QStringLiteral("Tahoma")), 8);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

QFont WindowFontInPixels(int pixels) {
  QFont font = WindowFont();
  font.setPixelSize(pixels);
  return font;
}

QComboBox* NewComboBox(const QFont& font, QWidget* parent) {
  auto* box = new QComboBox(parent);
  FontChangeStop stop;
  box->installEventFilter(&stop);
  box->setFont(font);
  box->removeEventFilter(&stop);
  return box;
}

}  // namespace kv
