// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "common/core/IniFile.h"
#include "common/widgets/ErrorReport.h"
#include "modules/pqr/ExifSummary.h"
#include "modules/pqr/TfrmPQR.h"
#include "modules/pqr/TfrmPicView.h"
#include "modules/pqr/samples/PictureSamples.h"
#include "tests/support/ModalGuard.h"

// A running picture panel over a folder of files made by the test, with the
// messages it reports collected instead of shown.
class PicturePanelTest : public testing::Test {
 protected:
  void SetUp() override {
    previousReporter_ = kv::SetErrorReporter([this](const QString& message) { messages_ << message; });
    panel_ = std::make_unique<TfrmPQR>();
    panel_->InitModule(kv::ReadPictureSettings(settings_));
    panel_->resize(542, 369);
    panel_->show();
  }
  void TearDown() override {
    if (panel_) kv::WritePictureSettings(settings_, panel_->CloseModule());
    panel_.reset();
    kv::SetErrorReporter(previousReporter_);
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString Write(const QString& name, const QByteArray& bytes) const {
    kv::samples::WriteFile(Path(name), bytes);
    return Path(name);
  }
  // Waits until everything of the file shown (embedded data, pages, picture)
  // has arrived from the background.
  void WaitForFile() const {
    if (!panel_->ShowPending()) return;
    QSignalSpy shown(panel_.get(), &TfrmPQR::fileShown);
    ASSERT_TRUE(shown.wait(60000)) << "the file was never shown whole";
  }
  void Drop(const QStringList& files) {
    panel_->FilesDropped(files);
    WaitForFile();
  }

  // The picture the preview shows once it has what it decodes for the
  // screen, opened as the user opens it, by a double click on the thumbnail.
  QImage Previewed() {
    const kv::test::ModalExpected modal;
    TfrmPicView preview;
    panel_->SetPreviewWindow(&preview);
    QTest::mouseDClick(Find("imThumb"), Qt::LeftButton);
    EXPECT_TRUE(preview.isVisible());
    WaitForFile();
    const QImage shown = preview.Picture();
    preview.close();
    panel_->SetPreviewWindow(nullptr);
    return shown;
  }

  // A file of a test's table: the name it is written under and its bytes.
  struct NamedFile {
    const char* name;
    QByteArray bytes;
  };
  // A file of a test's table, with the size and the camera maker shown for it.
  struct ShownFile {
    const char* file;
    const char* dim;
    const char* make;
  };
  // Drops the file at path, which the table's row names, and checks what is shown of it.
  void DropAndCheck(const QString& path, const ShownFile& row) {
    Drop({path});
    EXPECT_EQ(Find<QLabel>("lbDim")->text(), row.dim);
    EXPECT_EQ(Find<TkvExifSummary>("cabtEXIF")->Value(0), row.make);
  }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    T* w = panel_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  QTemporaryDir dir_;
  kv::IniFile settings_{dir_.filePath("kelvane.ini").toStdString()};
  std::unique_ptr<TfrmPQR> panel_;
  QStringList messages_;

 private:
  kv::ErrorReporter previousReporter_;
};
