// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/TfrmPQR.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <cstdint>

#include "common/widgets/Accessibility.h"
#include "common/widgets/ClickLabel.h"
#include "common/widgets/ErrorReport.h"
#include "common/widgets/FileDateText.h"
#include "common/widgets/FileNames.h"
#include "common/widgets/KeyboardReadable.h"
#include "common/widgets/OpenDialog.h"
#include "common/widgets/PlainText.h"
#include "common/widgets/RegionalSettings.h"
#include "common/widgets/Theme.h"
#include "common/widgets/ValueLabel.h"
#include "modules/pqr/Caption.h"
#include "modules/pqr/ExifSummary.h"
#include "modules/pqr/ExifView.h"
#include "modules/pqr/LatestJob.h"
#include "modules/pqr/MetadataLoader.h"
#include "modules/pqr/PictureDecoder.h"
#include "modules/pqr/core/PictureSizeText.h"
#include "modules/pqr/core/PictureTypes.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/ResolutionView.h"
#include "modules/pqr/TfrmPicView.h"

namespace {

constexpr int kMargin = 4;
constexpr int kFilePanelHeight = 112;
constexpr int kCaptionHeight = 16;
constexpr int kFileListWidth = 262;
constexpr int kThumbWidth = 120;
constexpr int kThumbHeight = 90;
constexpr int kInfoLeft = kThumbWidth + 6;

constexpr int kThumbnailPixelsMax = 4'000'000;

// What the header read may take on this thread. A real picture's frame lies
// within a few dozen segments; one beyond this is read in the background.
constexpr std::uint64_t kHeaderReadBudget = 64 * 1024;

// The file dialog's filter of the types the panel takes: "Pictures (*.jpg *.jpe ...)".
QString PictureFileFilter(bool allTypes) {
  QStringList patterns;
  for (const kv::PictureTypeTraits& type : kv::PictureTypes()) {
    if (!allTypes && !type.classic) continue;
    for (const std::string_view extension : type.extensions)
      patterns << "*" + QString::fromLatin1(extension.data(), static_cast<qsizetype>(extension.size())).toLower();
  }
  return QStringLiteral("Pictures (%1)").arg(patterns.join(u' '));
}

}  // namespace

// What the background read of a file's embedded data brings, ready to show.
struct TfrmPQR::FoundMetadata {
  kv::PictureMetadata found;
  // The embedded thumbnail decoded for the thumbnail view; none without one.
  std::optional<QImage> thumbnail;
  TkvExifView::PageRows pages;
  // Why the reader could not run (it could not be loaded).
  QString problem;
};

TfrmPQR::TfrmPQR(QWidget* parent) : TkvModulePanel(parent) {
  setObjectName("frmPQR");
  pnFile_ = new QWidget(this);
  pnFile_->setObjectName("pnFile");
  // The captions and the detail labels take the window's font colour.
  QPalette pal = pnFile_->palette();
  pal.setColor(QPalette::WindowText, kv::AccentColor());
  pnFile_->setPalette(pal);
  BuildFileList();
  BuildFileInfo();

  pnEXIF_ = new TkvExifView(this);
  pnCAR_ = new TkvResolutionView(this);
  pnCAR_->hide();

  decode_ = &kv::DecodePicture;
  headerJob_ = std::make_unique<TkvLatestJob<kv::PictureHeader>>([this](kv::PictureHeader& header) {
    ShowHeader(header);
    EmitIfShown();
  });
  pictureJob_ = std::make_unique<TkvLatestJob<kv::DecodedPicture>>(
      [this](kv::DecodedPicture& decoded) { PictureArrived(decoded); });
  previewJob_ = std::make_unique<TkvLatestJob<kv::DecodedPicture>>(
      [this](kv::DecodedPicture& decoded) { PreviewPictureArrived(decoded); });
  metadataJob_ = std::make_unique<TkvLatestJob<FoundMetadata>>([this](FoundMetadata& read) { MetadataArrived(read); });
  connect(pnEXIF_, &TkvExifView::pagesFilled, this, &TfrmPQR::EmitIfShown);
}

TfrmPQR::~TfrmPQR() = default;

void TfrmPQR::BuildFileList() {
  pnFileList_ = new QWidget(pnFile_);
  pnFileList_->setObjectName("pnFileList");
  lbFileListCaption_ = kv::MakeCaption(pnFileList_, "lbFileListCaption", QStringLiteral("Drop JPEG file here"));
  lbFileListCaption_->setGeometry(0, 0, kFileListWidth, kCaptionHeight);
  lbFileList_ = new QListWidget(pnFileList_);
  lbFileList_->setObjectName("lbFileList");
  lbFileList_->setAccessibleName(tr("Picture files"));
  kv::UseFieldColours(lbFileList_);
  lbFileList_->setGeometry(0, kCaptionHeight + 2, kFileListWidth, kFilePanelHeight - kCaptionHeight - 4);
  connect(lbFileList_, &QListWidget::currentRowChanged, this, &TfrmPQR::lbFileListSelect);

  pmFileList_ = new QMenu(this);
  pmFileList_->setObjectName("pmFileList");
  pmFileList_->addAction(tr("Clear list"), this, &TfrmPQR::ClearFileList)->setObjectName("miClearList");
  pmFileList_->addAction(tr("Load image(s)"), this, &TfrmPQR::LoadImages)->setObjectName("miLoadImages");
  lbFileList_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lbFileList_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pmFileList_->popup(lbFileList_->viewport()->mapToGlobal(at)); });
}

void TfrmPQR::BuildFileInfo() {
  pnFileInfo_ = new QWidget(pnFile_);
  pnFileInfo_->setObjectName("pnFileInfo");
  lbFileInfoCaption_ = kv::MakeCaption(pnFileInfo_, "lbFileInfoCaption");
  kv::CaptionValueLabel(lbFileInfoCaption_, tr("Picture name"));
  lbFileInfoCaption_->setGeometry(0, 0, 260, kCaptionHeight);

  imThumb_ = new TkvPictureView(pnFileInfo_);
  imThumb_->setObjectName("imThumb");
  kv::SetAccessibleRole(imThumb_, QAccessible::Graphic);
  imThumb_->setAccessibleName(tr("Thumbnail"));
  // Enter opens the preview, as a double click does.
  imThumb_->setFocusPolicy(Qt::StrongFocus);
  imThumb_->setGeometry(0, kCaptionHeight + 2, kThumbWidth, kThumbHeight);
  connect(imThumb_, &TkvPictureView::doubleClicked, this, &TfrmPQR::imThumbDblClick);
  // Holds the whole picture of the file shown, for the preview; never shown itself.
  imFileInfo_ = new TkvPictureView(pnFileInfo_);
  imFileInfo_->setObjectName("imFileInfo");
  imFileInfo_->hide();

  auto detail = [this](const char* name, const QString& accessibleName, int top) {
    auto* label = kv::Plain(new QLabel(pnFileInfo_));
    label->setObjectName(QString::fromLatin1(name));
    kv::CaptionValueLabel(label, accessibleName);
    kv::MakeKeyboardReadable(label);
    label->setGeometry(kInfoLeft, top, 134, 15);
    return label;
  };
  lbFileDate_ = detail("lbFileDate", tr("File date"), kCaptionHeight + 2);
  lbDim_ = detail("lbDim", tr("Dimensions"), kCaptionHeight + 18);
  lbFilesize_ = detail("lbFilesize", tr("File size"), kCaptionHeight + 34);

  cxForcePreview_ = new QCheckBox(pnFileInfo_);
  cxForcePreview_->setObjectName("cxForcePreview");
  cxForcePreview_->setAccessibleName(tr("Force Thumbnail"));
  cxForcePreview_->setGeometry(kInfoLeft, kCaptionHeight + 52, 17, 17);
  lbForcePreView_ = new TkvClickLabel(tr("Force Thumbnail"), pnFileInfo_);
  lbForcePreView_->setObjectName("lbForcePreView");
  lbForcePreView_->move(cxForcePreview_->x() + 20, cxForcePreview_->y());
  lbForcePreView_->adjustSize();
  lbForcePreView_->setBuddy(cxForcePreview_);
  connect(cxForcePreview_, &QCheckBox::clicked, this, &TfrmPQR::SetPrefsForcePreView);
  connect(lbForcePreView_, &TkvClickLabel::clicked, this,
          [this] { SetPrefsForcePreView(!prefsForcePreView_); });

  btMode_ = new QPushButton(pnFileInfo_);
  btMode_->setObjectName("btMode");
  btMode_->setAccessibleName(tr("Switch view"));
  btMode_->setGeometry(kInfoLeft, kCaptionHeight + 72, 64, 22);
  connect(btMode_, &QPushButton::clicked, this, &TfrmPQR::btModeClick);
}

void TfrmPQR::InitModule(const kv::PictureSettings& settings) {
  SetWinMinSize(kWinMinSize);
  Relayout();
  pnCAR_->CreateFields();
  ClearFileDisplay();
  ApplySettings(settings);
}

kv::PictureSettings TfrmPQR::CloseModule() {
  const kv::PictureSettings settings{prefsForcePreView_, prefsEXIF_, PrefsUnitDoc(),
                                     PrefsUnitPPI(), PrefsCalcLock(), prefsAllTypes_};
  pnCAR_->ReleaseFields();
  return settings;
}

void TfrmPQR::ApplySettings(const kv::PictureSettings& settings) {
  SetPrefsForcePreView(settings.forcePreview);
  SetPrefsEXIF(settings.exif);
  SetPrefsUnitDoc(settings.unitDoc);
  SetPrefsUnitPPI(settings.unitPPI);
  SetPrefsCalcLock(settings.calcLock);
  SetPrefsAllTypes(settings.allTypes);
}

void TfrmPQR::Relayout() {
  const int innerWidth = std::max(0, width() - 2 * kMargin);
  pnFile_->setGeometry(kMargin, 0, innerWidth, kFilePanelHeight);
  pnFileList_->setGeometry(0, 0, kFileListWidth, kFilePanelHeight);
  pnFileInfo_->setGeometry(kFileListWidth + 6, 0, std::max(0, innerWidth - kFileListWidth - 6),
                           kFilePanelHeight);
  const QRect below(kMargin, kFilePanelHeight, innerWidth, std::max(0, height() - kFilePanelHeight));
  pnEXIF_->setGeometry(below);
  pnCAR_->setGeometry(below);
}

void TfrmPQR::ClearFileDisplay() {
  // What is still on its way belongs to the file before.
  headerJob_->Cancel();
  pictureJob_->Cancel();
  previewJob_->Cancel();
  metadataJob_->Cancel();
  embeddedThumbnail_.reset();
  pnEXIF_->Summary()->Clear();
  pnEXIF_->ClearPages();
  imThumb_->SetPicture({});
  // A file that then fails shows no picture, neither here nor through Force
  // Thumbnail or the preview: the one held belongs to the file before.
  imFileInfo_->SetPicture({});
  heldBound_ = {};
  kv::ShowCaptionedValue(lbFileDate_, {});
  ClearDimensions();
}

void TfrmPQR::ClearDimensions() {
  for (QLabel* label : {lbDim_, lbFilesize_}) kv::ShowCaptionedValue(label, {});
  pnCAR_->Model().ClearPicture();
  imWidth_ = 1;
  imHeight_ = 1;
}

// --- the file list ----------------------------------------------------------

bool TfrmPQR::IsAcceptedPicture(const QString& fileName) const {
  const auto type = kv::PictureTypeOf(kv::FileNameBytes(fileName).toStdString());
  return type && (prefsAllTypes_ || kv::TraitsOf(*type).classic);
}

QWidget* TfrmPQR::FocusControl() { return lbFileList_; }

QAction* TfrmPQR::MakeMenuEntry(QWidget* menu) {
  auto* entry = new QAction(QStringLiteral("All picture types"), menu);
  entry->setObjectName("pmiPQRAllTypes");
  entry->setCheckable(true);
  return entry;
}

void TfrmPQR::UseMenuEntry(QAction* entry) {
  pmiPQRAllTypes_ = entry;
  connect(entry, &QAction::triggered, this, &TfrmPQR::SetPrefsAllTypes);
}

void TfrmPQR::SetPrefsAllTypes(bool all) {
  prefsAllTypes_ = all;
  if (pmiPQRAllTypes_) pmiPQRAllTypes_->setChecked(all);
}

void TfrmPQR::FilesDropped(const QStringList& files) {
  QStringList sorted = files;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  const int firstNew = lbFileList_->count();
  QString first;
  for (const QString& name : sorted) {
    if (!IsAcceptedPicture(name)) continue;
    lbFileList_->addItem(kv::ShownFileName(QFileInfo(name).fileName()));
    filePaths_ << name;
    if (first.isEmpty()) first = name;
  }
  if (first.isEmpty()) return;
  activeFile_ = first;
  ShowActiveFile();
  const QSignalBlocker quiet(lbFileList_);  // the entry is shown already
  lbFileList_->setCurrentRow(firstNew);
}

void TfrmPQR::lbFileListSelect(int row) {
  if (row < 0 || row >= filePaths_.size()) return;
  activeFile_ = filePaths_[row];
  if (kv::FileExists(activeFile_)) ShowActiveFile();
}

void TfrmPQR::ClearFileList() {
  const QSignalBlocker quiet(lbFileList_);
  lbFileList_->clear();
  filePaths_.clear();
}

void TfrmPQR::LoadImages() {
  FilesDropped(kv::AskOpenFileNames(this, {tr("Load image(s)"), {PictureFileFilter(prefsAllTypes_)}}));
}

// --- the file shown ---------------------------------------------------------

void TfrmPQR::ShowActiveFile() {
  ClearFileDisplay();
  QFile file;  // closed on every way out
  if (const QString problem = kv::OpenRegularFile(activeFile_, file); !problem.isEmpty()) {
    kv::ReportError(problem);
    return;
  }
  fileSizeText_ = QString::fromStdString(kv::KilobyteText(file.size()));
  kv::ShowCaptionedValue(lbFileInfoCaption_, kv::ShownFileName(QFileInfo(activeFile_).fileName()));
  kv::ShowCaptionedValue(lbFileDate_, kv::FileDateText(file.fileTime(QFileDevice::FileModificationTime), QLocale()));
  ReadMetadata(activeFile_);

  // The picture is decoded in the background for the thumbnail view, where
  // Force Thumbnail shows it, and only for the screen once the preview
  // opens; a file it cannot show gets its message from here.
  const QSize bound = pictureBound_ = ThumbnailBound();
  pictureFile_ = activeFile_;
  pictureJob_->Start([decode = decode_, fileName = activeFile_, bound] { return decode(fileName, bound); });
  // A header past thousands of segments is read in the background, and its
  // size shows as soon as it is known, long before such a picture is decoded.
  if (const kv::PictureHeader header = kv::ReadPictureHeader(activeFile_, kHeaderReadBudget); header.beyondBudget)
    headerJob_->Start([fileName = activeFile_] { return kv::ReadPictureHeader(fileName); });
  else
    ShowHeader(header);
}

void TfrmPQR::ShowHeader(const kv::PictureHeader& header) {
  // A header that rules the picture out shows no size; the decode says why.
  // A raw file's header has no size to give; its metadata states it.
  if (header.problem.isEmpty() && header.size.isValid() && lbDim_->text().isEmpty())
    ShowDimensions(header.size, fileSizeText_);
}

void TfrmPQR::ShowDimensions(QSize size, const QString& sizeText) {
  imWidth_ = size.width();
  imHeight_ = size.height();
  kv::ShowCaptionedValue(lbDim_, QString::fromStdString(kv::DimensionText(imWidth_, imHeight_)));
  kv::ResolutionModel& model = pnCAR_->Model();
  model.DetectAspectRatio(imWidth_, imHeight_);
  model.SetPixW(imWidth_);
  model.SetPixH(imHeight_);
  kv::ShowCaptionedValue(
      lbFilesize_,
      QString::fromStdString(kv::MegapixelText(imWidth_, imHeight_, kv::RegionalSeparators())) + " / " + sizeText);
  model.SetPicturePixels(imWidth_, imHeight_);
}

bool TfrmPQR::ShowPending() const {
  return headerJob_->Busy() || pictureJob_->Busy() || previewJob_->Busy() || metadataJob_->Busy() || pnEXIF_->Filling();
}

QSize TfrmPQR::ThumbnailBound() const { return imThumb_->size() * imThumb_->devicePixelRatioF(); }

QSize TfrmPQR::ScreenBound() const {
  QScreen* screen = window()->screen() ? window()->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->size() * screen->devicePixelRatio() : QSize(1920, 1080);
}

void TfrmPQR::EmitIfShown() {
  if (!ShowPending()) emit fileShown();
}

void TfrmPQR::PictureArrived(kv::DecodedPicture& decoded) {
  if (decoded.problem.isEmpty()) {
    // One the preview brought for the screen first stays held.
    if (imFileInfo_->Picture().isNull()) {
      imFileInfo_->SetPicture(decoded.picture);
      heldBound_ = pictureBound_;
      // A preview opened before the picture was decoded shows it until its own arrives.
      if (preview_ && preview_->isVisible()) preview_->ShowPicture(decoded.picture);
    }
    if (prefsForcePreView_) imThumb_->SetPicture(decoded.picture);
    // The decoder reads past what the header reader takes (stray bytes
    // between segments).
    if (lbDim_->text().isEmpty() && decoded.fullSize.isValid()) ShowDimensions(decoded.fullSize, fileSizeText_);
    if (!decoded.warning.isEmpty()) kv::ReportError(decoded.warning);
  } else {
    // A picture that cannot be shown has no pixel size to work with, but for
    // the containers that state the size in their metadata (HEIF's boxes, a
    // raw file's tags) beside a picture or preview that may be cut away.
    // A size still on its way would show beside the message.
    headerJob_->Cancel();
    // Force Thumbnail has no whole picture to show: the embedded one stands in.
    if (prefsForcePreView_ && embeddedThumbnail_) imThumb_->SetPicture(*embeddedThumbnail_);
    const auto type = kv::PictureTypeOfFile(activeFile_);
    if (!type || !kv::TraitsOf(*type).sizeOutlivesPicture)
      ClearDimensions();
    else if (lbDim_->text().isEmpty() && decoded.fullSize.isValid())
      ShowDimensions(decoded.fullSize, fileSizeText_);
    kv::ReportError(decoded.problem);
  }
  EmitIfShown();
}

void TfrmPQR::PreviewPictureArrived(kv::DecodedPicture& decoded) {
  // Only a file whose picture shows, or is still on its way, is shown in the
  // preview; one refused has had its message.
  const bool pictureShown = !imFileInfo_->Picture().isNull();
  if (!pictureShown && !pictureJob_->Busy()) {
    EmitIfShown();
    return;
  }
  if (decoded.problem.isEmpty() && !decoded.picture.isNull()) {
    imFileInfo_->SetPicture(decoded.picture);
    heldBound_ = previewBound_;
    if (preview_ && preview_->isVisible()) preview_->ShowPicture(decoded.picture);
  } else if (!decoded.problem.isEmpty() && pictureShown) {
    // The picture decoded for the thumbnail stays in the preview; the
    // message tells why it is no larger. A warning was told with it.
    kv::ReportError(decoded.problem);
  }
  EmitIfShown();
}

void TfrmPQR::ReadMetadata(const QString& fileName) {
  const QSize thumbnailBound = imThumb_->size();
  const kv::Separators sep = kv::RegionalSeparators();
  metadataJob_->Start([fileName, thumbnailBound, sep] {
    FoundMetadata read;
    try {
      read.found = kv::ReadPictureMetadataOf(kv::FileNameBytes(fileName).toStdString());
    } catch (const std::exception& e) {
      read.problem = QString::fromUtf8(e.what());
      return read;
    }
    const kv::PictureMetadata& found = read.found;
    kv::LimitPageLines(read.found.xmp, kv::kMaxPageLines, sep);
    read.pages[TkvExifView::Xmp] = TkvExifView::RowsOf(found.xmp);
    if (!found.hasExif) return read;  // nothing of the five pages is shown
    if (!found.thumbnail.empty()) {
      const QByteArray jpeg(reinterpret_cast<const char*>(found.thumbnailPicture.data()),
                            static_cast<qsizetype>(found.thumbnailPicture.size()));
      read.thumbnail = kv::DecodeJpegBytes(jpeg, thumbnailBound, kThumbnailPixelsMax).picture;
    }
    for (auto* page :
         {&read.found.exif, &read.found.iptc, &read.found.maker, &read.found.thumbnail, &read.found.comment})
      kv::LimitPageLines(*page, kv::kMaxPageLines, sep);
    read.pages[TkvExifView::Exif] = TkvExifView::RowsOf(found.exif);
    read.pages[TkvExifView::Maker] = TkvExifView::RowsOf(found.maker);
    read.pages[TkvExifView::Iptc] = TkvExifView::RowsOf(found.iptc);
    read.pages[TkvExifView::Thumbnail] = TkvExifView::RowsOf(found.thumbnail);
    read.pages[TkvExifView::Comment] = TkvExifView::RowsOf(found.comment);
    return read;
  });
}

void TfrmPQR::MetadataArrived(FoundMetadata& read) {
  // A raw file's size is the one its metadata states; its header has none to give.
  const kv::PictureMetadata& found = read.found;
  const auto type = kv::PictureTypeOfFile(activeFile_);
  if (lbDim_->text().isEmpty() && found.statedWidth > 0 && type && kv::TraitsOf(*type).sizeInMetadata)
    ShowDimensions(QSize(found.statedWidth, found.statedHeight), fileSizeText_);
  if (!read.problem.isEmpty()) {
    // The file's size and picture still show.
    kv::ReportError(read.problem);
  } else if (read.found.hasExif) {
    if (read.thumbnail) {
      embeddedThumbnail_ = std::move(read.thumbnail);
      // A whole picture that arrived first for Force Thumbnail stays; one
      // that could not be shown leaves the place to the embedded picture.
      const bool wholeRefused = !pictureJob_->Busy() && imFileInfo_->Picture().isNull();
      if (!prefsForcePreView_ || wholeRefused) imThumb_->SetPicture(*embeddedThumbnail_);
    }
    ShowExifSummary(read.found);
    pnEXIF_->Grid(TkvExifView::Exif)->setColumnWidth(1, 200);
    pnEXIF_->FillPages(std::move(read.pages));  // pagesFilled follows
    return;
  } else if (!read.pages[TkvExifView::Xmp].isEmpty()) {
    pnEXIF_->FillPages(std::move(read.pages));
    return;
  }
  EmitIfShown();
}

void TfrmPQR::ShowExifSummary(const kv::PictureMetadata& found) { pnEXIF_->Summary()->SetValues(found.summary); }

// --- published properties -------------------------------------------------

void TfrmPQR::SetPrefsForcePreView(bool force) {
  prefsForcePreView_ = force;
  cxForcePreview_->setChecked(force);
  if (force) {
    // The whole picture of the active file is the one the background decode brings; one
    // still on its way lands in the thumbnail view when it arrives.
    if (!activeFile_.isEmpty() && !pictureJob_->Busy() && !imFileInfo_->Picture().isNull())
      imThumb_->SetPicture(imFileInfo_->Picture());
  } else if (embeddedThumbnail_) {
    imThumb_->SetPicture(*embeddedThumbnail_);
  }
}

void TfrmPQR::SetPrefsEXIF(bool exif) {
  prefsEXIF_ = exif;
  pnEXIF_->setVisible(exif);
  pnCAR_->setVisible(!exif);
  // The button names the view it leads to.
  btMode_->setText(exif ? QStringLiteral("C.A.R.") : QStringLiteral("EXIF"));
}

bool TfrmPQR::PrefsUnitPPI() const { return pnCAR_->Model().PrefsUnitPPI(); }
void TfrmPQR::SetPrefsUnitPPI(bool perInch) { pnCAR_->Model().SetUnitPPI(perInch); }
bool TfrmPQR::PrefsUnitDoc() const { return pnCAR_->Model().PrefsUnitDoc(); }
void TfrmPQR::SetPrefsUnitDoc(bool inches) { pnCAR_->SetUnitDoc(inches); }
int TfrmPQR::PrefsCalcLock() const { return pnCAR_->Model().PrefsCalcLock(); }
void TfrmPQR::SetPrefsCalcLock(int group) { pnCAR_->Model().SetPrefsCalcLock(group); }
double TfrmPQR::CalcAR() const { return pnCAR_->Model().CalcAR(); }
int TfrmPQR::CalcPWO() const { return pnCAR_->Model().CalcPWO(); }
int TfrmPQR::CalcPHO() const { return pnCAR_->Model().CalcPHO(); }
int TfrmPQR::CalcPW() const { return pnCAR_->Model().CalcPW(); }
int TfrmPQR::CalcPH() const { return pnCAR_->Model().CalcPH(); }

// --- events ---------------------------------------------------------------

void TfrmPQR::btModeClick() { SetPrefsEXIF(!prefsEXIF_); }

void TfrmPQR::imThumbDblClick() {
  if (!preview_) return;
  preview_->Open(imFileInfo_->Picture(), window()->screen());
  // The picture held was decoded for the thumbnail view: the preview's is
  // decoded for its screen while it shows, once for each file.
  const QSize bound = ScreenBound();
  const auto covers = [&bound](QSize held) { return held.width() >= bound.width() && held.height() >= bound.height(); };
  const bool pictureComing = pictureJob_->Busy() || !imFileInfo_->Picture().isNull();
  const bool asked = covers(heldBound_) || (previewJob_->Busy() && covers(previewBound_));
  if (pictureFile_.isEmpty() || !pictureComing || asked) return;
  previewBound_ = bound;
  previewJob_->Start([decode = decode_, fileName = pictureFile_, bound] { return decode(fileName, bound); });
}
