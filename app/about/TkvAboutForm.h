// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

#include "common/core/StringTables.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class TkvClickLabel;

// The About window: the program's name, logo, version, build date and legal
// notice, the credited people, and links to mail the maker and to open the
// home page. Created once by the main window and shown modally from there.
class TkvAboutForm : public QDialog {
  Q_OBJECT
  Q_PROPERTY(QString MailTo READ MailTo WRITE SetMailTo)
  Q_PROPERTY(QString URLHomePage READ URLHomePage WRITE SetURLHomePage)
  Q_PROPERTY(QString HomePageTXT READ HomePageTXT WRITE SetHomePageTXT)
  Q_PROPERTY(int Language READ Language WRITE SetLanguage)

 public:
  // Shows the version information of the running program.
  explicit TkvAboutForm(QWidget* parent = nullptr);
  // Shows the version information of the given executable instead.
  TkvAboutForm(const QString& executable, QWidget* parent);

  // The links start from the project's build settings; the main window may
  // replace them.
  QString MailTo() const { return mailTo_; }
  // Also shows the mail address, the link's part between "mailto:" and "?".
  void SetMailTo(const QString& value);
  QString URLHomePage() const { return urlHomePage_; }
  void SetURLHomePage(const QString& value) { urlHomePage_ = value; }
  QString HomePageTXT() const { return homePageTxt_; }
  // Also shows the text on the home page link.
  void SetHomePageTXT(const QString& value);
  int Language() const { return language_; }
  // 0 English, 1 Swedish; any other number falls back to English text by text.
  void SetLanguage(int value);

  // Adds credited names; they are shown sorted, one per line.
  void AddCredits(const QStringList& names);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* CreateLeftPanel();
  QWidget* CreateRightPanel();
  QWidget* CreateVersionPage();
  QWidget* CreateCreditsPage();
  void ReadVersionTexts(const QString& executable);
  void BuildLanguageTable();
  QString LibraryCredits() const;
  QString Text(int key) const;
  void CentreOverOwner();

  QLabel* lbProjectName_ = nullptr;
  QLabel* imLogo_ = nullptr;
  TkvClickLabel* lbMailTo_ = nullptr;
  TkvClickLabel* lbURLHomePage_ = nullptr;
  QTabWidget* pcAbout_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QLabel* lbCopyright_ = nullptr;
  QGroupBox* gbVersion_ = nullptr;
  QLabel* lblEXE_ = nullptr;
  QLabel* lblVersionEXE_ = nullptr;
  QLabel* lblDateEXE_ = nullptr;
  QGroupBox* gbCredits_ = nullptr;
  QLabel* lblCredits_ = nullptr;
  QListWidget* lbCredits_ = nullptr;

  QString mailTo_;
  QString urlHomePage_;
  QString homePageTxt_;
  int language_ = 0;
  kv::TdpStringListArray langTable_{5};
};
