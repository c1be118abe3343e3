// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for a file manager in the drop flows: a small window that starts
// a drag of the files named on its command line whenever a mouse button is
// pressed on it. The drag offers the files' addresses as a URI list and as
// plain text, the two forms a file manager offers, so a target that reads the
// text instead of the files shows up as a wrong value.
//
// Each finished drag prints one line with the action the target took
// ("CopyAction", or "IgnoreAction" for a refused drop). The program stays up
// for further drags until it is ended, so a target can still fetch the data
// of a drop after the drag has returned.
#include <QApplication>
#include <QDrag>
#include <QMetaEnum>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
 public:
  explicit DragSource(QList<QUrl> urls) : urls_(std::move(urls)) {
    setWindowTitle(QStringLiteral("kv-drag-source"));
    setFixedSize(120, 80);
  }

 protected:
  void mousePressEvent(QMouseEvent* /*event*/) override {
    auto* data = new QMimeData;
    data->setUrls(urls_);
    QStringList lines;
    for (const QUrl& url : urls_) lines << url.toString();
    data->setText(lines.join(QLatin1Char('\n')));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    std::printf("%s\n", QMetaEnum::fromType<Qt::DropAction>().valueToKey(action));
    std::fflush(stdout);
  }

 private:
  QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QList<QUrl> urls;
  for (const QString& name : QApplication::arguments().mid(1)) urls << QUrl::fromLocalFile(name);
  DragSource source(urls);
  source.show();
  return QApplication::exec();
}
