#include "common/widgets/Fonts.h"

#include <QFont>
#include <QStringList>

namespace kv {

void InstallFontSubstitutions() {
  QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
  const QStringList sans{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
  QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
  QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue")});
}

}  // namespace kv
