// SPDX-License-Identifier: GPL-3.0-or-later
// Text that a picture brings along (its file name, EXIF, maker-note and IPTC
// values, its comment) is shown as typed: markup in it neither formats, nor
// links, nor makes anything open the files it names.
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

#include "common/widgets/tests/MarkupProbe.h"
#include "modules/pqr/ExifSummary.h"
#include "modules/pqr/ExifView.h"
#include "modules/pqr/MetadataLoader.h"
#include "modules/pqr/core/PictureMetadata.h"
#include "modules/pqr/tests/PanelFixture.h"

namespace {

using kv::samples::Ascii;
using kv::samples::Bytes;

// Tells whether anything opened or read a file in a folder since last asked.
class OpenWatch {
 public:
  explicit OpenWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
  }
  ~OpenWatch() {
    if (fd_ >= 0) close(fd_);
  }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  bool Opened() {
    alignas(inotify_event) char events[4096];
    bool any = false;
    while (read(fd_, events, sizeof events) > 0) any = true;
    return any;
  }

 private:
  int fd_;
};

void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v >> 16);
  Put16(out, v & 0xFFFF);
}

// Canon's maker-note tags of text: image type, firmware version, owner name.
constexpr std::uint16_t kMakerTextTags[] = {0x0006, 0x0007, 0x0009};

// A Canon maker note whose text entries all hold text. Canon counts the
// offsets of values from the TIFF header, so the note must know where it lands.
Bytes CanonNote(const std::string& text, std::uint32_t noteAt) {
  Bytes note;
  const std::uint32_t valuesAt = noteAt + 2 + 12 * std::size(kMakerTextTags) + 4;
  Put16(note, std::size(kMakerTextTags));
  for (std::size_t i = 0; i < std::size(kMakerTextTags); ++i) {
    Put16(note, kMakerTextTags[i]);
    Put16(note, 2);  // ASCII
    Put32(note, static_cast<std::uint32_t>(text.size() + 1));
    Put32(note, static_cast<std::uint32_t>(valuesAt + i * (text.size() + 1)));
  }
  Put32(note, 0);
  for (std::size_t i = 0; i < std::size(kMakerTextTags); ++i) {
    note.insert(note.end(), text.begin(), text.end());
    note.push_back(0);
  }
  return note;
}

// The maker a maker note is decoded for: the make must begin with it.
const std::string kMaker = "Canon ";

// text in every place a picture holds text: each tag the summary looks up
// (whatever its kind ought to be; the make after the maker's name), the
// image description and user comment, a maker note, the thumbnail
// directory, IPTC data sets and the comment.
kv::samples::Jpeg EverywhereJpeg(const std::string& text) {
  kv::samples::Exif exif;
  exif.image = {Ascii(0x010E, text), Ascii(0x010F, kMaker + text), Ascii(0x0110, text), Ascii(0x0132, text)};
  for (std::uint16_t tag : {0x829A, 0x829D, 0x8822, 0x8827, 0x9207, 0x9209, 0x920A, 0xA002, 0xA003, 0xA402,
                            0xA403, 0xA405})
    exif.photo.push_back(Ascii(tag, text));
  Bytes comment{'A', 'S', 'C', 'I', 'I', 0, 0, 0};
  comment.insert(comment.end(), text.begin(), text.end());
  exif.photo.push_back(kv::samples::Undefined(0x9286, comment));
  exif.thumbnailTags = {kv::samples::Short(0x0103, 6), Ascii(0x010E, text), Ascii(0x0131, text)};
  exif.thumbnail = kv::samples::TinyJpeg();

  // Where the note lands: found with a stand-in of the same size.
  const Bytes stub = CanonNote(text, 0);
  Bytes marker(stub.size(), 0xA5);
  std::copy_n("maker note here", 15, marker.begin());
  exif.photo.push_back(kv::samples::Undefined(0x927C, marker));
  const Bytes tiff = kv::samples::TiffBytes(exif);
  const auto at = std::search(tiff.begin(), tiff.end(), marker.begin(), marker.begin() + 15);
  exif.photo.back() = kv::samples::Undefined(0x927C, CanonNote(text, static_cast<std::uint32_t>(at - tiff.begin())));

  kv::samples::Jpeg jpeg;
  jpeg.exif = exif;
  jpeg.iptc = {{2, 5, text}, {2, 25, text}, {2, 80, text}, {2, 120, text}};
  jpeg.comment = text;
  return jpeg;
}

class MarkupTextTest : public PicturePanelTest {
 protected:
  QStringList Values(TkvExifView::Page page) const {
    QStringList values;
    QTableWidget* grid = Find<TkvExifView>("pnEXIF")->Grid(page);
    for (int r = 0; r < grid->rowCount(); ++r) values << grid->item(r, 1)->text();
    return values;
  }
  // Paints every page and the summary, the way the user would see them.
  void ShowEverything() {
    auto* pages = Find<QTabWidget>("pcEXIF");
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      panel_->grab();
    }
  }
};

TEST_F(MarkupTextTest, EveryTextAPictureBringsIsShownAsTyped) {
  QTemporaryDir baitFolder;
  const QString bait = baitFolder.filePath("bait.png");
  kv::samples::PatternPicture(8, 8).save(bait, "PNG");
  OpenWatch watch(baitFolder.path());
  {
    QFile probe(bait);  // the watch itself must see an opening
    ASSERT_TRUE(probe.open(QIODevice::ReadOnly));
  }
  ASSERT_TRUE(watch.Opened()) << "the folder watch sees nothing";

  const QString markups[] = {
      "<b>BOLD</b><font color=red>RED</font>",
      "<a href=\"x\">Link</a>",
      "<img src=\"" + bait + "\">",
      "<img src=\"file://" + bait + "\">",
      "<p><img src=\"" + bait + "\" width=400 height=400>",
      "&amp; &lt;b&gt;",
      "<style>* { color: red }</style>styled",
      "<b unterminated",
      "<table><tr><td>cell</td></tr></table>",
      "<qt>",
  };
  for (const QString& markup : markups) {
    SCOPED_TRACE(markup.toStdString());
    // A file name cannot hold a "/", but stays markup without it.
    const QString name = QString(markup).remove('/') + ".jpg";
    const QString file =
        Write(name, kv::samples::JpegWith(kv::samples::PatternPicture(40, 30), EverywhereJpeg(markup.toStdString())));
    Drop({file});
    ASSERT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();

    auto* list = Find<QListWidget>("lbFileList");
    EXPECT_EQ(list->currentItem()->text(), name);
    EXPECT_EQ(Find<QLabel>("lbFileInfoCaption")->text(), name);

    // The summary shows what the reader made of each tag; the texts are the markup itself.
    const kv::PictureMetadata read = kv::ReadPictureMetadataOf(QFile::encodeName(file).toStdString());
    auto* summary = Find<TkvExifSummary>("cabtEXIF");
    for (int row = 0; row < TkvExifSummary::kRows; ++row)
      EXPECT_EQ(summary->Value(row), QString::fromStdString(read.summary[static_cast<std::size_t>(row)])) << row;
    EXPECT_EQ(summary->Value(0), QString::fromStdString(kMaker) + markup);
    EXPECT_EQ(summary->Value(1), markup);
    EXPECT_EQ(summary->Value(2), markup);

    for (auto page : {TkvExifView::Exif, TkvExifView::Maker, TkvExifView::Iptc, TkvExifView::Thumbnail})
      EXPECT_TRUE(Values(page).contains(markup)) << page << ": " << Values(page).join('\n').toStdString();
    const kv::PageRow comment = kv::SplitPageLine(markup.toStdString());
    EXPECT_EQ(Values(TkvExifView::Comment), QStringList{QString::fromStdString(comment.value)});

    ShowEverything();
    for (const QLabel* label : panel_->findChildren<QLabel*>())
      EXPECT_FALSE(kv::test::DrawnAsMarkup(label))
          << label->objectName().toStdString() << ": " << label->text().toStdString();
    EXPECT_FALSE(watch.Opened()) << "a text made the window open a file it names";
  }
}

TEST_F(MarkupTextTest, AMessageQuotesAFileNameAsTyped) {
  const QString name = "<b>broken</b><img src=\"x\">.jpg";
  Drop({Write(QString(name).remove('/'), "no picture here")});
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QString(name).remove('/'))) << messages_[0].toStdString();
  EXPECT_EQ(Find<QLabel>("lbFileInfoCaption")->text(), QString(name).remove('/'));
}

}  // namespace
