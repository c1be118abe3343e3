// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include <functional>
#include <utility>

namespace {

// An icon that asks for its real self on first use.
class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> load) : load_(std::move(load)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // A copy made before first use takes the loader along and loads for itself; a later copy shares
  // the icon already loaded.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  QIcon& Icon() {
    // The loader doubles as the "not loaded yet" flag: it is cleared after one run, so even a null
    // icon is asked for only once per engine.
    if (load_) {
      icon_ = load_();
      load_ = nullptr;
    }
    return icon_;
  }

  std::function<QIcon()> load_;
  QIcon icon_;
};

}  // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(icon, option, widget);
  // The icon can outlive the style, so the loader holds a guarded pointer and yields a null icon
  // once the style is gone. The option and widget are not kept, as they may be gone by the first
  // drawing.
  QPointer<QStyle> base = baseStyle();
  return QIcon(new DeferredIconEngine([base, icon] { return base ? base->standardIcon(icon) : QIcon(); }));
}
