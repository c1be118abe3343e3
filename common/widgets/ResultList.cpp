// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ResultList.h"

#include <QTextOption>

#include "common/widgets/Fonts.h"
#include "common/widgets/KeyboardReadable.h"
#include "common/widgets/Theme.h"

TkvResultList::TkvResultList(QWidget* parent) : QTextEdit(parent) {
  setObjectName("meResult");
  setAccessibleName(tr("Result"));
  kv::MakeKeyboardReadable(this);
  setAcceptRichText(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lines are laid out across the visible width but never broken, so each
  // one ends at the right edge.
  setLineWrapMode(QTextEdit::WidgetWidth);
  QTextOption option(Qt::AlignRight);
  option.setWrapMode(QTextOption::NoWrap);
  document()->setDefaultTextOption(option);
  document()->setDocumentMargin(0);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::black);
  pal.setColor(QPalette::Text, kv::AccentColor());
  setPalette(pal);
}

void TkvResultList::SetLines(const std::vector<std::string>& lines) {
  // An empty list shows nothing of its face, so the face is set up with the
  // first lines rather than at start-up.
  if (!hasFixedPitchFont_) {
    QFont font(kv::InstalledFamily(QStringLiteral("Courier New")));
    font.setPixelSize(13);
    font.setStyleHint(QFont::Monospace);
    // The lines are plain digits and Latin names: skipping text shaping takes
    // a good share off every refill.
    font.setStyleStrategy(QFont::PreferNoShaping);
    setFont(font);
    hasFixedPitchFont_ = true;
  }
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const auto& line : lines) text << QString::fromStdString(line);
  setPlainText(text.join('\n'));
}

QStringList TkvResultList::Lines() const {
  // The plain text would turn a grouping no-break space into a blank.
  const QString text = document()->toRawText();
  return text.isEmpty() ? QStringList() : text.split(QChar::ParagraphSeparator);
}
