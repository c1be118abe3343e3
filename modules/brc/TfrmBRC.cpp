// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/brc/TfrmBRC.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimeEdit>

#include <algorithm>

#include "common/widgets/Clipboard.h"
#include "common/widgets/DrawnIcons.h"
#include "common/widgets/ErrorReport.h"
#include "common/widgets/Fonts.h"
#include "common/widgets/LockButton.h"
#include "common/widgets/RefusedEntry.h"
#include "common/widgets/TabChain.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/Theme.h"
#include "common/widgets/ValueLabel.h"
#include "common/widgets/WindowMenu.h"
#include "modules/brc/BrcOptionsMenu.h"
#include "modules/brc/core/AudioChoice.h"
#include "modules/brc/core/BitrateSettings.h"
#include "modules/brc/core/VideoBitrateText.h"

namespace {

// Builds four stacked bands of controls, passes what the user does in them to the bitrate model
// and displays the values the model reports back. A user's change runs through a slot into model_,
// which clamps and recalculates, then calls the Show methods. Those update the sliders and the
// time picker with signals blocked, so a displayed value is not taken for new input. The
// constructor makes the bands, InitModule adds the two entry fields and loads the settings, and
// CloseModule collects the settings and deletes the fields. The Show methods that touch these
// fields therefore test them for null first.
constexpr int kBandWidth = 451;
constexpr int kBandHeight = 50;
// In video slider units, of which the model counts 10000 to one Mbps, so a step is 0.01 Mbps. The
// slider and the field's up/down share it.
constexpr int kVideoStep = 100;
const char* const kBandColour = "294d30";
const char* const kLockedBandColour = "4d3535";

QWidget* NewBand(QWidget* parent, const char* name, int top, const char* captionName,
                 const QString& caption) {
  auto* band = new QWidget(parent);
  band->setObjectName(QString::fromLatin1(name));
  band->setGeometry(0, top, kBandWidth, kBandHeight);
  auto* label = new QLabel(caption, band);
  label->setObjectName(QString::fromLatin1(captionName));
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  label->move(5, 2);
  // Measured after the bold font is set, since bold text is wider and would be cut off at the
  // earlier size.
  label->adjustSize();
  return band;
}

void SetBandColour(QWidget* band, const char* hex) {
  band->setAutoFillBackground(true);
  QPalette pal = band->palette();
  pal.setColor(QPalette::Window, kv::HexColor(hex));
  band->setPalette(pal);
}

QLabel* NewLabel(QWidget* band, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, band);
  label->setObjectName(QString::fromLatin1(name));
  // The places of the captions and counts were laid out for a narrower face
  // than the one standing in for it here. Closer letters take the width a
  // semi-condensed face would: a stretched face is a face of its own, whose
  // loading costs a twentieth of the start-up.
  QFont font = kv::WindowFont();
  font.setLetterSpacing(QFont::PercentageSpacing, 88);
  label->setFont(font);
  label->move(x, y);
  label->adjustSize();
  return label;
}

// A count right-aligned in the width of five digits.
QLabel* NewCountLabel(QWidget* band, const char* name, const QString& accessibleName, int x) {
  QLabel* label = NewLabel(band, name, QString(), x, 6);
  label->setAccessibleName(accessibleName);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Set after NewLabel has fitted the label to its empty text. The fixed width keeps the right
  // edge in place as the number of digits changes.
  label->setFixedWidth(36);
  return label;
}

QComboBox* NewList(QWidget* band, const char* name, const QString& accessibleName,
                   const QStringList& items, QLabel* caption, int x, int width) {
  auto* list = new QComboBox(band);
  list->setObjectName(QString::fromLatin1(name));
  QPalette pal = list->palette();
  pal.setColor(QPalette::ButtonText, Qt::black);
  pal.setColor(QPalette::Text, Qt::black);
  list->setPalette(pal);
  list->addItems(items);
  list->setMaxVisibleItems(items.size());
  list->setGeometry(x, 26, width, 21);
  list->setAccessibleName(accessibleName);
  kv::LeaveContextMenuToWindow(list);
  // A screen reader announces a list by its current item; the caption says what it is.
  caption->setBuddy(list);
  return list;
}

TkvLockButton* NewLockButton(QWidget* band, const char* name, const QString& accessibleName,
                             const QString& hint) {
  auto* button = new TkvLockButton(QStringLiteral("?"), band);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(8, 20, 22, 22);
  QFont bold = button->font();
  bold.setBold(true);
  button->setFont(bold);
  button->setAccessibleName(accessibleName);
  button->setToolTip(hint);
  return button;
}

// Leaves the range at Qt's default of 0 to 99; the real limits arrive from the model through
// ShowTrack.
QSlider* NewSlider(QWidget* band, const char* name, const QString& accessibleName, int step,
                   int page) {
  auto* slider = new QSlider(Qt::Horizontal, band);
  slider->setObjectName(QString::fromLatin1(name));
  slider->setGeometry(30, 20, 193, 25);
  slider->setSingleStep(step);
  slider->setPageStep(page);
  slider->setTickPosition(QSlider::NoTicks);
  slider->setAccessibleName(accessibleName);
  return slider;
}

TdpNumSpinEdit* NewEntryField(QWidget* band, const char* name, const QString& accessibleName,
                              const QString& title) {
  auto* field = new TdpNumSpinEdit(band);
  field->setObjectName(QString::fromLatin1(name));
  field->setAccessibleName(accessibleName);
  field->setGeometry(230, 20, 60, 21);
  kv::UseFieldColours(field);
  field->Title()->setText(title);
  field->Title()->adjustSize();
  field->PlaceTitle();
  field->show();
  field->UD()->show();
  field->Title()->show();
  return field;
}

// A length as a screen reader should say it, "1 hour 30 minutes 5 seconds":
// the picker's own text gives its three sections as bare numbers.
QString LengthInWords(int seconds) {
  const auto part = [](int count, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
  };
  return part(seconds / 3600, TfrmBRC::tr("hour"), TfrmBRC::tr("hours")) + QLatin1Char(' ') +
         part(seconds / 60 % 60, TfrmBRC::tr("minute"), TfrmBRC::tr("minutes")) + QLatin1Char(' ') +
         part(seconds % 60, TfrmBRC::tr("second"), TfrmBRC::tr("seconds"));
}

}  // namespace

TfrmBRC::TfrmBRC(QWidget* parent) : TkvModulePanel(parent) {
  setObjectName("frmBRC");
  CreateAudioBand();
  CreateVideoBand();
  CreateLengthBand();
  CreateFileSizeBand();
}

void TfrmBRC::Relayout() {
  for (QWidget* band : {pnBRAudio_, pnBRVideo_, pnLength_, pnFileSize_})
    band->resize(std::max(kBandWidth, width()), kBandHeight);
}

void TfrmBRC::CreateAudioBand() {
  pnBRAudio_ = NewBand(this, "pnBRAudio", 0, "lbBRAudio", tr("Audio Bitrate"));
  QStringList streams{QStringLiteral("0 <MUTE>"), QStringLiteral("1 stream")};
  for (int n = 2; n <= kv::kMaxAudioStreams; ++n) streams << QStringLiteral("%1 streams").arg(n);
  cbAudioStreams_ = NewList(pnBRAudio_, "cbAudioStreams", tr("Audio streams"), streams,
                            NewLabel(pnBRAudio_, "lbAudioStreams", tr("Streams"), 37, 13), 37, 81);
  cbAudioFormat_ = NewList(pnBRAudio_, "cbAudioFormat", tr("Audio format"),
                           {QStringLiteral("MPEG"), QStringLiteral("PCM")},
                           NewLabel(pnBRAudio_, "lblAudioFormat", tr("Format"), 136, 13), 136, 81);
  QStringList rates;
  for (int kbps : kv::kMpegAudioRatesKbps) rates << QString::number(kbps);
  auto* lblAudioBitrate = NewLabel(pnBRAudio_, "lblAudioBitrate", tr("Kbps"), 230, 13);
  cbAudioBitrate_ =
      NewList(pnBRAudio_, "cbAudioBitrate", tr("Audio bitrate"), rates, lblAudioBitrate, 230, 76);

  meAudioBitratePCM_ = new QLineEdit(QString::number(kv::kPcmAudioRateKbps), pnBRAudio_);
  meAudioBitratePCM_->setObjectName("meAudioBitratePCM");
  meAudioBitratePCM_->setAccessibleName(tr("PCM audio bitrate"));
  meAudioBitratePCM_->setReadOnly(true);
  meAudioBitratePCM_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  meAudioBitratePCM_->setMaxLength(4);
  meAudioBitratePCM_->setFont(kv::WindowFont());
  meAudioBitratePCM_->setFocusPolicy(Qt::NoFocus);
  meAudioBitratePCM_->setGeometry(cbAudioBitrate_->geometry());
  kv::UseFieldColours(meAudioBitratePCM_);
  meAudioBitratePCM_->hide();

  connect(cbAudioStreams_, &QComboBox::currentIndexChanged, this, &TfrmBRC::ChooseAudioStreams);
  connect(cbAudioFormat_, &QComboBox::currentIndexChanged, this, &TfrmBRC::ChooseAudioFormat);
  connect(cbAudioBitrate_, &QComboBox::currentIndexChanged, this, &TfrmBRC::ChooseAudioRate);
}

void TfrmBRC::CreateVideoBand() {
  pnBRVideo_ = NewBand(this, "pnBRVideo", 50, "lbBRVideo", tr("Video Bitrate"));
  btnBitrate_ = NewLockButton(pnBRVideo_, "btnBitrate", tr("Lock video bitrate"),
                              tr("Lock: compute the video bitrate from the other two"));
  tbVideoBitrate_ =
      NewSlider(pnBRVideo_, "tbVideoBitrate", tr("Video bitrate slider"), kVideoStep, 5000);
  btnBitrateCopyResult_ = new QPushButton(pnBRVideo_);
  btnBitrateCopyResult_->setObjectName("btnBitrateCopyResult");
  btnBitrateCopyResult_->setGeometry(310, 20, 22, 22);
  btnBitrateCopyResult_->setIcon(kv::CopyIcon());
  btnBitrateCopyResult_->setToolTip(tr("Copy to Clipboard"));
  btnBitrateCopyResult_->setAccessibleName(tr("Copy video bitrate"));

  BindBand(btnBitrate_, kv::BitrateModel::Quantity::VideoBitrate, tbVideoBitrate_, model_.VideoBitrate());
  connect(btnBitrateCopyResult_, &QPushButton::clicked, this, &TfrmBRC::CopyVideoBitrate);
}

void TfrmBRC::CreateLengthBand() {
  pnLength_ = NewBand(this, "pnLength", 100, "lbLength", tr("Length"));
  lbSeconds_ = NewCountLabel(pnLength_, "lbSeconds", tr("Seconds"), 55);
  lbSecondsLabel_ = NewLabel(pnLength_, "lbSecondsLabel", QStringLiteral(" seconds."), 91, 6);
  lbFrames_ = NewCountLabel(pnLength_, "lbFrames", tr("Frames"), 141);
  NewLabel(pnLength_, "lbFramesLabel", QStringLiteral("frames."), 181, 6);
  btnLength_ = NewLockButton(pnLength_, "btnLength", tr("Lock length"),
                             tr("Lock: compute the length from the other two"));
  tbLength_ = NewSlider(pnLength_, "tbLength", tr("Length slider"), 1, 60);
  dtpLength_ = new QTimeEdit(pnLength_);
  dtpLength_->setObjectName("dtpLength");
  dtpLength_->setAccessibleName(tr("Length"));
  dtpLength_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  dtpLength_->setGeometry(230, 20, 76, 21);

  BindBand(btnLength_, kv::BitrateModel::Quantity::Length, tbLength_, model_.Length());
  connect(dtpLength_, &QTimeEdit::timeChanged, this, &TfrmBRC::TakePickedLength);
}

void TfrmBRC::CreateFileSizeBand() {
  pnFileSize_ = NewBand(this, "pnFileSize", 150, "lbFileSize", tr("File Size"));
  btnFileSize_ = NewLockButton(pnFileSize_, "btnFileSize", tr("Lock file size"),
                               tr("Lock: compute the file size from the other two"));
  tbFileSize_ = NewSlider(pnFileSize_, "tbFileSize", tr("File size slider"), 10, 100);
  BindBand(btnFileSize_, kv::BitrateModel::Quantity::FileSize, tbFileSize_, model_.FileSize());
}

void TfrmBRC::BindBand(TkvLockButton* lockButton, kv::BitrateModel::Quantity quantity, QSlider* slider,
                       kv::BoundedPosition& position) {
  connect(lockButton, &QPushButton::clicked, this, [this, quantity] {
    kv::ReportErrors([&] {
      model_.Lock(quantity);
      model_.Settle();
    });
  });
  connect(slider, &QSlider::valueChanged, this,
          [&position](int value) { kv::ReportErrors([&] { position.SetPosition(value); }); });
}

void TfrmBRC::CreateEntryFields() {
  nseVideoBitrate_ = NewEntryField(pnBRVideo_, "nseVideoBitrate", tr("Video bitrate"), tr("Mbps"));
  nseVideoBitrate_->SetAllowDecPoint(true);
  nseVideoBitrate_->setMaxLength(6);
  nseVideoBitrate_->PlaceUpDown();
  nseVideoBitrate_->UD()->SetMin(-10000);
  nseVideoBitrate_->UD()->SetMax(10000);
  nseVideoBitrate_->SetOnExit([this] { LeaveVideoBitrateField(); });
  connect(nseVideoBitrate_->UD(), &TdpUpDown::Clicked, this, &TfrmBRC::StepVideoBitrate);

  nseFileSize_ = NewEntryField(pnFileSize_, "nseFileSize", tr("File size"), tr("MB"));
  // Four digits, and room for the thousands separator the up/down writes
  // between them: a shorter limit would cut 4,096 down to 4,09.
  nseFileSize_->setMaxLength(4 + static_cast<int>(QLocale().groupSeparator().size()));
  TdpUpDown* ud = nseFileSize_->UD();
  ud->setGeometry(nseFileSize_->x() + nseFileSize_->width(), nseFileSize_->y(), ud->width(),
                  nseFileSize_->height());
  ud->SetMin(0);
  ud->SetMax(9999);
  nseFileSize_->SetOnExit([this] { TakeFileSizeField(); });
  connect(ud, &TdpUpDown::Clicked, this, &TfrmBRC::TakeFileSizeField);

  // Band by band, top to bottom, each from left to right.
  kv::SetTabChain({cbAudioStreams_, cbAudioFormat_, cbAudioBitrate_, btnBitrate_, tbVideoBitrate_,
                   nseVideoBitrate_, btnBitrateCopyResult_, btnLength_, tbLength_, dtpLength_,
                   btnFileSize_, tbFileSize_, nseFileSize_});
}

void TfrmBRC::InitModule(const kv::BitrateSettings& settings) {
  SetWinMinSize(kWinMinSize);
  for (QWidget* band : {pnBRVideo_, pnLength_, pnFileSize_}) SetBandColour(band, kBandColour);
  CreateEntryFields();
  ApplySettings(settings);
}

// The lists show the stored choices; the model takes the settings (and
// shows them through the observer) as the command-line calculator does.
void TfrmBRC::ApplySettings(const kv::BitrateSettings& settings) {
  {
    // Without the blockers the three selections would reach the model one by one, each triggering
    // a recalculation with a half-loaded set. The blockers end with this block, before the model
    // starts.
    const QSignalBlocker streams(cbAudioStreams_);
    const QSignalBlocker format(cbAudioFormat_);
    const QSignalBlocker rate(cbAudioBitrate_);
    // An index outside a list leaves it without a selection, never reading past its end.
    const auto select = [](QComboBox* list, int index) {
      list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    };
    select(cbAudioStreams_, settings.audioStreams);
    select(cbAudioFormat_, settings.audioFormat);
    select(cbAudioBitrate_, settings.audioBitrate);
  }
  kv::ReportErrors([&] { kv::StartBitrateModel(model_, settings); });
  // Runs after the model has started, since the marks are taken from the model's values and not
  // from the settings.
  ShowOptions();
}

kv::BitrateSettings TfrmBRC::CloseModule() {
  // The list indices are stored as they are, so a list without a selection gives -1.
  const kv::BitrateSettings settings =
      kv::BitrateSettingsOf(model_, cbAudioStreams_->currentIndex(),
                            cbAudioFormat_->currentIndex(), cbAudioBitrate_->currentIndex());
  delete nseVideoBitrate_;
  // The null pointer tells later model callbacks that the field is gone.
  nseVideoBitrate_ = nullptr;
  delete nseFileSize_;
  nseFileSize_ = nullptr;
  return settings;
}

QWidget* TfrmBRC::FocusControl() { return cbAudioStreams_; }

// ---- options -----------------------------------------------------------------

void TfrmBRC::SetPrefsVideoMax(int value) {
  kv::ReportErrors([&] {
    model_.SetPrefsVideoMax(value);
    model_.Settle();
  });
  ShowOptions();
}

void TfrmBRC::SetPrefsLengthMax(int seconds) {
  kv::ReportErrors([&] {
    model_.SetPrefsLengthMax(seconds);
    model_.Settle();
  });
  ShowOptions();
}

void TfrmBRC::SetPrefsFPS(int value) {
  kv::ReportErrors([&] {
    model_.SetPrefsFPS(value);
    model_.Settle();
  });
  ShowOptions();
}

void TfrmBRC::SetPrefsFileSize(int megabytes) {
  kv::ReportErrors([&] {
    model_.SetPrefsFileSize(megabytes);
    model_.Settle();
  });
  ShowOptions();
}

void TfrmBRC::ShowOptions() {
  if (pmiBRC_) CheckBrcOptions(pmiBRC_, *this);
}

// Changes the lock and its display without recalculating. A click on a lock button goes through
// btnLockClick, which does both.
void TfrmBRC::SetPrefsCalcLock(int lock) { model_.SetPrefsCalcLock(lock); }

QAction* TfrmBRC::MakeMenuEntry(QWidget* menu) { return CreateBrcOptionsMenu(menu)->menuAction(); }

void TfrmBRC::UseMenuEntry(QAction* entry) {
  pmiBRC_ = entry->menu();
  AddBrcOptions(pmiBRC_, this);
}

// ---- what the model shows ----------------------------------------------------

QSlider* TfrmBRC::Slider(kv::Track track) const {
  // A further track needs its own case, because ShowTrack uses the returned slider without a null
  // test.
  switch (track) {
    case kv::Track::Video: return tbVideoBitrate_;
    case kv::Track::Length: return tbLength_;
    case kv::Track::FileSize: return tbFileSize_;
  }
  return nullptr;
}

void TfrmBRC::ShowTrack(kv::Track track, int min, int max, int position) {
  // The size field's up/down takes the new maximum before the size it
  // bounds is shown in the field.
  if (track == kv::Track::FileSize && nseFileSize_) nseFileSize_->UD()->SetMax(max);
  // The field works in Mbps, so the limits are converted from slider units: 15000 becomes 1.5.
  if (track == kv::Track::Video && nseVideoBitrate_)
    nseVideoBitrate_->SetValueRange(kv::VideoMbps(min), kv::VideoMbps(max));
  QSlider* slider = Slider(track);
  // Both calls below can change the slider's value, and setRange may pass through a clamped old
  // value. Unblocked, that value would go back to the model as if the user had dragged the slider
  // there.
  const QSignalBlocker quiet(slider);
  slider->setRange(min, max);
  slider->setValue(position);
}

void TfrmBRC::ShowVideoBitrateText(const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (nseVideoBitrate_) nseVideoBitrate_->setText(shown);
  // The slider reports only its bare position; a reader hears the field's text.
  kv::DescribeValue(tbVideoBitrate_, tr("%1 Mbps").arg(shown));
}

void TfrmBRC::ShowLength(const kv::LengthDisplay& length) {
  {
    const QSignalBlocker quiet(dtpLength_);
    dtpLength_->setTime(QTime(0, 0).addSecs(length.timeOfDaySeconds));
  }
  kv::DescribeValue(dtpLength_, LengthInWords(length.timeOfDaySeconds));
  kv::ShowValue(lbSeconds_, QString::fromStdString(length.seconds));
  lbSecondsLabel_->setText(QString::fromStdString(length.secondsWord));
  lbSecondsLabel_->adjustSize();
  kv::ShowValue(lbFrames_, QString::fromStdString(length.frames));
}

void TfrmBRC::ShowFileSize(int megabytes) {
  // The number goes in through the up/down, so its next click starts from the size now shown.
  if (nseFileSize_) nseFileSize_->UD()->SetPosition(megabytes);
}

void TfrmBRC::ShowCalcLock(int lock) {
  using Model = kv::BitrateModel;
  const struct {
    int lock;
    TkvLockButton* button;
    QWidget* band;
  } bands[] = {{Model::kLockVideo, btnBitrate_, pnBRVideo_},
               {Model::kLockLength, btnLength_, pnLength_},
               {Model::kLockFileSize, btnFileSize_, pnFileSize_}};
  for (const auto& b : bands) {
    b.button->setText(b.lock == lock ? QStringLiteral("=") : QStringLiteral("?"));
    b.button->SetLocked(b.lock == lock);
    SetBandColour(b.band, b.lock == lock ? kLockedBandColour : kBandColour);
  }
  tbVideoBitrate_->setEnabled(lock != Model::kLockVideo);
  tbLength_->setEnabled(lock != Model::kLockLength);
  dtpLength_->setEnabled(lock != Model::kLockLength);
  tbFileSize_->setEnabled(lock != Model::kLockFileSize);
  if (nseVideoBitrate_) nseVideoBitrate_->SetEditable(lock != Model::kLockVideo);
  if (nseFileSize_) nseFileSize_->SetEditable(lock != Model::kLockFileSize);
}

void TfrmBRC::ShowAudioAvailable(bool available) {
  // The stream list is not included: with 0 streams it is the control that brings audio back.
  for (QWidget* w : {static_cast<QWidget*>(cbAudioFormat_), static_cast<QWidget*>(cbAudioBitrate_),
                     static_cast<QWidget*>(meAudioBitratePCM_)})
    w->setEnabled(available);
}

// The fixed PCM rate takes the rate list's place; the hidden one is out of
// the tab order too.
void TfrmBRC::ShowAudioFormat(kv::AudioFormat format) {
  // Having no format counts as not PCM, so the rate list stays visible when the format list has no
  // selection.
  const bool pcm = format == kv::AudioFormat::PCM;
  meAudioBitratePCM_->setVisible(pcm);
  cbAudioBitrate_->setVisible(!pcm);
}

// ---- what the user does ------------------------------------------------------

void TfrmBRC::ChooseAudioStreams() {
  kv::ReportErrors([this] { model_.SetAudioStreams(cbAudioStreams_->currentIndex()); });
}

void TfrmBRC::ChooseAudioFormat() {
  kv::ReportErrors([this] { model_.SetAudioFormat(kv::AudioFormatAt(cbAudioFormat_->currentIndex())); });
}

void TfrmBRC::ChooseAudioRate() {
  kv::ReportErrors([this] { model_.SetAudioMpegRate(kv::MpegAudioRateAt(cbAudioBitrate_->currentIndex())); });
}

void TfrmBRC::TakePickedLength() {
  kv::ReportErrors([this] { model_.LengthFromTimeOfDay(dtpLength_->time().msecsSinceStartOfDay()); });
}

void TfrmBRC::LeaveVideoBitrateField() {
  using Entry = kv::BitrateModel::VideoTextEntry;
  kv::ReportErrors([this] {
    const Entry entry = model_.EnterVideoBitrateText(nseVideoBitrate_->text().toLatin1().toStdString());
    if (entry == Entry::Accepted) {
      kv::MarkRefusedEntry(nseVideoBitrate_, false);
      return;
    }
    nseVideoBitrate_->clear();
    kv::MarkRefusedEntry(nseVideoBitrate_, true);
    // A read-only field cannot be corrected: holding the focus there would trap it.
    if (entry == Entry::WrongShape && !nseVideoBitrate_->isReadOnly()) nseVideoBitrate_->setFocus();
  });
}

void TfrmBRC::StepVideoBitrate(bool up) {
  kv::ReportErrors([&] {
    const int position = model_.VideoBitrate().Position();
    model_.VideoBitrate().SetPosition(up ? position + kVideoStep : position - kVideoStep);
  });
}

void TfrmBRC::TakeFileSizeField() {
  kv::ReportErrors([this] { model_.FileSizeFromNumber(nseFileSize_->UD()->Position()); });
}

void TfrmBRC::CopyVideoBitrate() {
  nseVideoBitrate_->selectAll();
  kv::ReportErrors([this] { kv::PutTextOnClipboard(nseVideoBitrate_->text()); });
}
