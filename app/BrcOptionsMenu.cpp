// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BrcOptionsMenu.h"

#include <QActionGroup>
#include <QMenu>

#include <functional>
#include <initializer_list>

#include "modules/brc/TfrmBRC.h"

namespace {

// Builds the bitrate options as nested radio menus in two steps: one call makes the empty menu, a
// later one fills it. Each caption is paired with an integer, and a click runs a small function
// that passes this integer to one setter of the panel. The panel is given the menu last, when all
// four sub-menus are in place.
struct Item {
  const char* caption;
  int value;
};

void AddOption(QMenu* pmiBRC, const char* name, const QString& title,
               std::initializer_list<Item> items, std::function<void(int)> apply) {
  QMenu* sub = pmiBRC->addMenu(title);
  sub->setObjectName(QString::fromLatin1(name));
  auto* group = new QActionGroup(sub);
  group->setExclusive(true);
  for (const Item& item : items) {
    QAction* action = sub->addAction(QString::fromLatin1(item.caption));
    action->setCheckable(true);
    action->setData(item.value);
    group->addAction(action);
    // Listens to triggered, which setChecked does not emit, so a mark set from code never calls
    // the setter.
    QObject::connect(action, &QAction::triggered, sub, [apply, value = item.value] { apply(value); });
  }
}

}  // namespace

QMenu* CreateBrcOptionsMenu(QWidget* parent) {
  auto* pmiBRC = new QMenu(QStringLiteral("Options - BRC"), parent);
  pmiBRC->setObjectName("pmiBRC");
  return pmiBRC;
}

void AddBrcOptions(QMenu* pmiBRC, TfrmBRC* brc) {
  AddOption(pmiBRC, "pmiBRCVideo", QStringLiteral("Video"),
            {{"0.0000 - 9.9999", 1}, {"1.5000 - 9.0000", 2}},
            [brc](int v) { brc->SetPrefsVideoMax(v); });
  // The captions count hours but the setter gets seconds: "2" carries 2 and arrives as 7200.
  AddOption(pmiBRC, "pmiBRCLength", QStringLiteral("Length"),
            {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}, {"9", 9}},
            [brc](int hours) { brc->SetPrefsLengthMax(hours * 3600); });
  AddOption(pmiBRC, "pmiBRCFPS", QStringLiteral("Frames/s"),
            {{"15", 15}, {"24", 24}, {"25", 25}, {"29", 29}, {"30", 30}},
            [brc](int v) { brc->SetPrefsFPS(v); });
  AddOption(pmiBRC, "pmiBRCFileSize", QStringLiteral("File Size"),
            {{"1024", 1024}, {"2048", 2048}, {"3072", 3072}, {"4096", 4096}, {"5120", 5120},
             {"6144", 6144}, {"7168", 7168}, {"8192", 8192}, {"9216", 9216}},
            [brc](int v) { brc->SetPrefsFileSize(v); });
  brc->SetOptionsMenu(pmiBRC);
}
