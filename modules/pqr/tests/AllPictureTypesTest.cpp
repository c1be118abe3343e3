// SPDX-License-Identifier: GPL-3.0-or-later
// The panel with "All picture types" off (JPEG and bitmap only, as always)
// and on (the other formats too), over the real files of those formats.
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

#include "common/widgets/OpenDialog.h"
#include "modules/pqr/ExifSummary.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/tests/PanelFixture.h"

namespace {

class AllPictureTypesTest : public PicturePanelTest {
 protected:
  // A copy of a file of tests/pictures/formats in the test's folder.
  QString Format(const char* file) const {
    const QString copy = Path(QString::fromLatin1(file));
    QFile::copy(QStringLiteral(KV_PICTURES_DIR "/formats/") + QString::fromLatin1(file), copy);
    return copy;
  }
  QStringList Entries() const {
    QStringList entries;
    auto* list = Find<QListWidget>("lbFileList");
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    return entries;
  }
  QString Dim() const { return Find<QLabel>("lbDim")->text(); }
  bool XmpTabShown() const {
    auto* pages = Find<QTabWidget>("pcEXIF");
    return pages->isTabVisible(pages->count() - 1);
  }
};

TEST_F(AllPictureTypesTest, AcceptsTheOtherTypesOnlyWhenOn) {
  const std::pair<const char*, bool> cases[] = {
      {"/p/a.jpg", true},  {"/p/a.BMP", true},  {"/p/a.png", false}, {"/p/a.webp", false}, {"/p/a.TIF", false},
      {"/p/a.HEIC", false}, {"/p/a.avif", false}, {"/p/a.CR3", false}, {"/p/a.nef", false}, {"/p/a.txt", false},
  };
  ASSERT_FALSE(panel_->PrefsAllTypes());  // off by default
  for (const auto& [name, classic] : cases) {
    EXPECT_EQ(panel_->IsAcceptedPicture(name), classic) << name;
    panel_->SetPrefsAllTypes(true);
    EXPECT_EQ(panel_->IsAcceptedPicture(name), std::string(name) != "/p/a.txt") << name;
    panel_->SetPrefsAllTypes(false);
  }
}

TEST_F(AllPictureTypesTest, WhileOffDroppingOnlyOtherTypesChangesNothing) {
  Drop({Format("PNG.png"), Format("QuickTime.heic"), Format("Nikon.nef")});
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_TRUE(panel_->ActiveFile().isEmpty());
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

// Each file shows its full picture's size: from its header, or for a raw
// file from its metadata when that arrives; the summary where it has EXIF.
TEST_F(AllPictureTypesTest, WhileOnEachFormatShowsItsSizeAndSummary) {
  panel_->SetPrefsAllTypes(true);
  const ShownFile files[] = {
      {"PNG.png", "16 x 16", ""},
      {"RIFF.webp", "1 x 1", ""},
      {"ExifTool.tif", "160 x 120", "Canon"},
      {"QuickTime.heic", "1596 x 1064", ""},  // its picture data is cut away: a message, as below
      {"Nikon.nef", "3040 x 2014", "NIKON CORPORATION"},
      {"CanonRaw.cr3", "6000 x 4000", "Canon"},
      {"Panasonic.rw2", "3648 x 2736", "Panasonic"},
      // The full picture's size, where another reader takes the first
      // directory's reduced picture (1536 x 1024) or a placeholder (8 x 8).
      {"CanonRaw.cr2", "3456 x 2304", "Canon"},
      {"FujiFilm.raf", "1440 x 960", "FUJIFILM"},
      {"CanonRaw.crw", "3072 x 2048", "Canon"},
      {"DNG.dng", "3516 x 2328", "Canon"},
      {"Minolta.mrw", "3264 x 2448", "Konica Minolta Camera, Inc."},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    DropAndCheck(Format(f.file), f);
    EXPECT_EQ(Find<QLabel>("lbFileInfoCaption")->text(), f.file);
    if (*f.dim) {
      EXPECT_EQ(panel_->ImWidth(), QString(f.dim).section(' ', 0, 0).toInt());
    }
  }
  EXPECT_EQ(Entries().size(), 12);
}

// A HEIF whose picture data is cut away cannot be shown, which a message
// says; the size its header states stays, as a raw file's does.
TEST_F(AllPictureTypesTest, AHeifWithoutItsPictureDataSaysSo) {
  panel_->SetPrefsAllTypes(true);
  Drop({Format("QuickTime.heic")});
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].startsWith("\"QuickTime.heic\" cannot be shown as a picture: ")) << messages_[0].toStdString();
  EXPECT_EQ(Dim(), "1596 x 1064");
}

TEST_F(AllPictureTypesTest, PngAndWebPAndTiffShowTheirPictures) {
  panel_->SetPrefsAllTypes(true);
  for (const char* file : {"PNG.png", "RIFF.webp", "ExifTool.tif"}) {
    SCOPED_TRACE(file);
    Drop({Format(file)});
    EXPECT_FALSE(Find<TkvPictureView>("imFileInfo")->Picture().isNull());
  }
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

TEST_F(AllPictureTypesTest, XmpHasItsOwnTabOnlyWhileTheFileHasSome) {
  panel_->SetPrefsAllTypes(true);
  EXPECT_FALSE(XmpTabShown());
  Drop({Format("PNG.png")});  // XMP without EXIF
  EXPECT_TRUE(XmpTabShown());
  auto* grid = Find<QTableWidget>("vleXMP");
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 0)->text(), "Creator");
  EXPECT_EQ(grid->item(0, 1)->text(), "Phil Harvey");
  Drop({Format("Nikon.nef")});  // none
  EXPECT_FALSE(XmpTabShown());
}

// A JPEG's XMP has the same tab, with the option off too.
TEST_F(AllPictureTypesTest, AJpegShowsItsXmpTab) {
  kv::samples::Jpeg meta;
  meta.xmp = kv::samples::XmpPacket();
  Drop({Write("xmp.jpg", kv::samples::JpegWith(kv::samples::PatternPicture(64, 48), meta))});
  EXPECT_TRUE(XmpTabShown());
  auto* grid = Find<QTableWidget>("vleXMP");
  QStringList rows;
  for (int row = 0; row < grid->rowCount(); ++row) rows << grid->item(row, 0)->text() + " = " + grid->item(row, 1)->text();
  EXPECT_EQ(rows, QStringList({"Creator = A. Photographer", "Make = Canon", "Rating = 4"}));
}

TEST_F(AllPictureTypesTest, LoadDialogOffersTheTypesThatAreOn) {
  QStringList filters;
  const kv::OpenAsker previous = kv::SetOpenAsker([&](QWidget*, const kv::OpenRequest& request) {
    filters = request.filters;
    return QStringList();
  });
  auto* load = Find<QAction>("miLoadImages");
  load->trigger();
  EXPECT_EQ(filters, QStringList{"Pictures (*.jpg *.jpe *.jpeg *.bmp)"});
  panel_->SetPrefsAllTypes(true);
  load->trigger();
  ASSERT_EQ(filters.size(), 1);
  for (const char* pattern : {"*.jpg ", "*.bmp ", "*.png ", "*.webp ", "*.tif ", "*.heic ", "*.avif ", "*.cr3 ", "*.nef "})
    EXPECT_TRUE(filters[0].contains(pattern)) << pattern << " " << filters[0].toStdString();
  // Every extension the panel takes, in the order of the types, once each.
  EXPECT_EQ(filters[0],
            "Pictures (*.jpg *.jpe *.jpeg *.bmp *.png *.webp *.tif *.tiff *.heic *.heif *.hif *.avif *.cr2 *.cr3 *.crw "
            "*.dng *.nef *.nrw *.arw *.sr2 *.srf *.orf *.rw2 *.raf *.pef *.mrw *.srw)");
  kv::SetOpenAsker(previous);
}

TEST_F(AllPictureTypesTest, TheChoiceIsKeptInTheSettings) {
  EXPECT_FALSE(kv::ReadPictureSettings(settings_).allTypes);  // a file without the key
  panel_->SetPrefsAllTypes(true);
  kv::WritePictureSettings(settings_, panel_->CloseModule());
  settings_.Save();
  panel_.reset();
  const kv::IniFile next(settings_.Path());
  EXPECT_EQ(next.ReadString("PQR", "AllTypes", ""), "1");
  EXPECT_TRUE(kv::ReadPictureSettings(next).allTypes);
}

}  // namespace
