// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTimeZone>

#include "app/about/AboutLinks.h"
#include "common/widgets/FileDateText.h"

namespace {

// Checks two text helpers against fixed inputs without making a window: the date and time text of
// a file, and the mail address cut out of a link.
TEST(FileDateText, ShortDateAndLongTimeWithoutZoneTimeLeftOutAtMidnight) {
  struct Row {
    QLocale locale;
    QTime time;
    const char* text;
  };
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QLocale sweden(QLocale::Swedish, QLocale::Sweden);
  // One millisecond past midnight still counts as a time and reads 12:00:00 AM; only exactly 0:00
  // leaves the time out.
  const Row rows[] = {
      {us, QTime(8, 5, 3), "12/15/26 8:05:03 AM"},
      {us, QTime(0, 0), "12/15/26"},
      {us, QTime(0, 0, 0, 1), "12/15/26 12:00:00 AM"},
      {sweden, QTime(23, 59, 59), "2026-12-15 23:59:59"},
      {sweden, QTime(0, 0), "2026-12-15"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // The locale is passed in, so the expected texts do not depend on the machine's settings.
    EXPECT_EQ(kv::FileDateText(QDateTime(QDate(2026, 12, 15), row.time), row.locale), row.text);
  }
}

TEST(AboutLinks, MailAddressIsTheLinkBetweenSchemeAndQuery) {
  EXPECT_EQ(kv::MailAddressOf("mailto:a@b.org?subject=Kelvane"), "a@b.org");
  EXPECT_EQ(kv::MailAddressOf("MAILTO:a@b.org"), "a@b.org");
  EXPECT_EQ(kv::MailAddressOf("a@b.org"), "a@b.org");
  EXPECT_EQ(kv::MailAddressOf(""), "");
}

}  // namespace
