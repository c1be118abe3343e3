// SPDX-License-Identifier: GPL-3.0-or-later
// The file half of the picture panel: the list of dropped pictures, the
// details, embedded data and picture of the one shown.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "common/widgets/FileDateText.h"
#include "common/widgets/OpenDialog.h"
#include "common/widgets/RegionalSettings.h"
#include "modules/pqr/ExifSummary.h"
#include "modules/pqr/ExifView.h"
#include "modules/pqr/PictureFit.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/TfrmPicView.h"
#include "modules/pqr/core/PictureSizeText.h"
#include "modules/pqr/metadata/samples/SampleBitmap.h"
#include "modules/pqr/metadata/samples/SampleRaw.h"
#include "modules/pqr/tests/PanelFixture.h"

namespace {

using kv::samples::JpegWith;
using kv::samples::PatternPicture;

// Runs a real picture panel over files the tests write into a temporary folder, drops them on it
// and reads the results back from its widgets. The helpers here make the pictures and turn labels,
// list entries, table rows and views into plain values to compare. FilesDropped returns before the
// embedded data and the picture have arrived, so a test reads those only after Drop or
// WaitForFile; the tests of timing call FilesDropped directly. The panel's messages pile up in
// messages_ for the whole of a test, so a test that counts them per file clears the list first.
class PictureFilesTest : public PicturePanelTest {
 protected:
  // Without meta the file carries no embedded data, which is how the tests make a plain picture.
  // The result is the full path, ready to drop.
  QString Jpeg(const QString& name, int width, int height, const kv::samples::Jpeg& meta = {}) const {
    return Write(name, JpegWith(PatternPicture(width, height), meta));
  }
  // Written by Qt's own BMP writer; the kinds of bitmap Qt does not write by default are built
  // with BitmapBytes further down.
  QString Bitmap(const QString& name, int width, int height) const {
    PatternPicture(width, height).save(Path(name), "BMP");
    return Path(name);
  }
  QString Text(const char* label) const { return Find<QLabel>(label)->text(); }
  QStringList Entries() const {
    QStringList entries;
    auto* list = Find<QListWidget>("lbFileList");
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    return entries;
  }
  // The rows of a page as "name|value".
  QStringList Rows(const char* grid) const {
    QStringList rows;
    auto* table = Find<QTableWidget>(grid);
    // The name is column 0 and the value column 1. A line without a name therefore gives a row
    // that begins with the bar, such as "|only value".
    for (int r = 0; r < table->rowCount(); ++r) rows << table->item(r, 0)->text() + "|" + table->item(r, 1)->text();
    return rows;
  }
  QString Summary(int row) const { return Find<TkvExifSummary>("cabtEXIF")->Value(row); }
  // A null picture has the size 0 x 0, so isEmpty() on the result tells that the view shows
  // nothing.
  QSize Thumb() const { return Find<TkvPictureView>("imThumb")->Picture().size(); }
  // The picture kept for the preview. A large file is decoded at a reduced scale, so this can be
  // smaller than the size that lbDim tells.
  QSize Held() const { return Find<TkvPictureView>("imFileInfo")->Picture().size(); }
  // Looks the grids up with findChild itself, because Find records a failure for a widget that
  // does not exist, and a grid not yet made is fine here.
  void ExpectNoEmbeddedData() {
    for (int r = 0; r < TkvExifSummary::kRows; ++r) EXPECT_EQ(Summary(r), "") << r;
    // A page never shown nor filled has no grid yet.
    for (const char* grid : {"vleEXIF", "vleMaker", "vleIPTC", "vleThumbnail", "vleComment"})
      if (auto* table = panel_->findChild<QTableWidget*>(grid)) {
        EXPECT_EQ(table->rowCount(), 0) << grid;
      }
  }
};

TEST_F(PictureFilesTest, AcceptsPicturesByTheExtensionOfTheNameOnly) {
  // Only what follows the last dot of the file name counts, in either case: "a.jpg.txt" is a txt,
  // the dot in the folder "/p.jpg/" does not help "readme", and "jpg" without a dot has no
  // extension. A name that is nothing but ".jpg" still passes.
  const std::pair<const char*, bool> cases[] = {
      {"/p/a.jpg", true},       {"/p/a.JPG", true},      {"/p/a.Jpe", true},   {"/p/a.jpeg", true},
      {"/p/a.BMP", true},       {"/p/a.png", false},     {"/p/a.jpg.txt", false}, {"/p/jpg", false},
      {"/p.jpg/readme", false}, {"/p/archive.JPEG", true}, {"", false},        {"/p/.jpg", true},
  };
  for (const auto& [name, accepted] : cases) EXPECT_EQ(panel_->IsAcceptedPicture(name), accepted) << name;
}

TEST_F(PictureFilesTest, DropSortsAppendsAndShowsAndSelectsTheFirstAccepted) {
  const QString b = Jpeg("b.JPG", 64, 48), c = Jpeg("c.jpeg", 32, 32), a = Bitmap("A.bmp", 40, 30);
  // A.bmp is dropped last but sorts first, so it must be the one shown; a panel that showed the
  // first file in the order of the drop would show b.JPG.
  Drop({b, Path("a.txt"), c, a});
  EXPECT_EQ(Entries(), (QStringList{"A.bmp", "b.JPG", "c.jpeg"}));
  EXPECT_EQ(panel_->ActiveFile(), a);
  EXPECT_EQ(Find<QListWidget>("lbFileList")->currentRow(), 0);
  EXPECT_EQ(Text("lbFileInfoCaption"), "A.bmp");
  EXPECT_EQ(Text("lbDim"), "40 x 30");

  const QString e = Jpeg("e.jpg", 20, 10), d = Jpeg("d.JPG", 30, 10);
  // The new files merge into the sorted list, but the one shown is the first of this drop, not of
  // the list: d.JPG at row 3, although A.bmp heads the list.
  Drop({e, d});
  EXPECT_EQ(Entries(), (QStringList{"A.bmp", "b.JPG", "c.jpeg", "d.JPG", "e.jpg"}));
  EXPECT_EQ(panel_->ActiveFile(), d);
  EXPECT_EQ(Find<QListWidget>("lbFileList")->currentRow(), 3);
  EXPECT_EQ(Text("lbDim"), "30 x 10");

  Drop({Path("notes.txt"), Path("photo.png")});  // nothing accepted: nothing changes
  EXPECT_EQ(Entries().size(), 5);
  EXPECT_EQ(panel_->ActiveFile(), d);
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

TEST_F(PictureFilesTest, CameraFileFillsDetailsSummaryPagesAndThumbnail) {
  const QString file = Jpeg("camera shot é.jpg", 640, 480, kv::samples::CameraLikeJpeg());
  Drop({file});
  ASSERT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  EXPECT_EQ(Text("lbFileInfoCaption"), "camera shot é.jpg");
  EXPECT_EQ(Text("lbFileDate"), kv::FileDateText(QFileInfo(file).lastModified(), QLocale()));
  EXPECT_EQ(Text("lbDim"), "640 x 480");
  // A screen reader hears the value after the label's fixed name.
  EXPECT_EQ(Find<QLabel>("lbDim")->accessibleDescription(), "640 x 480");
  EXPECT_EQ(Text("lbFilesize"), QString::fromStdString(kv::MegapixelText(640, 480, kv::RegionalSeparators()) +
                                                       " / " + kv::KilobyteText(QFileInfo(file).size())));
  EXPECT_EQ(panel_->ImWidth(), 640);
  EXPECT_EQ(panel_->ImHeight(), 480);
  EXPECT_EQ(panel_->CalcPWO(), 640);
  EXPECT_EQ(panel_->CalcPHO(), 480);

  const QStringList expected = {
      "Canon", "Canon EOS 5D Mark IV", "2024:05:17 14:03:21", "6000 x 4000", "400", "F2.8", "1/60 s",
      "Aperture priority", "Auto", "Fired", "50.0 mm (50 mm in 35 mm)", "Center weighted average", "Auto"};
  for (int r = 0; r < TkvExifSummary::kRows; ++r) EXPECT_EQ(Summary(r), expected[r]) << r;

  EXPECT_TRUE(Rows("vleEXIF").contains("Manufacturer|Canon"));
  EXPECT_EQ(Find<QTableWidget>("vleEXIF")->columnWidth(1), 200);
  EXPECT_FALSE(Rows("vleMaker").isEmpty());
  EXPECT_EQ(Rows("vleIPTC").size(), 6) << Rows("vleIPTC").join('\n').toStdString();
  EXPECT_EQ(Rows("vleComment"), QStringList{"|Sample picture made by the metadata tests"});
  // The two rows of the thumbnail's place sort among its tags.
  const QStringList thumbnail = Rows("vleThumbnail");
  EXPECT_GT(thumbnail.size(), 2);
  QStringList names;
  for (const QString& row : thumbnail) names << row.section('|', 0, 0);
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(names, sorted);
  EXPECT_TRUE(names.contains("Thumbnail Start") && names.contains("Thumbnail Length"));
  EXPECT_NE(names.first(), "Thumbnail Length");

  EXPECT_EQ(Thumb(), QSize(16, 12));  // the embedded thumbnail
  EXPECT_EQ(Held(), QSize(160, 120));              // a quarter, the least scale that covers the thumbnail view
  EXPECT_EQ(Previewed().size(), QSize(640, 480));  // the whole picture, for the preview
}

TEST_F(PictureFilesTest, PicturesWithoutExifShowOnlyTheirDetails) {
  // Both files are written before the first drop. The bitmap follows the JPEG, so its checks also
  // hold for a change from one kind of file to the other.
  for (const QString& file : {Jpeg("plain.jpg", 90, 60), Bitmap("plain.bmp", 90, 60)}) {
    SCOPED_TRACE(file.toStdString());
    Drop({file});
    EXPECT_EQ(Text("lbDim"), "90 x 60");
    EXPECT_FALSE(Text("lbFileDate").isEmpty());
    EXPECT_TRUE(Text("lbFilesize").endsWith(" KB"));
    ExpectNoEmbeddedData();
    EXPECT_TRUE(Thumb().isEmpty());
  }
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

TEST_F(PictureFilesTest, JoinedRowsAreBuiltWithTheirPartsMissing) {
  kv::samples::Jpeg meta;
  // Only a make and a focal length of 35/1 are given. The picture's sizes and the 35 mm equivalent
  // are missing, which the joined rows 3 and 10 would otherwise include.
  meta.exif = kv::samples::Exif{{kv::samples::Ascii(0x010F, "Maker")}, {kv::samples::Rational(0x920A, 35, 1)}, {}, {}};
  Drop({Jpeg("lens.jpg", 32, 24, meta)});
  // The fixed text of a joined row stays when its parts are missing: nothing on either side of the
  // "x", and below, nothing between the bracket and "in 35 mm".
  EXPECT_EQ(Summary(3), " x ");
  EXPECT_TRUE(Summary(10).endsWith(" ( in 35 mm)")) << Summary(10).toStdString();
  EXPECT_TRUE(Summary(10).startsWith("35")) << Summary(10).toStdString();
}

TEST_F(PictureFilesTest, PagesSplitLinesAtTheirFirstEqualsSign) {
  auto* view = Find<TkvExifView>("pnEXIF");
  TkvExifView::PageRows pages;
  // Spaces around the name and the value are cut off, and a second equals sign belongs to the
  // value: "a=b=c" is named a and has the value "b=c".
  pages[TkvExifView::Comment] = TkvExifView::RowsOf({"  Name  =  value ", "a=b=c", "no equals sign here ", "= only value"});
  view->FillPages(pages);
  EXPECT_EQ(Rows("vleComment"),
            (QStringList{"Name|value", "a|b=c", "|no equals sign here", "|only value"}));
  // Filling with empty pages must take away the rows of the fill before.
  view->FillPages({});
  EXPECT_EQ(view->Grid(TkvExifView::Comment)->rowCount(), 0);
}

TEST_F(PictureFilesTest, ALargePageFillsInSlicesWithTheWindowAnswering) {
  auto* view = Find<TkvExifView>("pnEXIF");
  std::vector<std::string> lines;
  for (int i = 0; i < 60000; ++i) lines.push_back("Keywords = word " + std::to_string(i));
  TkvExifView::PageRows pages;
  // RowsOf does not cut a page short, unlike the page of a dropped file with its limit of 2,000
  // rows, so all sixty thousand lines reach the grid.
  pages[TkvExifView::Iptc] = TkvExifView::RowsOf(lines);
  // The spy must exist before the fill begins, or it could miss the signal. It also counts the
  // fills that finish, which the last check of this test relies on.
  QSignalSpy filled(view, &TkvExifView::pagesFilled);
  view->FillPages(pages);
  ASSERT_TRUE(view->Filling()) << "sixty thousand rows put in at one go";
  int turns = 0;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] { ++turns; });
  // A timer of 0 ms fires whenever the event loop is free, so the count of its turns shows whether
  // the loop ran between slices.
  probe.start(0);
  ASSERT_TRUE(filled.wait(60000));
  EXPECT_GT(turns, 1) << "the event loop never ran while the page filled";
  EXPECT_FALSE(view->Filling());
  const QStringList rows = Rows("vleIPTC");
  ASSERT_EQ(rows.size(), 60000);
  EXPECT_EQ(rows.last(), "Keywords|word 59999");

  // Emptied halfway, nothing more arrives.
  view->FillPages(pages);
  // Clears while rows are still waiting to go in. The wait below lets a leftover slice run, if
  // there is one; the count of one signal then shows that the abandoned fill never reported itself
  // as finished.
  view->ClearPages();
  QTest::qWait(50);
  EXPECT_EQ(view->Grid(TkvExifView::Iptc)->rowCount(), 0);
  EXPECT_EQ(filled.size(), 1);
}

TEST_F(PictureFilesTest, ForceThumbnailSwapsEmbeddedAndWholePicture) {
  Drop({Jpeg("camera.jpg", 160, 120, kv::samples::CameraLikeJpeg())});
  ASSERT_EQ(Thumb(), QSize(16, 12));
  QTest::mouseClick(Find<QCheckBox>("cxForcePreview"), Qt::LeftButton);
  // No wait is needed after the click, because the whole picture is already held since the drop.
  EXPECT_EQ(Thumb(), QSize(160, 120));
  QTest::mouseClick(Find<QCheckBox>("cxForcePreview"), Qt::LeftButton);
  EXPECT_EQ(Thumb(), QSize(16, 12));

  // Without an embedded thumbnail the whole picture stays until the next file.
  Drop({Jpeg("plain.jpg", 80, 40)});
  EXPECT_TRUE(Thumb().isEmpty());
  panel_->SetPrefsForcePreView(true);
  EXPECT_EQ(Thumb(), QSize(80, 40));
  // There is no embedded thumbnail to go back to, so unticking leaves the whole picture where it
  // is.
  panel_->SetPrefsForcePreView(false);
  EXPECT_EQ(Thumb(), QSize(80, 40));

  // Ticked, each file shown brings its whole picture into the thumbnail view.
  panel_->SetPrefsForcePreView(true);
  Drop({Jpeg("next.jpg", 50, 70, kv::samples::CameraLikeJpeg())});
  EXPECT_EQ(Thumb(), QSize(50, 70));
}

TEST_F(PictureFilesTest, AFailedFileShowsNoPictureNotEvenThroughForceThumbnail) {
  TfrmPicView preview;
  panel_->SetPreviewWindow(&preview);
  const std::pair<const char*, QByteArray> failures[] = {
      {"notes.jpg", "Shopping list: bread, milk\n"},
      {"empty.bmp", {}},
      {"missing.jpg", {}},  // not written at all
  };
  for (const auto& [name, bytes] : failures) {
    SCOPED_TRACE(name);
    // Each round ends with the box ticked, so it is unticked before the next one. Otherwise the
    // click after the failed file would untick it instead.
    if (panel_->PrefsForcePreView()) QTest::mouseClick(Find<QCheckBox>("cxForcePreview"), Qt::LeftButton);
    // A good file comes first, so that a picture left over from it would be noticed once the bad
    // file has failed.
    Drop({Jpeg("good.jpg", 64, 48, kv::samples::CameraLikeJpeg())});
    ASSERT_EQ(Held(), QSize(64, 48));
    messages_.clear();
    // All three names pass the check of the extension, so each failure comes from reading the
    // file: text instead of a picture, no bytes at all, or no file.
    Drop({QString::fromLatin1(name) == "missing.jpg" ? Path(name) : Write(name, bytes)});
    ASSERT_EQ(messages_.size(), 1) << messages_.join('\n').toStdString();
    EXPECT_TRUE(Thumb().isEmpty());
    EXPECT_TRUE(Held().isEmpty());

    QTest::mouseClick(Find<QCheckBox>("cxForcePreview"), Qt::LeftButton);
    ASSERT_TRUE(panel_->PrefsForcePreView());
    // Returns at once when nothing is pending, so it does no harm if ticking the box starts no
    // work.
    WaitForFile();
    EXPECT_TRUE(Thumb().isEmpty()) << "the picture of the file before came back";
    // The preview opens even without a picture, and must then be empty. It is closed at the end of
    // the round so that isVisible() tells about this double click and not an earlier one.
    QTest::mouseDClick(Find<TkvPictureView>("imThumb"), Qt::LeftButton);
    ASSERT_TRUE(preview.isVisible());
    EXPECT_TRUE(preview.Picture().isNull());
    preview.close();
  }
}

TEST_F(PictureFilesTest, ChoosingAnEntryShowsItUnlessItsFileIsGone) {
  const QString a = Jpeg("a.jpg", 100, 50), b = Jpeg("b.jpg", 60, 60), c = Jpeg("c.jpg", 30, 90);
  Drop({a, b, c});
  auto* list = Find<QListWidget>("lbFileList");
  // Changing the current row is what shows the file; row 2 is c.jpg.
  list->setCurrentRow(2);
  WaitForFile();
  EXPECT_EQ(Text("lbDim"), "30 x 90");
  EXPECT_EQ(Held(), QSize(30, 90));

  ASSERT_TRUE(QFile::remove(b));  // deleted between the drop and its choice
  QTest::keyClick(list, Qt::Key_Up);
  // The active file follows the chosen entry although the details stay with c.jpg, so after a
  // missing file the two no longer match.
  EXPECT_EQ(panel_->ActiveFile(), b);
  EXPECT_EQ(Text("lbDim"), "30 x 90");
  EXPECT_EQ(Text("lbFileInfoCaption"), "c.jpg");
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

TEST_F(PictureFilesTest, ContextMenuClearsTheListAndLoadsPicturesThroughTheDialog) {
  const QString a = Jpeg("a.jpg", 100, 50);
  Drop({a});
  QStringList answer;
  kv::OpenRequest asked;
  // Stands in for the dialog: it notes the request and returns what answer holds at that moment,
  // where an empty list means cancelled. It refers to local variables, so the previous asker must
  // be back before the test returns. Keep to EXPECT in between, since a failing ASSERT here would
  // leave early and skip that.
  const kv::OpenAsker previous = kv::SetOpenAsker([&](QWidget*, const kv::OpenRequest& request) {
    asked = request;
    return answer;
  });
  Find<QAction>("miClearList")->trigger();
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(panel_->ActiveFile(), a);  // what is shown stays
  EXPECT_EQ(Text("lbDim"), "100 x 50");

  Find<QAction>("miLoadImages")->trigger();  // cancelled
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(asked.title, "Load image(s)");
  EXPECT_TRUE(asked.filters.value(0).contains("*.jpg"));

  // Given in the order z, y, but sorted like a drop, so y.JPEG with its 20 x 10 pixels is the one
  // shown.
  answer = {Jpeg("z.jpg", 10, 20), Jpeg("y.JPEG", 20, 10)};
  Find<QAction>("miLoadImages")->trigger();
  WaitForFile();
  EXPECT_EQ(Entries(), (QStringList{"y.JPEG", "z.jpg"}));
  EXPECT_EQ(Text("lbDim"), "20 x 10");
  kv::SetOpenAsker(previous);
}

TEST_F(PictureFilesTest, ThumbnailDoubleClickPreviewsThePictureOfTheFile) {
  TfrmPicView preview;
  panel_->SetPreviewWindow(&preview);
  Drop({Jpeg("shown.jpg", 200, 100, kv::samples::CameraLikeJpeg())});
  QTest::mouseDClick(Find<TkvPictureView>("imThumb"), Qt::LeftButton);
  ASSERT_TRUE(preview.isVisible());
  // The whole picture, not the 16 x 12 embedded thumbnail that was double-clicked.
  EXPECT_EQ(preview.Picture().size(), QSize(200, 100));
  preview.close();
}

TEST_F(PictureFilesTest, ANewerChoiceDropsTheResultOfTheOlderOne) {
  const QString big = Jpeg("big.jpg", 3000, 2000, kv::samples::CameraLikeJpeg()), small = Jpeg("small.jpg", 40, 20);
  // Calls FilesDropped directly, as Drop would wait for the big file to finish. The big file has
  // embedded data and a thumbnail and the small one has neither, so anything that arrives late
  // from the first shows up in the checks below.
  panel_->FilesDropped({big});
  panel_->FilesDropped({small});
  WaitForFile();
  QTest::qWait(300);  // room for a stale result to land, which it must not
  EXPECT_EQ(Held(), QSize(40, 20));
  EXPECT_EQ(Text("lbDim"), "40 x 20");
  ExpectNoEmbeddedData();
  EXPECT_TRUE(Thumb().isEmpty()) << "the embedded thumbnail of the file before";
}

// The window's thread reads only the header; the embedded data and the
// picture arrive from the background, after the drop has returned.
TEST_F(PictureFilesTest, NameDateAndSizeShowAtOnceAndTheRestWhenItArrives) {
  const QString file = Jpeg("camera.jpg", 320, 240, kv::samples::CameraLikeJpeg());
  panel_->FilesDropped({file});
  EXPECT_EQ(Text("lbFileInfoCaption"), "camera.jpg");
  EXPECT_FALSE(Text("lbFileDate").isEmpty());
  EXPECT_EQ(Text("lbDim"), "320 x 240");
  EXPECT_EQ(panel_->ImWidth(), 320);
  EXPECT_TRUE(Text("lbFilesize").endsWith(" KB"));
  ASSERT_TRUE(panel_->ShowPending());
  EXPECT_EQ(Summary(0), "") << "the embedded data was read on the window's thread";
  EXPECT_TRUE(Held().isEmpty()) << "the picture was decoded on the window's thread";

  WaitForFile();
  EXPECT_FALSE(panel_->ShowPending());
  EXPECT_EQ(Summary(0), "Canon");
  EXPECT_FALSE(Rows("vleEXIF").isEmpty());
  EXPECT_EQ(Thumb(), QSize(16, 12));
  EXPECT_EQ(Held(), QSize(160, 120));
  EXPECT_EQ(Previewed().size(), QSize(320, 240));
}

// Ticked, the whole picture stays in the thumbnail view even when the
// embedded data arrives after it.
TEST_F(PictureFilesTest, ForceThumbnailKeepsTheWholePictureWhicheverArrivesFirst) {
  panel_->SetPrefsForcePreView(true);
  // Which part arrives first can vary, so several files are tried. The widths of 64 to 68 tell
  // each picture from that of the round before.
  for (int round = 0; round < 5; ++round) {
    Drop({Jpeg(QStringLiteral("camera%1.jpg").arg(round), 64 + round, 48, kv::samples::CameraLikeJpeg())});
    EXPECT_EQ(Thumb(), QSize(64 + round, 48));
  }
}

TEST_F(PictureFilesTest, AHugePictureIsShownDecodedAtTheScaleOfTheScreen) {
  QImage grey(12000, 8000, QImage::Format_Grayscale8);
  // Bands 40 lines high, each a shade lighter: 8000 / 40 gives the shades 0 to 199, so the
  // remainder never wraps.
  for (int y = 0; y < grey.height(); ++y) memset(grey.scanLine(y), (y / 40) % 256, grey.width());
  const QString file = Write("huge.jpg", JpegWith(grey, {}, false, 50));
  // Lets go of 96 MB, one byte for each of 12000 x 8000 pixels, before the panel decodes the file.
  grey = QImage();
  Drop({file});
  ASSERT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  EXPECT_EQ(Text("lbDim"), "12000 x 8000");
  // The size of the file's picture, not of the reduced one that is held.
  EXPECT_EQ(panel_->CalcPWO(), 12000);
  const QSize screen = panel_->screen()->size();
  // The picture is 3:2, so this is its width when fitted to the screen: on 1920 x 1080 the smaller
  // of 1920 and 1620. Together with the upper limit of 3000 below, the test needs a screen on
  // which the fitted width is no more than that.
  EXPECT_GE(Held().width(), std::min(screen.width(), screen.height() * 3 / 2));
  EXPECT_LE(Held().width(), 12000 / 4) << "decoded far beyond what the screen needs";
}

TEST_F(PictureFilesTest, EachPageHasItsGridWhenShown) {
  const char* grids[] = {"vleEXIF", "vleMaker", "vleIPTC", "vleThumbnail", "vleComment"};
  auto* pages = Find<QTabWidget>("pcEXIF");
  ASSERT_EQ(pages->currentIndex(), 0);
  EXPECT_NE(panel_->findChild<QTableWidget*>(grids[0]), nullptr) << "the page shown first has its grid";
  for (int page = 1; page < 5; ++page) {
    pages->setCurrentIndex(page);
    // Delivers the layout requests that are still queued, so that the grid has its final size
    // before it is compared with its page.
    QCoreApplication::sendPostedEvents();
    auto* grid = panel_->findChild<QTableWidget*>(grids[page]);
    ASSERT_NE(grid, nullptr) << grids[page];
    EXPECT_TRUE(grid->isVisible()) << grids[page];
    EXPECT_EQ(grid->size(), pages->currentWidget()->size()) << "the grid fills its page";
  }
}

// A page of thousands of lines fills its grid with the first 2,000 and a row
// that says how many more there are.
TEST_F(PictureFilesTest, APageShowsTwoThousandRowsAndHowManyMoreThereAre) {
  kv::samples::Jpeg meta = kv::samples::CameraLikeJpeg();
  meta.iptc.clear();
  // The numbers are padded to four digits, as in "word 0007", so sorting the lines by their text
  // would keep the same order as counting.
  for (int i = 0; i < 2500; ++i) meta.iptc.push_back({2, 25, QStringLiteral("word %1").arg(i, 4, 10, QChar('0')).toStdString()});
  Drop({Jpeg("keywords.jpg", 40, 30, meta)});
  ASSERT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  const QStringList rows = Rows("vleIPTC");
  ASSERT_EQ(rows.size(), 2001);
  EXPECT_EQ(rows.first(), "Keywords|word 0000");
  EXPECT_EQ(rows[1999], "Keywords|word 1999");
  // 2500 lines less the 2000 shown. The note has no name, so its row begins with the bar.
  EXPECT_EQ(rows.last(), "|... and 500 more entries");
}

// Bitmaps of the kinds other programs write, made pixel by pixel: each shows
// its size and its picture, the top-down one the right way up.
TEST_F(PictureFilesTest, EveryCommonKindOfBitmapShowsItsSizeAndPicture) {
  // Opaque colours whose channels are either 0 or 255. They come through a small palette or
  // channels of 5 and 6 bits unchanged, so the pixels can be compared exactly.
  const std::uint32_t red = 0xFFFF0000, blue = 0xFF0000FF, white = 0xFFFFFFFF;
  const auto made = [&](int bits, std::uint32_t compression, std::uint32_t headerBytes, bool topDown) {
    kv::samples::Bitmap b;
    b.width = 64;
    b.height = 48;
    // Red on top, blue below, and a white top left corner.
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) b.pixels.push_back(x < 8 && y < 8 ? white : y < 24 ? red : blue);
    b.bitsPerPixel = bits;
    b.compression = compression;
    b.headerBytes = headerBytes;
    b.topDown = topDown;
    // Splits 16 bits into 5 for red, 6 for green and 5 for blue, with none for alpha.
    b.masks = {0xF800, 0x07E0, 0x001F, 0};
    return kv::samples::BitmapBytes(b);
  };
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"top-down.bmp", made(24, 0, 40, true)},
      {"bottom-up.bmp", made(24, 0, 40, false)},
      {"rle4.bmp", made(4, 2, 40, false)},
      {"os2.bmp", made(8, 0, 12, false)},
      {"v5 565.bmp", made(16, 3, 124, true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    // The length is passed along because the bytes contain zeros, at which a plain C string would
    // end.
    Drop({Write(QString::fromLatin1(c.name), QByteArray(reinterpret_cast<const char*>(c.bytes.data()),
                                                          static_cast<qsizetype>(c.bytes.size())))});
    ASSERT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    EXPECT_EQ(Text("lbDim"), "64 x 48");
    EXPECT_EQ(panel_->CalcPWO(), 64);
    const QImage held = Find<TkvPictureView>("imFileInfo")->Picture();
    ASSERT_EQ(held.size(), QSize(64, 48));
    // The corner tells which way up the picture is: upside down, this pixel would be blue. The
    // next two lie in the red upper half and on the last line of the blue lower half.
    EXPECT_EQ(held.pixel(0, 0), white);
    EXPECT_EQ(held.pixel(40, 2), red);
    EXPECT_EQ(held.pixel(3, 47), blue);
  }
}

// RLE rows coded to the padded width of an uncompressed row show as the
// uncompressed picture does, the pixels past the width dropped.
TEST_F(PictureFilesTest, RleBitmapsCodedToThePaddedWidthShow) {
  const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000};
  for (const auto& [bits, compression] : {std::pair{8, 1u}, std::pair{4, 2u}}) {
    for (const int width : {3, 5, 7}) {
      SCOPED_TRACE("RLE" + std::to_string(bits) + ", " + std::to_string(width) + " wide");
      kv::samples::Bitmap b;
      b.width = width;
      b.height = 4;
      for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) b.pixels.push_back(colours[(x + y) % 5]);
      b.bitsPerPixel = bits;
      b.compression = compression;
      b.rleToPaddedWidth = true;
      const auto bytes = kv::samples::BitmapBytes(b);
      messages_.clear();
      Drop({Write("padded.bmp", QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())))});
      ASSERT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
      EXPECT_EQ(Text("lbDim"), QStringLiteral("%1 x 4").arg(width));
      const QImage held = Find<TkvPictureView>("imFileInfo")->Picture();
      ASSERT_EQ(held.size(), QSize(width, 4));
      for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) EXPECT_EQ(held.pixel(x, y), colours[(x + y) % 5]) << x << ", " << y;
    }
  }
}

// The summary's Dimension row of a raw file whose EXIF states no size is the
// size the window shows beside it, or nothing; never a bare " x ".
TEST_F(PictureFilesTest, ARawFileWithoutExifSizesShowsItsStatedSizeInTheSummary) {
  panel_->SetPrefsAllTypes(true);
  const auto raw = [&](const char* name, const std::vector<std::pair<std::uint16_t, std::uint16_t>>& shorts) {
    const auto bytes = kv::samples::PanasonicRawBytes(shorts, "Panasonic", "DMC-LX3");
    return Write(name, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  };
  const struct {
    QString file;
    QString dimension;
  } cases[] = {
      {QStringLiteral(KV_PICTURES_DIR "/formats/Panasonic.rw2"), "3648 x 2736"},
      {raw("borders.rw2", {{4, 8}, {5, 8}, {6, 1000}, {7, 1500}}), "1492 x 992"},
      {raw("sizeless.rw2", {}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    Drop({c.file});
    EXPECT_EQ(Summary(1), "DMC-LX3");
    EXPECT_EQ(Summary(3), c.dimension);
    EXPECT_EQ(Text("lbDim"), c.dimension);
  }
}

TEST_F(PictureFilesTest, AUnicodeUserCommentWithAnUnpairedSurrogateShowsAsText) {
  kv::samples::Jpeg meta;
  meta.exif = kv::samples::Exif{};
  meta.exif->photo.push_back(
      kv::samples::Undefined(0x9286, {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0, 0, 'H', 0, 'i', 0xD8, 0x3D, 0, '!'}));
  Drop({Jpeg("comment.jpg", 64, 48, meta)});
  ASSERT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  EXPECT_TRUE(Rows("vleEXIF").contains(QStringLiteral("User Comment|charset=Unicode Hi\uFFFD!")))
      << Rows("vleEXIF").join('\n').toStdString();
}

TEST_F(PictureFilesTest, ABigBitmapIsDecodedAtTheScaleOfTheThumbnailAndOfTheScreenInThePreview) {
  kv::samples::Bitmap b;
  b.width = 3000;
  b.height = 2000;
  b.pixels.assign(static_cast<std::size_t>(b.width) * b.height, 0xFF2080C0);
  const auto bytes = kv::samples::BitmapBytes(b);
  Drop({Write("big.bmp", QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())))});
  ASSERT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  EXPECT_EQ(Text("lbDim"), "3000 x 2000");
  EXPECT_EQ(Held(), QSize(120, 80));  // reduced as read to the thumbnail view
  const QSize screen = panel_->screen()->size();
  const QImage previewed = Previewed();
  EXPECT_GE(previewed.width(), std::min(screen.width(), screen.height() * 3 / 2));
  EXPECT_LT(previewed.width(), 3000) << "decoded whole, not at the scale of the screen";
  EXPECT_EQ(previewed.pixel(10, 10), 0xFF2080C0);
}

// Only the view in front of the user is decoded for: a big JPEG at the
// least libjpeg scale that covers the thumbnail view, whether Force
// Thumbnail shows it or not, and at the screen's once the preview opens,
// then held for the next opening.
TEST_F(PictureFilesTest, ABigJpegIsDecodedForTheThumbnailViewAndForTheScreenOnlyInThePreview) {
  const QString big = Jpeg("big.jpg", 4000, 3000, kv::samples::CameraLikeJpeg());
  const QSize screen = panel_->screen()->size() * panel_->screen()->devicePixelRatio();
  const QSize onScreen = kv::FitPicture(QSize(4000, 3000), QRect(QPoint(), screen)).size();
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "Force Thumbnail" : "the embedded thumbnail");
    if (force) QTest::mouseClick(Find<QCheckBox>("cxForcePreview"), Qt::LeftButton);
    ASSERT_EQ(panel_->PrefsForcePreView(), force);
    Drop({big});
    ASSERT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    EXPECT_EQ(Text("lbDim"), "4000 x 3000");
    EXPECT_EQ(Held(), QSize(500, 375)) << "not decoded at an eighth for the 120 x 90 view";
    EXPECT_EQ(Thumb(), force ? QSize(500, 375) : QSize(16, 12));

    const kv::test::ModalExpected modal;
    TfrmPicView preview;
    panel_->SetPreviewWindow(&preview);
    QTest::mouseDClick(Find<TkvPictureView>("imThumb"), Qt::LeftButton);
    ASSERT_TRUE(preview.isVisible());
    WaitForFile();
    const QImage shown = preview.Picture();
    EXPECT_GE(shown.width(), onScreen.width());
    EXPECT_GE(shown.height(), onScreen.height());
    EXPECT_LT(shown.width(), 4000) << "decoded whole, not at the scale of the screen";
    EXPECT_EQ(Held(), shown.size());
    EXPECT_EQ(kv::FitPicture(shown.size(), preview.rect()).size(), onScreen);
    preview.close();
    // Held for the next opening: nothing more is decoded.
    QTest::mouseDClick(Find<TkvPictureView>("imThumb"), Qt::LeftButton);
    EXPECT_FALSE(panel_->ShowPending());
    EXPECT_EQ(preview.Picture().size(), shown.size());
    preview.close();
    panel_->SetPreviewWindow(nullptr);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  }
  // Unticked after the preview, the embedded thumbnail is back; ticked, the picture held.
  QTest::mouseClick(Find<QCheckBox>("cxForcePreview"), Qt::LeftButton);
  EXPECT_EQ(Thumb(), QSize(16, 12));
  QTest::mouseClick(Find<QCheckBox>("cxForcePreview"), Qt::LeftButton);
  EXPECT_EQ(Thumb(), Held());
}

// A list entry whose file is gone shows nothing; the preview still shows the
// file shown, decoded for the screen from that file.
TEST_F(PictureFilesTest, ThePreviewDecodesTheFileShownNotAnEntryWhoseFileIsGone) {
  const QString shown = Jpeg("a shown.jpg", 2400, 1800), gone = Jpeg("b gone.jpg", 2400, 1800);
  Drop({shown, gone});
  ASSERT_TRUE(QFile::remove(gone));
  auto* list = Find<QListWidget>("lbFileList");
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  ASSERT_EQ(panel_->ActiveFile(), gone);
  EXPECT_EQ(Held(), QSize(300, 225));
  EXPECT_GT(Previewed().width(), 300);
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

TEST_F(PictureFilesTest, ControlsCarryTheirAccessibleNames) {
  auto* pages = Find<QTabWidget>("pcEXIF");
  // Visits every page, because a grid is made only when its page is shown or filled, and goes
  // backwards so that the first page is the current one again at the end.
  for (int page = pages->count() - 1; page >= 0; --page) pages->setCurrentIndex(page);
  const std::pair<const char*, const char*> names[] = {
      {"lbFileList", "Picture files"}, {"lbFileInfoCaption", "Picture name"}, {"lbFileDate", "File date"},
      {"lbDim", "Dimensions"},         {"lbFilesize", "File size"},           {"imThumb", "Thumbnail"},
      {"cxForcePreview", "Force Thumbnail"}, {"cabtEXIF", "EXIF summary"},    {"vleEXIF", "EXIF"},
      {"vleMaker", "Maker"},           {"vleIPTC", "IPTC"},                   {"vleThumbnail", "Thumbnail"},
      {"vleComment", "Comment"}};
  for (const auto& [object, name] : names) EXPECT_EQ(Find(object)->accessibleName(), name) << object;
  // Each value of the summary is named after the caption of its row.
  QStringList valueNames;
  // The values are told from the captions by their empty text, which works only as long as no file
  // has been shown in this test.
  for (QLabel* label : Find("cabtEXIF")->findChildren<QLabel*>())
    if (label->text().isEmpty()) valueNames << label->accessibleName();
  EXPECT_EQ(valueNames, (QStringList{"Make", "Model", "Digitized", "Dimension", "ISO Speed", "FNumber",
                                     "Exp. Time", "Exp. Program", "Exp. Mode", "Flash", "Focal Length",
                                     "Metering Mode", "White Balance"}));
}

TEST_F(PictureFilesTest, AllTabsFitTheirPageControl) {
  // By default a .png is refused by its extension, as the first test shows; the drop of xmp.png
  // below needs it to be accepted.
  panel_->SetPrefsAllTypes(true);
  auto* pages = Find<QTabWidget>("pcEXIF");
  QTabBar* bar = pages->tabBar();
  ASSERT_EQ(bar->count(), 6);
  // The XMP tab shows only for a file with XMP; with it or without, every tab
  // at its natural width (no text cut short), the last one inside.
  EXPECT_FALSE(bar->isTabVisible(5));
  // The tabs are drawn as the desktop draws them, not in the black panel's colours.
  EXPECT_EQ(bar->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
  // Measured while the XMP tab is hidden, to compare with the width once it shows and again after
  // it has gone.
  const int roomyWidth = bar->tabRect(0).width();
  QFile::copy(QStringLiteral(KV_PICTURES_DIR "/formats/PNG.png"), Path("xmp.png"));
  Drop({Path("xmp.png")});
  ASSERT_TRUE(bar->isTabVisible(5));
  EXPECT_LT(bar->tabRect(0).width(), roomyWidth) << "the tabs are not narrowed for the XMP tab";
  // The order matters: tab 5 is checked while the file with XMP is still shown, then the bitmap
  // hides it and tab 4 becomes the last.
  for (const int last : {5, 4}) {
    SCOPED_TRACE(last);
    if (last == 4) {  // a picture without XMP gives the tabs their room back
      Drop({Bitmap("plain.bmp", 8, 8)});
      ASSERT_FALSE(bar->isTabVisible(5));
      EXPECT_EQ(bar->tabRect(0).width(), roomyWidth);
    }
    EXPECT_LE(bar->sizeHint().width(), pages->width());
    EXPECT_LE(bar->tabRect(last).right(), pages->width() - 1) << "the last tab runs past the page control";
  }
}

TEST(ExifSummaryLook, BandsFadeFromTheirRowColourToWhiteOverBlack) {
  TkvExifSummary strip;
  // Thirteen rows of 18 lines and 4 lines more, 238 in all.
  strip.resize(260, 13 * 18 + 4);
  const QImage shown = strip.grab().toImage();
  // Allows a difference of 2 in each channel, for the rounding of the gradient.
  const auto near = [](QRgb pixel, int red, int green, int blue) {
    return std::abs(qRed(pixel) - red) <= 2 && std::abs(qGreen(pixel) - green) <= 2 &&
           std::abs(qBlue(pixel) - blue) <= 2;
  };
  // The first band, #b4dafe: its colour at the left edge, halfway to white
  // in the middle (where no text lies yet), white at the right edge.
  const int band = 2 + 7;
  EXPECT_TRUE(near(shown.pixel(0, band), 0xb4, 0xda, 0xfe));
  EXPECT_TRUE(near(shown.pixel(129, band), (0xb4 + 255) / 2, (0xda + 255) / 2, (0xfe + 255) / 2));
  EXPECT_TRUE(near(shown.pixel(259, band), 255, 255, 255));
  // Black above the first band and between bands, also after a resize.
  EXPECT_TRUE(near(shown.pixel(129, 0), 0, 0, 0));
  EXPECT_TRUE(near(shown.pixel(129, 2 + 15), 0, 0, 0));
  // Every band in its own colour, over its whole height of 15 lines from 2
  // past its 18-line step, with black just above and below it.
  const QRgb rowColours[TkvExifSummary::kRows] = {
      0xb4dafe, 0xb4dafe, 0xa6caf0, 0xa6caf0, 0xb9fe97, 0xb9fe97, 0xb9fe97,
      0xc0dcc0, 0xc0dcc0, 0xfdfe98, qRgb(191, 189, 15), 0xfeb0b0, 0xe5e5e5,
  };
  for (int r = 0; r < TkvExifSummary::kRows; ++r) {
    SCOPED_TRACE(r);
    const QRgb colour = rowColours[r];
    const int top = 2 + r * 18;
    for (const int y : {top, top + 14})
      EXPECT_TRUE(near(shown.pixel(0, y), qRed(colour), qGreen(colour), qBlue(colour))) << y;
    for (const int y : {top - 1, top + 15}) EXPECT_TRUE(near(shown.pixel(0, y), 0, 0, 0)) << y;
  }
  // The fade must be stretched to the new width: white now belongs at 199 and the halfway colour
  // at 99, where the wider strip was still short of the middle.
  strip.resize(200, strip.height());
  const QImage narrower = strip.grab().toImage();
  EXPECT_TRUE(near(narrower.pixel(199, band), 255, 255, 255));
  EXPECT_TRUE(near(narrower.pixel(99, band), (0xb4 + 255) / 2, (0xda + 255) / 2, (0xfe + 255) / 2));
}

}  // namespace
