// SPDX-License-Identifier: GPL-3.0-or-later
// The panel over camera files nobody on the project made, against what a
// widely used metadata tool reads from them (expected.json) and the maker
// notes the library's own command decodes (exiv2_counts.json).
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

#include "modules/pqr/ExifSummary.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/tests/PanelFixture.h"

namespace {

// The build has to define KV_PICTURES_DIR as a string literal, because QStringLiteral accepts
// nothing else.
const QString kPictures = QStringLiteral(KV_PICTURES_DIR);

// Indexes a JSON array of objects by the text each holds under the given key; of two entries with
// the same key the later one wins. A file that can't be opened is recorded as a failure and yields
// an empty table, since a function that returns a value can't use a fatal ASSERT.
QHash<QString, QJsonObject> Load(const QString& name, const char* key) {
  QFile file(kPictures + "/" + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "the real camera pictures are missing: " << name.toStdString();
  QHash<QString, QJsonObject> byFile;
  for (const QJsonValue& entry : QJsonDocument::fromJson(file.readAll()).array())
    byFile.insert(entry[key].toString(), entry.toObject());
  return byFile;
}

class RealPicturesPanelTest : public PicturePanelTest {
 protected:
  // Both helpers read what the panel shows at that moment, so the wanted file has to be selected
  // and loaded first.
  QString Summary(int row) const { return Find<TkvExifSummary>("cabtEXIF")->Value(row); }
  int Rows(const char* grid) const { return Find<QTableWidget>(grid)->rowCount(); }
};

TEST_F(RealPicturesPanelTest, EveryCameraFileShowsTheValuesItHolds) {
  const auto expected = Load("expected.json", "SourceFile");
  const auto counts = Load("exiv2_counts.json", "file");
  QStringList files;
  for (const QString& name : expected.keys()) files << kPictures + "/" + name;
  Drop(files);
  auto* list = Find<QListWidget>("lbFileList");
  ASSERT_EQ(list->count(), expected.size());

  QSet<QString> makersWithNotes;
  for (int row = 0; row < list->count(); ++row) {
    list->setCurrentRow(row);
    WaitForFile();
    const QString name = list->item(row)->text();
    SCOPED_TRACE(name.toStdString());
    // The tool's values of the EXIF directories, not those of maker notes or other blocks.
    const QJsonObject tool = expected[name]["grouped"].toObject();
    const QJsonObject frame = expected[name]["identify"].toObject();
    EXPECT_EQ(Find<QLabel>("lbDim")->text(),
              QStringLiteral("%1 x %2").arg(frame["width"].toInt()).arg(frame["height"].toInt()));
    if (!counts[name]["exif"].toInt()) {
      EXPECT_EQ(Summary(0), "");
      continue;
    }
    EXPECT_EQ(Summary(0), tool["IFD0:Make"].toString().trimmed());
    EXPECT_EQ(Summary(1), tool["IFD0:Model"].toString().trimmed());
    EXPECT_EQ(Summary(2), tool["IFD0:ModifyDate"].toString());
    if (tool.contains("ExifIFD:ExifImageWidth")) {
      EXPECT_EQ(Summary(3), QStringLiteral("%1 x %2")
                                .arg(tool["ExifIFD:ExifImageWidth"].toInt())
                                .arg(tool["ExifIFD:ExifImageHeight"].toInt()));
    }
    if (tool.contains("ExifIFD:ISO")) {
      EXPECT_EQ(Summary(4), QString::number(tool["ExifIFD:ISO"].toInt()));
    }
    if (tool.contains("ExifIFD:FNumber")) {
      EXPECT_NEAR(Summary(5).remove(u'F').toDouble(), tool["ExifIFD:FNumber"].toDouble(), 0.05) << Summary(5).toStdString();
    }
    EXPECT_GT(Rows("vleEXIF"), 0);
    if (counts[name]["makernote_tags"].toInt() > 0) {
      EXPECT_GT(Rows("vleMaker"), 0);
      makersWithNotes << Summary(0);
    }
  }
  EXPECT_GE(makersWithNotes.size(), 6);
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

// Where a page's exact content doesn't matter, the row counts are lower bounds, so a library that
// decodes a few more tags doesn't break the test. Column 1 of the comment grid holds the text.
TEST_F(RealPicturesPanelTest, FivePagesFillFromRealFiles) {
  Drop({kPictures + "/Canon.jpg"});
  EXPECT_GT(Rows("vleEXIF"), 20);
  EXPECT_GT(Rows("vleMaker"), 20);
  Drop({kPictures + "/ExifTool.jpg"});
  EXPECT_GT(Rows("vleIPTC"), 10);
  EXPECT_EQ(Rows("vleComment"), 1);
  EXPECT_EQ(Find<QTableWidget>("vleComment")->item(0, 1)->text(), "a comment");
  Drop({kPictures + "/exiv2-canon-eos-d30.jpg"});
  EXPECT_GT(Rows("vleThumbnail"), 2);
  EXPECT_FALSE(Find<TkvPictureView>("imThumb")->Picture().isNull()) << "the embedded thumbnail";
}

}  // namespace
