// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cpg/TfrmCPG.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

#include "common/widgets/Clipboard.h"
#include "common/widgets/DrawnIcons.h"
#include "common/widgets/ErrorReport.h"
#include "common/widgets/Fonts.h"
#include "common/widgets/KeyboardReadable.h"
#include "common/widgets/SaveDialog.h"
#include "common/widgets/TabChain.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/Theme.h"
#include "modules/cpg/core/ChapterFile.h"
#include "modules/cpg/core/ChapterFormats.h"

namespace {
// Runs the chapter generator panel: four number fields give the values, one button turns them into
// a list of time codes, two others copy or save that list. The constructor builds the fixed
// widgets, while InitModule makes the fields and CloseModule reads and deletes them, so generating
// is possible only between those two calls. Generating stores the list in chapterList_ as well as
// showing it. Copy and Save work from the stored list, so edits in the fields have no effect on
// them until the next Generate.
constexpr int kMargin = 4;
constexpr int kMainHeight = 233;
constexpr int kFieldLeft = 10;
constexpr int kFieldWidth = 50;
constexpr int kFieldHeight = 21;
// Where one of the four entry fields sits and how many digits may be typed;
// its range comes with its setting.
struct FieldLayout {
  const char* objectName;
  // Source text only: QT_TRANSLATE_NOOP marks it for translation, and MakeField looks up the
  // translation when the field is made.
  const char* title;
  int top;
  // A lower limit for the field's length, which MakeField raises if the largest value needs more
  // characters with its separators.
  int typedLength;
};
// In the order of the settings keys.
constexpr FieldLayout kFields[] = {
    {"nseBeginAt", QT_TRANSLATE_NOOP("TfrmCPG", "Begin at"), 17, 5},
    {"nseInterval", QT_TRANSLATE_NOOP("TfrmCPG", "Interval"), 57, 5},
    {"nseChapters", QT_TRANSLATE_NOOP("TfrmCPG", "Chapters"), 97, 2},
    {"nseDecimals", QT_TRANSLATE_NOOP("TfrmCPG", "Decimals"), 137, 1},
};

TdpNumSpinEdit* MakeField(QWidget* owner, const FieldLayout& layout,
                          const kv::ChapterSetting& range) {
  auto* field = new TdpNumSpinEdit(owner);
  field->setObjectName(QString::fromLatin1(layout.objectName));
  field->Title()->setText(TfrmCPG::tr(layout.title));
  field->Title()->adjustSize();
  field->setGeometry(kFieldLeft, layout.top, kFieldWidth, kFieldHeight);
  field->PlaceTitle();
  // The paired buttons step the value and write it with thousands separators,
  // so the field holds as many characters as its largest value written so.
  TdpUpDown* ud = field->UD();
  ud->setGeometry(kFieldLeft + kFieldWidth, layout.top, ud->width(), kFieldHeight);
  ud->SetMin(range.min);
  ud->SetMax(range.max);
  field->setMaxLength(
      std::max(layout.typedLength, static_cast<int>(QLocale().toString(range.max).size())));
  kv::UseFieldColours(field);
  return field;
}

// The field's value brought into its range, which the field then shows.
int FieldValue(TdpNumSpinEdit* field) {
  TdpUpDown* ud = field->UD();
  // Not an idle line: writing the position back is what makes the field show the value that is
  // then returned.
  ud->SetPosition(ud->Position());
  return ud->Position();
}
}  // namespace

TfrmCPG::TfrmCPG(QWidget* parent) : TkvModulePanel(parent) {
  setObjectName("frmCPG");
  pnMain_ = new QWidget(this);
  pnMain_->setObjectName("pnMain");

  lbChapterlist_ = new QLabel(tr("Chapterpoints"), pnMain_);
  lbChapterlist_->setObjectName("lbChapterlist");
  lbChapterlist_->move(90, 0);
  lbChapterlist_->adjustSize();

  meChapterlist_ = new QTextEdit(pnMain_);
  meChapterlist_->setObjectName("meChapterlist");
  meChapterlist_->setAccessibleName(tr("Chapter list"));
  meChapterlist_->setGeometry(90, 13, 119, 179);
  kv::MakeKeyboardReadable(meChapterlist_);
  meChapterlist_->setAcceptRichText(false);
  meChapterlist_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  meChapterlist_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  meChapterlist_->setFont(kv::WindowFontInPixels(11));
  meChapterlist_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  kv::UseFieldColours(meChapterlist_);

  btnGenerate_ = new QPushButton(tr("Generate"), pnMain_);
  btnGenerate_->setObjectName("btnGenerate");
  btnGenerate_->setGeometry(10, 202, 70, 25);
  btnCopy_ = new QPushButton(tr("Copy"), pnMain_);
  btnCopy_->setObjectName("btnCopy");
  btnCopy_->setGeometry(90, 202, 55, 25);
  btnCopy_->setToolTip(tr("Copy to Clipboard"));
  btnSave_ = new QPushButton(tr("Save"), pnMain_);
  btnSave_->setObjectName("btnSave");
  btnSave_->setGeometry(151, 202, 55, 25);
  btnSave_->setToolTip(tr("Save to File"));
  btnCopy_->setIcon(kv::CopyIcon());
  btnSave_->setIcon(kv::SaveIcon());
  QPalette buttonPalette = btnGenerate_->palette();
  buttonPalette.setColor(QPalette::ButtonText, Qt::black);
  for (QPushButton* button : {btnGenerate_, btnCopy_, btnSave_}) {
    button->setFont(kv::WindowFontInPixels(11));
    button->setPalette(buttonPalette);
    button->setAccessibleName(button->text());
  }

  connect(btnGenerate_, &QPushButton::clicked, this, &TfrmCPG::btnGenerateClick);
  connect(btnCopy_, &QPushButton::clicked, this, &TfrmCPG::btnCopyClick);
  connect(btnSave_, &QPushButton::clicked, this, &TfrmCPG::btnSaveClick);
}

void TfrmCPG::InitModule(const kv::ChapterSettings& settings) {
  SetWinMinSize(kWinMinSize);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    fields_[i] = MakeField(pnMain_, kFields[i], kv::kChapterSettings[i]);
    fields_[i]->UD()->SetPosition(settings.values[i]);
  }
  // Its value is only stepped, never typed: the keyboard steps it through
  // its up/down buttons, which stand for the field.
  fields_[kv::kDecimals]->setEnabled(false);
  TdpUpDown* decimals = fields_[kv::kDecimals]->UD();
  decimals->setFocusPolicy(Qt::TabFocus);
  decimals->setAccessibleName(tr("Decimals"));
  kv::SetTabChain({fields_[kv::kBeginAt], fields_[kv::kInterval], fields_[kv::kChapters], decimals,
                   meChapterlist_, btnGenerate_, btnCopy_, btnSave_});
  Relayout();
}

// Reads each field before deleting it. Afterwards the pointers are null, so FocusControl returns
// null and Generate must not run until InitModule has been called again.
kv::ChapterSettings TfrmCPG::CloseModule() {
  kv::ChapterSettings settings;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    settings.values[i] = FieldValue(fields_[i]);
    // Deleting a child early is allowed in Qt: it leaves its parent's list of children, so the
    // parent does not delete it a second time.
    delete fields_[i];
    fields_[i] = nullptr;
  }
  return settings;
}

QWidget* TfrmCPG::FocusControl() { return fields_[kv::kBeginAt]; }

void TfrmCPG::Relayout() { pnMain_->setGeometry(kMargin, 0, std::max(0, width() - 2 * kMargin), kMainHeight); }

// FieldValue corrects out-of-range entries first, so the fields show the very numbers the list was
// made from. A new list replaces the former one, both stored and shown.
void TfrmCPG::btnGenerateClick() {
  chapterList_ =
      kv::GenerateChapterPoints(FieldValue(fields_[kv::kBeginAt]), FieldValue(fields_[kv::kInterval]),
                                FieldValue(fields_[kv::kChapters]), FieldValue(fields_[kv::kDecimals]));
  QStringList lines;
  for (const auto& line : kv::ChapterTimeCodes(*chapterList_))
    lines << QString::fromStdString(line);
  meChapterlist_->setPlainText(lines.join('\n'));
}

void TfrmCPG::btnCopyClick() {
  // Empty until the first Generate, in which case there is nothing to copy.
  if (!chapterList_) return;
  // Just marks the list for the user to see; the clipboard text is built from chapterList_, not
  // from this selection.
  meChapterlist_->selectAll();
  kv::ReportErrors(
      [&] { kv::PutTextOnClipboard(QString::fromStdString(kv::TimeCodeFile(*chapterList_))); });
}

void TfrmCPG::btnSaveClick() {
  if (!chapterList_) return;
  kv::SaveRequest request{QStringLiteral("KVN-CPG.txt"), {}, {}};
  // A string_view need not end in a zero character, so its length is passed along.
  auto text = [](std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  };
  // Filters and suffixes are added in the order of ChapterFormats, so the filter index in the
  // answer can be used as an index into the formats.
  for (const kv::ChapterFormat& format : kv::ChapterFormats()) {
    request.filters << text(format.filter);
    request.suffixes << text(format.extension);
  }
  const auto answer = kv::AskSaveFileName(this, request);
  // No answer means no file name was chosen; nothing is written.
  if (!answer) return;
  kv::ReportErrors([&] {
    // Turns the name into the 8-bit form that Qt uses for file names on the platform.
    const std::string path = QFile::encodeName(answer->fileName).toStdString();
    // A negative filter index is raised to 0 before the cast; -1 as std::size_t would become the
    // largest value of that type instead of pointing at the first format.
    const kv::ChapterFormat& format =
        kv::ChapterFormatFor(path, static_cast<std::size_t>(std::max(0, answer->filterIndex)));
    kv::WriteChapterFile(path, format.bytes(*chapterList_));
  });
}
