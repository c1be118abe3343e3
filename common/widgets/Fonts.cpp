#include "common/widgets/Fonts.h"

#include <QFont>
#include <QStringList>

namespace kv {

void InstallFontSubstitutions() {
  QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
  // Liberation Sans first: its widths come closest to Tahoma's, so captions
  // and list items fit the controls they were measured for.
  const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
  QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue")});
}

}  // namespace kv
