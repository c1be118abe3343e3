// SPDX-License-Identifier: GPL-3.0-or-later
// The whole way a file takes through the picture panel, offscreen: the bytes
// written as a file and dropped on the panel, then its header, its embedded
// data read and laid out into the summary and the five pages, the texts as
// the widgets hold them, and the picture decoded at the screen's scale. The
// background work is waited for within the input, so a file that stalls it
// is a hang here.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdlib>

#include "common/widgets/ErrorReport.h"
#include "modules/pqr/PictureDecoder.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/TfrmPQR.h"
#include "modules/pqr/samples/PictureSamples.h"

namespace {

struct Harness {
  QTemporaryDir folder;
  TfrmPQR panel;
  QStringList messages;

  Harness() {
    kv::SetErrorReporter([this](const QString& message) { messages << message; });
    kv::PictureSettings settings;
    settings.allTypes = true;  // every type the panel can take
    panel.InitModule(settings);
    panel.resize(542, 369);
    panel.show();
  }
};

Harness* harness = nullptr;

void Show(const QString& path) {
  harness->messages.clear();
  harness->panel.FilesDropped({path});
  harness->panel.ClearFileList();
  while (harness->panel.ShowPending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Outside text reaches a label only as plain text: markup in a file is never read as such.
void CheckLabels(const QWidget& panel) {
  for (const QLabel* label : panel.findChildren<QLabel*>())
    if (label->textFormat() != Qt::PlainText && label->text().contains(u'<')) std::abort();
}

// Every row of every page has its name and its value.
void CheckGrids(const QWidget& panel) {
  for (const QTableWidget* grid : panel.findChildren<QTableWidget*>())
    for (int row = 0; row < grid->rowCount(); ++row)
      if (!grid->item(row, 0) || !grid->item(row, 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // What the libraries underneath keep for good on first use (fonts, the
  // picture plugins, the metadata library's tables) is made here, once, and
  // is no leak of an input. The application is never destroyed: at exit its
  // devices would go after what they refer to.
  __lsan_disable();
  new QApplication(*argc, *argv);
  harness = new Harness;
  const QString warmUp = QDir(harness->folder.path()).filePath("warm-up.jpg");
  kv::samples::WriteFile(warmUp, kv::samples::JpegWith(kv::samples::PatternPicture(64, 48), kv::samples::CameraLikeJpeg()));
  Show(warmUp);
  harness->panel.grab();
  __lsan_enable();
  return 0;
}

// The name decides the decoder, as it does for a dropped file: the input is
// named for the type its first bytes announce, and a JPEG when they announce none.
QString NameFor(const QByteArray& bytes) {
  const struct {
    qsizetype at;
    QByteArray magic;
    const char* name;
  } kinds[] = {
      {0, QByteArray("BM"), "input.bmp"},
      {0, QByteArray("\x89PNG"), "input.png"},
      {8, QByteArray("WEBP"), "input.webp"},
      {0, QByteArray("II*\0", 4), "input.tif"},
      {0, QByteArray("MM\0*", 4), "input.tif"},
      {0, QByteArray("IIRO"), "input.orf"},
      {0, QByteArray("IIU\0", 4), "input.rw2"},
      {0, QByteArray("FUJIFILM"), "input.raf"},
      {0, QByteArray("\0MRM", 4), "input.mrw"},
      {6, QByteArray("HEAPCCDR"), "input.crw"},
      {8, QByteArray("crx "), "input.cr3"},
      {8, QByteArray("avif"), "input.avif"},
      {4, QByteArray("ftyp"), "input.heic"},
  };
  for (const auto& kind : kinds)
    if (bytes.mid(kind.at, kind.magic.size()) == kind.magic)
      return QString::fromLatin1(kind.name);
  return QStringLiteral("input.jpg");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString path = QDir(harness->folder.path()).filePath(NameFor(bytes));
  kv::samples::WriteFile(path, bytes);

  Show(path);
  harness->panel.grab();  // the texts laid out and drawn as the window would

  CheckLabels(harness->panel);
  CheckGrids(harness->panel);
  // One message at most for one file. A file whose picture is refused shows
  // no size, but for the containers that state it in their metadata (HEIF's
  // boxes, a raw file's tags) beside a picture that may be cut away; a
  // picture decoded from damaged data shows what could be read, with its size.
  if (harness->messages.size() > 1) std::abort();
  const auto type = kv::PictureTypeOfFile(path);
  const bool statesItsSize = type && kv::TraitsOf(*type).sizeOutlivesPicture;
  const bool shown = !harness->panel.findChild<TkvPictureView*>("imFileInfo")->Picture().isNull();
  if (!harness->messages.isEmpty() && harness->panel.ImWidth() != 1 && !statesItsSize && !shown) std::abort();
  return 0;
}
