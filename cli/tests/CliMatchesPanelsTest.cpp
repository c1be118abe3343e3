// SPDX-License-Identifier: GPL-3.0-or-later
// One table of inputs run through the panels and through kelvane-calc: the
// program prints byte for byte the texts the window shows, the result lists
// flush right as the window aligns them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/tests/RunCli.h"
#include "common/widgets/ResultList.h"
#include "common/widgets/SaveDialog.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "modules/bbc/TfrmBBC.h"
#include "modules/brc/TfrmBRC.h"
#include "modules/cia/TfrmCIA.h"
#include "modules/cpg/TfrmCPG.h"
#include "modules/tbo/DateTimePicker.h"
#include "modules/tbo/TfrmTBO.h"
#include "modules/tbo/core/DateTime.h"
#include "tests/support/PasteKeys.h"

namespace {

using Lines = std::vector<std::string>;

// A panel in its own host, started and closed as the main window does, with
// the values a first run starts with.
template <typename Panel>
class Started {
 public:
  Started() {
    // The host becomes the panel's parent and so its owner, which is why nothing here deletes the
    // panel.
    panel_ = new Panel(&host_);
    // Decided at compile time: a panel that declares a nested Settings type gets a
    // default-constructed one, the others start without an argument.
    if constexpr (requires { typename Panel::Settings; })
      panel_->InitModule(typename Panel::Settings{});
    else
      panel_->InitModule();
    host_.show();
  }
  // The destructor's body runs before the members are destroyed, so the panel and its host still
  // exist when the module closes.
  ~Started() { panel_->CloseModule(); }
  template <typename T>
  T* Find(const char* name) const {
    // EXPECT_TRUE records a failure but does not stop, so a name that is not found is reported and
    // null is still returned.
    T* w = panel_->template findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  Panel* operator->() const { return panel_; }
  Lines ResultLines() const {
    Lines lines;
    for (const QString& line : Find<TkvResultList>("meResult")->Lines())
      lines.push_back(line.toStdString());
    return lines;
  }
  // The text must be an exact entry of the box. The assertion leaves only this function, so the
  // test goes on with the box unchanged and the failure recorded.
  void Choose(const char* box, const QString& text) const {
    QComboBox* list = Find<QComboBox>(box);
    const int i = list->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    list->setCurrentIndex(i);
  }
  std::string Text(const char* name) const {
    // A field may be a line edit or a label. The first lookup fails silently; only the second,
    // through Find, reports a name that is neither.
    if (auto* edit = panel_->template findChild<QLineEdit*>(QString::fromLatin1(name)))
      return edit->text().toStdString();
    return Find<QLabel>(name)->text().toStdString();
  }

 private:
  QWidget host_;
  Panel* panel_ = nullptr;
};

// The value is pasted into the field as a user pastes it, with Ctrl+V.
Lines Bbc(const QString& value, const QString& denomination, bool fixed) {
  Started<TfrmBBC> bbc;
  bbc.Choose("cbDenomination", denomination);
  bbc.Find<QCheckBox>("cxFixDec")->setChecked(fixed);
  kv::test::PasteInto(bbc.Find<QLineEdit>("nseValue"), value);
  return bbc.ResultLines();
}

// A Flow or Velocity value also takes its time unit.
Lines Cia(const QString& value, const QString& family, const QString& unit, bool fixed,
          const QString& timeUnit = {}) {
  Started<TfrmCIA> cia;
  cia.Choose("cbMain", family);
  cia.Choose("cbSub", unit);
  if (!timeUnit.isEmpty()) cia.Choose("cbSub2", timeUnit);
  cia.Find<QCheckBox>("cxFixDec")->setChecked(fixed);
  QLineEdit* field = cia.Find<QLineEdit>("nseValue");
  field->selectAll();
  kv::test::PasteInto(field, value);
  return cia.ResultLines();
}

// The time of day becomes milliseconds: 16:06:50 is 58010 seconds, thus 58010000.
double At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return kv::EncodeDateTime({year, month, day, ((hour * 60 + minute) * 60 + second) * 1000});
}

Lines Tbo(double t1, double t2) {
  Started<TfrmTBO> tbo;
  for (const auto& [date, time, t] :
       {std::tuple{"dtpDate1", "dtpTime1", t1}, std::tuple{"dtpDate2", "dtpTime2", t2}}) {
    // Both pickers of a pair get the whole date-time, not a half each.
    tbo.Find<TkvDateTimePicker>(date)->SetValue(t);
    tbo.Find<TkvDateTimePicker>(time)->SetValue(t);
  }
  QTest::mouseClick(tbo.Find<QPushButton>("btCalcBtw"), Qt::LeftButton);
  return tbo.ResultLines();
}

// The table compares Cpg({}) with a bare cpg, so these defaults have to equal the program's own:
// the first chapters fall at 0, 4 and 7 seconds.
struct CpgInput {
  int beginAt = 4000, interval = 3000, chapters = 10, decimals = 3;
};

// The fields set through their up/down controls (the decimals cannot be typed).
void Fill(const Started<TfrmCPG>& cpg, const CpgInput& in) {
  const std::pair<const char*, int> fields[] = {{"nseBeginAt", in.beginAt},
                                                {"nseInterval", in.interval},
                                                {"nseChapters", in.chapters},
                                                {"nseDecimals", in.decimals}};
  for (const auto& [name, value] : fields) cpg.Find<TdpNumSpinEdit>(name)->UD()->SetPosition(value);
  QTest::mouseClick(cpg.Find<QPushButton>("btnGenerate"), Qt::LeftButton);
}

Lines Cpg(const CpgInput& in) {
  Started<TfrmCPG> cpg;
  Fill(cpg, in);
  Lines lines;
  // A line break at the end of the text would give one more, empty line here, and Printed would
  // print it too.
  for (const QString& line : cpg.Find<QTextEdit>("meChapterlist")->toPlainText().split('\n'))
    lines.push_back(line.toStdString());
  return lines;
}

// What the bitrate panel's bands show, in the program's five lines.
struct BrcInput {
  // A member left at its null, -1 or 0 leaves that control as the panel started it, so Brc({})
  // shows the first-run state.
  const char* lockButton = nullptr;  // btnBitrate, btnLength or btnFileSize
  // The video slider counts in steps of 0.0001 Mbps: 45000 matches --video 4.5 and 10 matches
  // 0.001. Length is in seconds and size in MB.
  int video = -1, length = -1, size = -1;
  const char* streams = nullptr;
  const char* format = nullptr;
  const char* rate = nullptr;
  int fps = 0;
};

// The lock button is pressed before any slider moves, so each move is made with that lock in
// force. The sliders follow in a fixed order: video, length, size.
Lines Brc(const BrcInput& in) {
  Started<TfrmBRC> brc;
  if (in.streams) brc.Choose("cbAudioStreams", in.streams);
  if (in.format) brc.Choose("cbAudioFormat", in.format);
  if (in.rate) brc.Choose("cbAudioBitrate", in.rate);
  if (in.fps) brc->SetPrefsFPS(in.fps);
  if (in.lockButton) QTest::mouseClick(brc.Find<QPushButton>(in.lockButton), Qt::LeftButton);
  if (in.video >= 0) brc.Find<QSlider>("tbVideoBitrate")->setValue(in.video);
  if (in.length >= 0) brc.Find<QSlider>("tbLength")->setValue(in.length);
  if (in.size >= 0) brc.Find<QSlider>("tbFileSize")->setValue(in.size);
  // Fifteen blanks, the width of "Video bitrate  ", put the seconds and frames under the values of
  // the labelled lines.
  const std::string indent(15, ' ');
  // Seconds and their label are joined without a blank and frames with one, so the blank in "3600
  // seconds." has to come from the panel's own texts.
  return {"Video bitrate  " + brc.Text("nseVideoBitrate") + " Mbps",
          "Length         " + brc.Find<QTimeEdit>("dtpLength")->text().toStdString(),
          indent + brc.Text("lbSeconds") + brc.Text("lbSecondsLabel"),
          indent + brc.Text("lbFrames") + " " + brc.Text("lbFramesLabel"),
          "File size      " + brc.Text("nseFileSize") + " " +
              brc.Find<TdpNumSpinEdit>("nseFileSize")->Title()->text().toStdString()};
}

// The list as printed: each line flush right in the width of the longest
// (in characters), or as it is.
std::string Printed(const Lines& lines, bool flushRight) {
  // Measured on the QString, not in UTF-8 bytes, so a separator of several bytes still counts as
  // one column. With "5" beside "1,000" the width is 5 and the first line gets four blanks.
  std::size_t width = 0;
  for (const std::string& line : lines)
    width = std::max<std::size_t>(width, QString::fromStdString(line).size());
  std::string out;
  for (const std::string& line : lines) {
    if (flushRight)
      out +=
          std::string(width - static_cast<std::size_t>(QString::fromStdString(line).size()), ' ');
    out += line + "\n";
  }
  return out;
}

constexpr const char* kC = "C";
constexpr const char* kUs = "en_US.UTF-8";
constexpr const char* kDe = "de_DE.UTF-8";
constexpr const char* kSv = "sv_SE.UTF-8";
constexpr const char* kNb = "nb_NO.UTF-8";

struct Case {
  std::vector<std::string> args;
  const char* locale;  // on both sides
  std::function<Lines()> panel;
  bool flushRight = true;
};

TEST(CliMatchesPanels, SameInputsSameTexts) {
  if (kvcli_test::Locales().empty())
    GTEST_SKIP() << "no locale sources to make en_US, de_DE, sv_SE and nb_NO from";
  const Case cases[] = {
      // No regional settings (C): "." and ","; Swedish and Norwegian group
      // with the same no-break space on both sides.
      {{"bbc", "1234567"}, kC, [] { return Bbc("1234567", "bit", true); }},
      {{"bbc", "1234567"}, kSv, [] { return Bbc("1234567", "bit", true); }},
      {{"bbc", "1234567"}, kNb, [] { return Bbc("1234567", "bit", true); }},
      {{"bbc", "1536,5", "KB", "--general"}, kSv, [] { return Bbc("1536,5", "kilobyte", false); }},
      {{"cia", "1234,5", "Acres"}, kSv, [] { return Cia("1234,5", "Area", "Acres", true); }},
      {{"cia", "1234.5", "Acres"}, kC, [] { return Cia("1234.5", "Area", "Acres", true); }},
      {{"tbo", "between", "2024-01-01", "2025-01-01"},
       kSv,
       [] { return Tbo(At(2024, 1, 1), At(2025, 1, 1)); }},
      {{"tbo", "between", "2024-01-01", "2025-01-01"},
       kC,
       [] { return Tbo(At(2024, 1, 1), At(2025, 1, 1)); }},
      {{"brc"}, kC, [] { return Brc({}); }, false},
      {{"brc"}, kSv, [] { return Brc({}); }, false},
      // Pasted with a line break, a tab, no-break spaces or a typeset minus sign.
      {{"bbc", "1536\n", "KB"}, kUs, [] { return Bbc("1536\n", "kilobyte", true); }},
      {{"bbc", "\t1536,5\t", "KB"}, kDe, [] { return Bbc("\t1536,5\t", "kilobyte", true); }},
      {{"bbc", "\u00a01536\u00a0", "KB"},
       kSv,
       [] { return Bbc("\u00a01536\u00a0", "kilobyte", true); }},
      {{"bbc", "\u22121", "KB"}, kC, [] { return Bbc("\u22121", "kilobyte", true); }},
      {{"cia", "\u221240\r\n", "Celsius"},
       kSv,
       [] { return Cia("\u221240\r\n", "Temperature", "Celsius", true); }},
      {{"bbc", "1536", "KB"}, kUs, [] { return Bbc("1536", "kilobyte", true); }},
      {{"bbc", "1536", "KB"}, kDe, [] { return Bbc("1536", "kilobyte", true); }},
      {{"bbc", "1", "--general"}, kUs, [] { return Bbc("1", "bit", false); }},
      {{"bbc", "1", "exabyte"}, kUs, [] { return Bbc("1", "exabyte", true); }},
      {{"bbc", "1,5e3", "Gb", "--general"}, kDe, [] { return Bbc("1,5e3", "gigabit", false); }},
      {{"bbc", "--", "-0.001"}, kUs, [] { return Bbc("-0.001", "bit", true); }},
      {{"bbc", "0"}, kUs, [] { return Bbc("0", "bit", true); }},
      {{"cia", "100", "Celsius"}, kUs, [] { return Cia("100", "Temperature", "Celsius", true); }},
      {{"cia", "1", "Years", "--general"}, kUs, [] { return Cia("1", "Time", "Years", false); }},
      {{"cia", "1234,5", "Acres"}, kDe, [] { return Cia("1234,5", "Area", "Acres", true); }},
      {{"cia", "1e308", "Parsecs"},
       kUs,
       [] { return Cia("1e308", "Distance", "Parsecs", true); }},
      {{"cia", "100", "Kilometers/Hours"},
       kUs,
       [] { return Cia("100", "Velocity", "Kilometers", true, "Hours"); }},
      {{"cia", "1,5", "ukgallons/minutes", "--general"},
       kDe,
       [] { return Cia("1,5", "Flow", "UKGallons", false, "Minutes"); }},
      {{"cia", "1e297", "Meters/MilliSeconds"},
       kUs,
       [] { return Cia("1e297", "Velocity", "Meters", true, "MilliSeconds"); }},
      {{"tbo", "between", "2024-01-01", "2025-01-01"},
       kUs,
       [] { return Tbo(At(2024, 1, 1), At(2025, 1, 1)); }},
      {{"tbo", "between", "1899-12-29T06:00", "2006-04-16T16:06:50"},
       kDe,
       [] { return Tbo(At(1899, 12, 29, 6), At(2006, 4, 16, 16, 6, 50)); }},
      {{"cpg"}, kUs, [] { return Cpg({}); }, false},
      {{"cpg", "--begin", "4005", "--interval", "0", "--chapters", "4", "--decimals", "1"},
       kDe,
       [] {
         return Cpg({4005, 0, 4, 1});
       },
       false},
      {{"cpg", "--begin", "30000", "--interval", "30000", "--chapters", "97"},
       kUs,
       [] {
         return Cpg({30000, 30000, 97, 3});
       },
       false},
      {{"brc"}, kUs, [] { return Brc({}); }, false},
      {{"brc"}, kDe, [] { return Brc({}); }, false},
      {{"brc", "--lock", "size", "--video", "4.5", "--length", "3600"},
       kUs,
       [] { return Brc({.lockButton = "btnFileSize", .video = 45000, .length = 3600}); },
       false},
      {{"brc", "--lock", "length", "--video", "2", "--size", "700", "--audio-format", "pcm",
        "--fps", "30"},
       kUs,
       [] {
         return Brc(
             {.lockButton = "btnLength", .video = 20000, .size = 700, .format = "PCM", .fps = 30});
       },
       false},
      {{"brc", "--lock", "video", "--length", "5400", "--size", "4400", "--audio-streams", "2",
        "--audio-bitrate", "192"},
       kDe,
       [] {
         return Brc({.lockButton = "btnBitrate",
                     .length = 5400,
                     .size = 4400,
                     .streams = "2 streams",
                     .rate = "192"});
       },
       false},
      // Muted, with the length at its end: the corrections stop at the bounds.
      {{"brc", "--lock", "length", "--audio-streams", "0", "--video", "0.001", "--size", "5000"},
       kUs,
       [] {
         return Brc({.lockButton = "btnLength", .video = 10, .size = 5000, .streams = "0 <MUTE>"});
       },
       false},
  };
  for (const Case& c : cases) {
    std::string call;
    for (const std::string& a : c.args) call += a + " ";
    SCOPED_TRACE(call + "in " + c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const Lines shown = c.panel();
    const kvcli_test::Outcome run = kvcli_test::RunCli(c.args, c.locale);
    EXPECT_EQ(run.out, Printed(shown, c.flushRight)) << run.err;
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Each file type the panel's Save offers, written by the program's --format
// of the same name: the same bytes.
TEST(CliMatchesPanels, ChapterFilesOfEveryFormat) {
  QTemporaryDir dir;
  // These values are repeated as text in args below; both have to change together.
  const CpgInput in{1500, 25000, 5, 2};
  // The position i is handed to the panel as the chosen file type, so this order has to be that of
  // the panel's Save list.
  const char* const formats[] = {"txt", "matroska", "ogm", "ffmetadata", "timestamps"};
  for (int i = 0; i < static_cast<int>(std::size(formats)); ++i) {
    SCOPED_TRACE(formats[i]);
    const QString saved = dir.filePath(QStringLiteral("panel-%1").arg(i));
    // Stands in for the save dialog and answers with the path and type at once. It refers to saved
    // and i, so it must be taken out again before this turn of the loop ends.
    const kv::SaveAsker previous = kv::SetSaveAsker([&](QWidget*, const kv::SaveRequest&) {
      return std::optional<kv::SaveAnswer>({saved, i});
    });
    {
      // The inner block closes the panel before the previous asker returns and before the saved
      // file is read.
      Started<TfrmCPG> cpg;
      Fill(cpg, in);
      QTest::mouseClick(cpg.Find<QPushButton>("btnSave"), Qt::LeftButton);
    }
    kv::SetSaveAsker(previous);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string panelBytes = file.readAll().toStdString();
    const std::vector<std::string> args{"cpg",   "--begin",    "1500",    "--interval",
                                        "25000", "--chapters", "5",       "--decimals",
                                        "2",     "--format",   formats[i]};
    const std::string written = dir.filePath(QStringLiteral("cli-%1").arg(i)).toStdString();
    std::vector<std::string> toFile = args;
    toFile.insert(toFile.end(), {"-o", written});
    const kvcli_test::Outcome run = kvcli_test::RunCli(toFile);
    EXPECT_EQ(run.status, 0) << run.err;
    // With -o everything goes to the file, so nothing may reach standard output.
    EXPECT_EQ(run.out, "");
    QFile cli(QString::fromStdString(written));
    ASSERT_TRUE(cli.open(QIODevice::ReadOnly));
    EXPECT_EQ(cli.readAll().toStdString(), panelBytes);
    // The same bytes on standard output without -o.
    EXPECT_EQ(kvcli_test::RunCli(args).out, panelBytes);
  }
}

}  // namespace
