// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/brc/BrcOptionsMenu.h"

#include <QActionGroup>
#include <QMenu>

#include <vector>

#include "modules/brc/TfrmBRC.h"

namespace {

// A sub-menu of radio items: item i stands for values[i] (its caption unless
// captions are given), the option value for values[i] times `unit`.
struct Option {
  const char* name;
  const char* title;
  std::vector<int> values;
  std::vector<const char*> captions;
  int unit;
  int (TfrmBRC::*read)() const;
  void (TfrmBRC::*write)(int);
};

const std::vector<Option>& Options() {
  static const std::vector<Option> options{
      {"pmiBRCVideo",
       "Video",
       {1, 2},
       {"0.0000 - 9.9999", "1.5000 - 9.0000"},
       1,
       &TfrmBRC::PrefsVideoMax,
       &TfrmBRC::SetPrefsVideoMax},
      {"pmiBRCLength",
       "Length",
       {1, 2, 3, 4, 5, 6, 7, 8, 9},
       {},
       3600,
       &TfrmBRC::PrefsLengthMax,
       &TfrmBRC::SetPrefsLengthMax},
      {"pmiBRCFPS", "Frames/s", {15, 24, 25, 29, 30}, {}, 1, &TfrmBRC::PrefsFPS, &TfrmBRC::SetPrefsFPS},
      {"pmiBRCFileSize",
       "File Size",
       {1024, 2048, 3072, 4096, 5120, 6144, 7168, 8192, 9216},
       {},
       1,
       &TfrmBRC::PrefsFileSize,
       &TfrmBRC::SetPrefsFileSize},
  };
  return options;
}

}  // namespace

QMenu* CreateBrcOptionsMenu(QWidget* parent) {
  auto* pmiBRC = new QMenu(QStringLiteral("Options - BRC"), parent);
  pmiBRC->setObjectName("pmiBRC");
  return pmiBRC;
}

void AddBrcOptions(QMenu* pmiBRC, TfrmBRC* brc) {
  for (const Option& option : Options()) {
    QMenu* sub = pmiBRC->addMenu(QString::fromLatin1(option.title));
    sub->setObjectName(QString::fromLatin1(option.name));
    auto* group = new QActionGroup(sub);
    for (std::size_t i = 0; i < option.values.size(); ++i) {
      const int value = option.values[i];
      QAction* item = group->addAction(option.captions.empty() ? QString::number(value)
                                                               : QString::fromLatin1(option.captions[i]));
      item->setCheckable(true);
      item->setData(value);
      sub->addAction(item);
      QObject::connect(item, &QAction::triggered, sub,
                       [brc, &option, value] { (brc->*option.write)(value * option.unit); });
    }
  }
}

void CheckBrcOptions(QMenu* pmiBRC, const TfrmBRC& brc) {
  for (const Option& option : Options()) {
    const int value = (brc.*option.read)();
    for (QAction* item : pmiBRC->findChild<QMenu*>(QString::fromLatin1(option.name))->actions())
      if (item->data().toInt() * option.unit == value) item->setChecked(true);
  }
}
