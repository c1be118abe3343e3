#pragma once

#include <QDialog>
#include <QStringList>

// The About window. Placeholder until the real one lands: it carries the
// interface the main window drives.
class TkvAboutForm : public QDialog {
  Q_OBJECT
  Q_PROPERTY(QString MailTo READ MailTo WRITE SetMailTo)
  Q_PROPERTY(QString URLHomePage READ URLHomePage WRITE SetURLHomePage)
  Q_PROPERTY(QString HomePageTXT READ HomePageTXT WRITE SetHomePageTXT)
  Q_PROPERTY(int Language READ Language WRITE SetLanguage)

 public:
  explicit TkvAboutForm(QWidget* parent = nullptr);

  QString MailTo() const { return mailTo_; }
  void SetMailTo(const QString& value) { mailTo_ = value; }
  QString URLHomePage() const { return urlHomePage_; }
  void SetURLHomePage(const QString& value) { urlHomePage_ = value; }
  QString HomePageTXT() const { return homePageTxt_; }
  void SetHomePageTXT(const QString& value) { homePageTxt_ = value; }
  int Language() const { return language_; }
  void SetLanguage(int value) { language_ = value; }

  // Adds credited names; they are shown sorted, one per line.
  void AddCredits(const QStringList& names) { credits_ << names; }

 private:
  QString mailTo_;
  QString urlHomePage_;
  QString homePageTxt_;
  int language_ = 0;
  QStringList credits_;
};
