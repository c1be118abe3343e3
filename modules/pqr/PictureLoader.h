// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>

// Decodes pictures away from the user-interface thread. Only the result of
// the latest Load arrives: one that a newer Load has superseded is dropped,
// so a quick walk through a list of big pictures never shows a stale one.
class TkvPictureLoader : public QObject {
  Q_OBJECT

 public:
  explicit TkvPictureLoader(QObject* parent = nullptr);
  ~TkvPictureLoader() override;

  // Decodes fileName large enough to fill bound (see kv::DecodePicture).
  void Load(const QString& fileName, QSize bound);
  // Drops the result of the Load under way, if any.
  void Cancel();
  bool Busy() const { return busy_; }

 signals:
  void loaded(const QImage& picture);
  void failed(const QString& message);

 private:
  void Arrive(quint64 generation, const QImage& picture, const QString& problem);

  QThreadPool pool_;
  quint64 generation_ = 0;
  bool busy_ = false;
};
