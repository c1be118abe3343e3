#include "modules/pqr/TfrmPQR.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/core/IniFile.h"
#include "common/widgets/ClickLabel.h"
#include "common/widgets/Theme.h"
#include "modules/pqr/Caption.h"
#include "modules/pqr/ExifView.h"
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

const char* const kSection = "PQR";

}  // namespace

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
}

void TfrmPQR::BuildFileList() {
  pnFileList_ = new QWidget(pnFile_);
  pnFileList_->setObjectName("pnFileList");
  lbFileListCaption_ = kv::MakeCaption(pnFileList_, "lbFileListCaption", QStringLiteral("Drop JPEG file here"));
  lbFileListCaption_->setGeometry(0, 0, kFileListWidth, kCaptionHeight);
  lbFileList_ = new QListWidget(pnFileList_);
  lbFileList_->setObjectName("lbFileList");
  lbFileList_->setAccessibleName(tr("Picture files"));
  QPalette listPal = lbFileList_->palette();
  listPal.setColor(QPalette::Base, Qt::white);
  listPal.setColor(QPalette::Text, Qt::black);
  lbFileList_->setPalette(listPal);
  lbFileList_->setGeometry(0, kCaptionHeight + 2, kFileListWidth, kFilePanelHeight - kCaptionHeight - 4);
}

void TfrmPQR::BuildFileInfo() {
  pnFileInfo_ = new QWidget(pnFile_);
  pnFileInfo_->setObjectName("pnFileInfo");
  lbFileInfoCaption_ = kv::MakeCaption(pnFileInfo_, "lbFileInfoCaption");
  lbFileInfoCaption_->setAccessibleName(tr("Picture name"));
  lbFileInfoCaption_->setGeometry(0, 0, 260, kCaptionHeight);

  imThumb_ = new TkvPictureView(pnFileInfo_);
  imThumb_->setObjectName("imThumb");
  imThumb_->setAccessibleName(tr("Thumbnail"));
  imThumb_->setGeometry(0, kCaptionHeight + 2, kThumbWidth, kThumbHeight);
  connect(imThumb_, &TkvPictureView::doubleClicked, this, &TfrmPQR::imThumbDblClick);
  // Holds the whole picture of the file shown, for the preview; never shown itself.
  imFileInfo_ = new TkvPictureView(pnFileInfo_);
  imFileInfo_->setObjectName("imFileInfo");
  imFileInfo_->hide();

  auto detail = [this](const char* name, const QString& accessibleName, int top) {
    auto* label = new QLabel(pnFileInfo_);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(accessibleName);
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
  connect(cxForcePreview_, &QCheckBox::clicked, this, &TfrmPQR::SetPrefsForcePreView);
  connect(lbForcePreView_, &TkvClickLabel::clicked, this,
          [this] { SetPrefsForcePreView(!prefsForcePreView_); });

  btMode_ = new QPushButton(pnFileInfo_);
  btMode_->setObjectName("btMode");
  btMode_->setAccessibleName(tr("Switch view"));
  btMode_->setGeometry(kInfoLeft, kCaptionHeight + 72, 64, 22);
  connect(btMode_, &QPushButton::clicked, this, &TfrmPQR::btModeClick);
}

void TfrmPQR::InitModule(kv::IniFile& settings) {
  SetWinMinSize(550, 475);
  resizeEvent(nullptr);
  pnCAR_->CreateFields();
  ClearFileDisplay();
  ReadSettings(settings);
}

void TfrmPQR::CloseModule(kv::IniFile& settings) {
  WriteSettings(settings);
  pnCAR_->ReleaseFields();
}

void TfrmPQR::ReadSettings(kv::IniFile& settings) {
  SetPrefsForcePreView(settings.ReadBool(kSection, "ForcePreview", false));
  SetPrefsEXIF(settings.ReadBool(kSection, "EXIF", true));
  SetPrefsUnitDoc(settings.ReadBool(kSection, "UnitDoc", true));
  SetPrefsUnitPPI(settings.ReadBool(kSection, "UnitPPI", true));
  SetPrefsCalcLock(settings.ReadInteger(kSection, "CalcLock", 0));
}

void TfrmPQR::WriteSettings(kv::IniFile& settings) const {
  settings.WriteBool(kSection, "ForcePreview", prefsForcePreView_);
  settings.WriteBool(kSection, "EXIF", prefsEXIF_);
  settings.WriteBool(kSection, "UnitDoc", PrefsUnitDoc());
  settings.WriteBool(kSection, "UnitPPI", PrefsUnitPPI());
  settings.WriteInteger(kSection, "CalcLock", PrefsCalcLock());
}

void TfrmPQR::resizeEvent(QResizeEvent* event) {
  if (event) TkvModulePanel::resizeEvent(event);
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
  imThumb_->SetPicture({});
  lbFileDate_->clear();
  lbDim_->clear();
  lbFilesize_->clear();
  pnCAR_->Model().ClearPicture();
}

// --- published properties -------------------------------------------------

void TfrmPQR::SetPrefsForcePreView(bool force) {
  prefsForcePreView_ = force;
  cxForcePreview_->setChecked(force);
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
  if (preview_) preview_->Open(imFileInfo_->Picture(), window()->screen());
}
