// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about/TkvAboutForm.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "common/widgets/FileDateText.h"
#include "common/widgets/tests/MarkupProbe.h"
#include "app/about/LinkOpener.h"
#include "common/core/version/VersionBlockWriter.h"
#include "common/core/version/tests/TestFiles.h"

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// A main window for the About window to centre over, and the links it opens.
class AboutFormTest : public testing::Test {
 protected:
  // SetLinkOpener() returns the opener it replaces. The new one only records the URLs, so no test
  // starts a mail program or a browser.
  AboutFormTest() : previousOpener_(kv::SetLinkOpener([this](const QUrl& url) { opened_ << url; })) {
    // A fixed, visible owner gives the form a known place to centre over; an owner that is not
    // shown is a case of its own further down.
    owner_.setGeometry(300, 200, 600, 400);
    owner_.show();
  }
  // The installed lambda captures this fixture, so it has to be taken out before the fixture is
  // gone.
  ~AboutFormTest() override { kv::SetLinkOpener(std::move(previousOpener_)); }

  template <typename T>
  T* Find(TkvAboutForm& form, const char* name) {
    // findChild() also matches subclasses, so the links, which the form holds as TkvClickLabel,
    // are found as QLabel. A control that is not found is reported by its name and null is
    // returned, as ASSERT macros only work in functions returning void.
    auto* found = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString Text(TkvAboutForm& form, const char* name) { return Find<QLabel>(form, name)->text(); }

  QWidget owner_;
  QList<QUrl> opened_;
  // Declared after opened_, so the list the lambda appends to exists before the lambda is
  // installed.
  kv::LinkOpener previousOpener_;
};

TEST_F(AboutFormTest, EveryControlCarriesItsName) {
  TkvAboutForm form(&owner_);
  for (const char* name : {"lbProjectName", "imLogo", "lbMailTo", "lbURLHomePage", "lbCopyright", "lblEXE",
                           "lblVersionEXE", "lblDateEXE", "lblCredits"}) {
    Find<QLabel>(form, name);
  }
  Find<QTabWidget>(form, "pcAbout");
  Find<QWidget>(form, "tsVersion");
  Find<QWidget>(form, "tsCredits");
  Find<QPushButton>(form, "btClose");
  Find<QGroupBox>(form, "gbVersion");
  Find<QGroupBox>(form, "gbCredits");
  // The form is not shown here, so isVisible() would be false for every child. isVisibleTo() tells
  // whether the list would appear with the form, and it must not: the credits are read from
  // lblCredits.
  EXPECT_FALSE(Find<QListWidget>(form, "lbCredits")->isVisibleTo(&form));
  EXPECT_EQ(form.size(), QSize(440, 324));
}

TEST_F(AboutFormTest, CaptionsFollowTheLanguageAndFallBackToEnglish) {
  struct Row {
    int language;
    const char* caption;
    const char* versionPage;
    const char* versionGroup;
    const char* creditsPage;
    const char* creditsGroup;
  };
  // The English texts are also expected for 3, 7 and -1 below, so a number without texts of its
  // own has to give exactly what 0 gives.
  const Row english{0, "About Kelvane", "Version", "File information", "Credits", " to "};
  const Row rows[] = {
      english,
      {1, "Om Kelvane", "Version", "Filinformation", "Tack", " för er medverkan "},
      {3, english.caption, english.versionPage, english.versionGroup, english.creditsPage, english.creditsGroup},
      {7, english.caption, english.versionPage, english.versionGroup, english.creditsPage, english.creditsGroup},
      {-1, english.caption, english.versionPage, english.versionGroup, english.creditsPage, english.creditsGroup},
  };
  TkvAboutForm form(&owner_);
  auto* pages = Find<QTabWidget>(form, "pcAbout");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.language);
    // Set by property name, which covers the Q_PROPERTY declaration along with the setter. One
    // form goes through all rows, so each change has to replace the texts of the language before
    // it.
    form.setProperty("Language", row.language);
    // The number is kept as given even when the texts fall back: after 7 the form reports 7 and
    // shows English.
    EXPECT_EQ(form.Language(), row.language);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(row.caption));
    EXPECT_EQ(pages->tabText(0), QString::fromUtf8(row.versionPage));
    EXPECT_EQ(Find<QGroupBox>(form, "gbVersion")->title(), QString::fromUtf8(row.versionGroup));
    EXPECT_EQ(pages->tabText(1), QString::fromUtf8(row.creditsPage));
    EXPECT_EQ(Find<QGroupBox>(form, "gbCredits")->title(), QString::fromUtf8(row.creditsGroup));
  }
}

TEST_F(AboutFormTest, ShowsTheVersionInformationOfTheRunningProgram) {
  TkvAboutForm form(&owner_);
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  // The running program is expected to carry the pre-release mark as long as its major version is
  // 0, so the expectation changes by itself when the version reaches 1.
  const QString suffix = KV_PROJECT_VERSION_MAJOR < 1 ? QStringLiteral(" (Pre-ßeta)") : QString();
  EXPECT_EQ(Text(form, "lblEXE"), exe.fileName() + suffix);
  EXPECT_EQ(Text(form, "lbProjectName"), "Kelvane");
  // The two leading blanks belong to the label's text; the macro is a string literal joined to
  // them at compile time.
  EXPECT_EQ(Text(form, "lblVersionEXE"), "  " KV_PROJECT_VERSION);
  EXPECT_EQ(Text(form, "lbCopyright"), QString::fromUtf8(KV_LEGAL_COPYRIGHT));
  // The expected text comes from the same helper and the default locale, so this checks which time
  // is shown, the file's last change, and not how it is formatted.
  EXPECT_EQ(Text(form, "lblDateEXE"), "  " + kv::FileDateText(exe.lastModified(), QLocale()));
}

TEST_F(AboutFormTest, PreReleaseMarkFollowsTheFlagOfTheExecutable) {
  using kv::version::VersionBlockContent;
  for (const bool preRelease : {false, true}) {
    SCOPED_TRACE(preRelease);
    // Both runs use the same strings and differ in the flag alone. The version 2.1 would not
    // suggest a pre-release, so the mark can only come from the flag.
    VersionBlockContent content{.fixed = kv::version::FixedFileInfo{.flags = preRelease ? 0x2u : 0u},
                                .strings = {{"ProductName", "Sample"}, {"FileVersion", "2.1"}}};
    // The version block is wrapped in an executable image and written to disk, because the form
    // takes a path and reads the file itself.
    const kv::version::test::TempFile exe(
        kv::version::test::BuildPeFile(kv::version::WriteVersionNode(kv::version::VersionInfoNode(content))).bytes);
    TkvAboutForm form(QString::fromStdString(exe.Path()), &owner_);
    const QString name = QFileInfo(QString::fromStdString(exe.Path())).fileName();
    EXPECT_EQ(Text(form, "lblEXE"), preRelease ? name + QStringLiteral(" (Pre-ßeta)") : name);
    EXPECT_EQ(Text(form, "lbProjectName"), "Sample");
    EXPECT_EQ(Text(form, "lblVersionEXE"), "  2.1");
    EXPECT_EQ(Text(form, "lbCopyright"), "");
  }
}

TEST_F(AboutFormTest, VersionTextsAndCreditsAreShownAsTyped) {
  using kv::version::VersionBlockContent;
  // A QLabel left on its automatic text format would render a string like this as rich text, with
  // a bold word, a link and an image.
  const std::string markup = "<b>BOLD</b><a href=\"x\">Link</a><img src=\"missing.png\">";
  VersionBlockContent content{.strings = {{"ProductName", markup}, {"FileVersion", markup},
                                          {"LegalCopyRight", markup}}};
  const kv::version::test::TempFile exe(
      kv::version::test::BuildPeFile(kv::version::WriteVersionNode(kv::version::VersionInfoNode(content))).bytes);
  TkvAboutForm form(QString::fromStdString(exe.Path()), &owner_);
  form.AddCredits({QString::fromStdString(markup)});
  form.show();
  const QString text = QString::fromStdString(markup);
  EXPECT_EQ(Text(form, "lbProjectName"), text);
  EXPECT_EQ(Text(form, "lblVersionEXE"), "  " + text);
  EXPECT_EQ(Text(form, "lbCopyright"), text);
  // Only the start is compared: the names come first, then an empty line, then the library
  // credits, which another test covers.
  EXPECT_TRUE(Text(form, "lblCredits").startsWith(text + "\n\n"));
  // Goes through all labels of the form, so one added later is covered too. Comparing text() alone
  // would not do, as it returns the same string however the label draws it.
  for (const QLabel* label : form.findChildren<QLabel*>())
    EXPECT_FALSE(kv::test::DrawnAsMarkup(label)) << label->objectName().toStdString();
  form.close();
}

TEST_F(AboutFormTest, AnExecutableWithoutVersionInformationLeavesTheTextsEmpty) {
  // Two bytes are no executable image, so there is no version block to read. The file name is
  // still shown, without a mark, and the version label keeps just its two blanks.
  const kv::version::test::TempFile exe(std::vector<std::uint8_t>{'#', '!'});
  TkvAboutForm form(QString::fromStdString(exe.Path()), &owner_);
  EXPECT_EQ(Text(form, "lblEXE"), QFileInfo(QString::fromStdString(exe.Path())).fileName());
  EXPECT_EQ(Text(form, "lbProjectName"), "");
  EXPECT_EQ(Text(form, "lblVersionEXE"), "  ");
  EXPECT_EQ(Text(form, "lbCopyright"), "");
}

TEST_F(AboutFormTest, CreditsAreListedSortedOnceAfterEveryShowing) {
  TkvAboutForm form(&owner_);
  form.AddCredits({"Mira Holm", "Ada Lindqvist", "Jonas Berg"});
  // The second round shows that opening the window again rebuilds the list: appending to the old
  // text would give each name twice.
  for (int showing = 0; showing < 2; ++showing) {
    form.show();
    EXPECT_TRUE(Text(form, "lblCredits").startsWith("Ada Lindqvist\nJonas Berg\nMira Holm\n\n"));
    EXPECT_EQ(Text(form, "lblCredits").count("Mira Holm"), 1);
    form.close();
  }
  // Names added after a showing are sorted in with the earlier ones, so Bo Ek lands between Ada
  // Lindqvist and Jonas Berg.
  form.AddCredits({"Bo Ek"});
  form.show();
  EXPECT_TRUE(Text(form, "lblCredits").startsWith("Ada Lindqvist\nBo Ek\nJonas Berg\nMira Holm\n\n"));
  EXPECT_TRUE(Find<QListWidget>(form, "lbCredits")->selectedItems().isEmpty());
}

// After the people come the libraries with their licences and the program's
// own licence, in the window's language; a language without texts is English.
TEST_F(AboutFormTest, CreditsNameTheLibrariesAndTheLicenceInTheWindowsLanguage) {
  struct Row {
    int language;
    const char* builtOn;
    const char* licence;
  };
  const Row english{0, "\nBuilt on:\n", "Kelvane is free software under the GPL-3.0-or-later."};
  // Languages 3 and 7 expect the English texts, the same fallback as for the captions.
  for (const Row& row : {english, Row{1, "\nByggt på:\n", "Kelvane är fri programvara under GPL-3.0-or-later."},
                         Row{3, english.builtOn, english.licence}, Row{7, english.builtOn, english.licence}}) {
    SCOPED_TRACE(row.language);
    TkvAboutForm form(&owner_);
    // The main window's three names.
    form.AddCredits({"Ada Lindqvist", "Jonas Berg", "Mira Holm"});
    // Set after the names were added, so the credits must follow the language the window has when
    // it is shown, not the one it had when the names came in.
    form.SetLanguage(row.language);
    form.show();
    const QString credits = Text(form, "lblCredits");
    EXPECT_TRUE(credits.startsWith(QStringLiteral("Ada Lindqvist\nJonas Berg\nMira Holm\n") +
                                   QString::fromUtf8(row.builtOn)))
        << credits.toStdString();
    // The Qt entry is matched up to its major version only, so a newer Qt 6 does not break the
    // test.
    for (const char* library : {"Qt 6.", "(LGPL-3.0-only)", "Exiv2 (GPL-2.0-or-later)", "Expat (MIT)", "zlib (Zlib)"})
      EXPECT_TRUE(credits.contains(QLatin1String(library))) << library;
    EXPECT_TRUE(credits.endsWith(QString::fromUtf8(row.licence))) << credits.toStdString();
    // All of it fits the page as the user turns to it: nothing is cut off at
    // the bottom of the group.
    Find<QTabWidget>(form, "pcAbout")->setCurrentIndex(1);
    // Lets pending layout work for the page just turned to run before its geometry is read.
    QCoreApplication::processEvents();
    auto* label = Find<QLabel>(form, "lblCredits");
    auto* group = Find<QGroupBox>(form, "gbCredits");
    EXPECT_TRUE(label->isVisible());
    // heightForWidth() is the height the wrapped text needs at the label's present width. If it
    // were larger than the label, the last lines, where the licence stands, would be cut off.
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
    EXPECT_TRUE(group->contentsRect().contains(label->geometry())) << label->geometry().height();
    form.close();
  }
}

TEST_F(AboutFormTest, OpensOnTheVersionPageCentredOverTheMainWindow) {
  TkvAboutForm form(&owner_);
  auto* pages = Find<QTabWidget>(form, "pcAbout");
  form.show();
  // Leaves the form on the other page and in the screen's corner, so the second showing has
  // something to reset.
  pages->setCurrentIndex(1);
  form.move(0, 0);
  form.close();
  form.show();
  EXPECT_EQ(pages->currentIndex(), 0);
  // Centres are whole pixels, so an odd difference in size may leave the form one pixel off.
  EXPECT_LE((form.frameGeometry().center() - owner_.frameGeometry().center()).manhattanLength(), 1);
}

TEST_F(AboutFormTest, AtAFirstRunItIsCentredOnTheScreen) {
  // Never shown, so it has no place on the screen worth centring over; the form must use the
  // screen's available area instead.
  QWidget hiddenOwner;
  TkvAboutForm form(&hiddenOwner);
  form.show();
  const QPoint screenCentre = hiddenOwner.screen()->availableGeometry().center();
  EXPECT_LE((form.frameGeometry().center() - screenCentre).manhattanLength(), 1);
}

TEST_F(AboutFormTest, LinksStartFromTheBuildSettingsAndOpenThroughTheDesktop) {
  TkvAboutForm form(&owner_);
  // The address and the home page are string literals set by the build, joined here with the text
  // around them.
  EXPECT_EQ(form.MailTo(), "mailto:" KELVANE_MAIL_ADDRESS "?subject=Kelvane");
  EXPECT_EQ(form.URLHomePage(), KELVANE_HOME_PAGE);
  EXPECT_EQ(Text(form, "lbMailTo"), KELVANE_MAIL_ADDRESS);

  form.SetMailTo("mailto:someone@example.com?subject=Kelvane");
  form.SetURLHomePage("https://example.com/kelvane/");
  form.setProperty("HomePageTXT", "example.com/kelvane");
  // Only the part between the scheme and the question mark is shown, while the click below has to
  // open the whole link.
  EXPECT_EQ(Text(form, "lbMailTo"), "someone@example.com");
  EXPECT_EQ(Text(form, "lbURLHomePage"), "example.com/kelvane");

  form.show();
  QTest::mouseClick(Find<QLabel>(form, "lbMailTo"), Qt::LeftButton);
  QTest::mouseClick(Find<QLabel>(form, "lbURLHomePage"), Qt::LeftButton);
  // A click on an ordinary label must open nothing, so the list holds just the two links, in the
  // order they were clicked.
  QTest::mouseClick(Find<QLabel>(form, "lbProjectName"), Qt::LeftButton);
  EXPECT_EQ(opened_, (QList<QUrl>{QUrl("mailto:someone@example.com?subject=Kelvane"),
                                  QUrl("https://example.com/kelvane/")}));
}

TEST_F(AboutFormTest, LinksTurnBoldUnderThePointer) {
  TkvAboutForm form(&owner_);
  for (const char* name : {"lbMailTo", "lbURLHomePage"}) {
    SCOPED_TRACE(name);
    auto* link = Find<QLabel>(form, name);
    // The events are sent straight to the label, so the result does not depend on where the real
    // pointer is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->font().bold());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->font().bold());
  }
}

TEST_F(AboutFormTest, OkClosesWithTheResultOk) {
  TkvAboutForm form(&owner_);
  // Opened with show() rather than exec(), which would block here; the outcome is read from
  // result() afterwards.
  form.show();
  auto* ok = Find<QPushButton>(form, "btClose");
  // As the default button it is also pressed by Enter.
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(ok->text(), "OK");
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(AboutFormTest, TheLogoIsDrawnAndNamedForScreenReaders) {
  TkvAboutForm form(&owner_);
  auto* logo = Find<QLabel>(form, "imLogo");
  EXPECT_FALSE(logo->pixmap().isNull());
  // A label that shows a picture has no text to read out, so it needs a name of its own.
  EXPECT_FALSE(logo->accessibleName().isEmpty());
}

}  // namespace
