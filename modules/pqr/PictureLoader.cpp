// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/PictureLoader.h"

#include "modules/pqr/PictureDecoder.h"

// Runs each decode on a one-thread pool and posts the result back to this object's thread, where a
// generation number decides whether it still counts.
TkvPictureLoader::TkvPictureLoader(QObject* parent) : QObject(parent) {
  // One decode at a time: a superseded one still queued is simply cleared.
  pool_.setMaxThreadCount(1);
}

TkvPictureLoader::~TkvPictureLoader() {
  // A decode already running uses this object, so it must finish before the members go.
  pool_.clear();
  pool_.waitForDone();
}

void TkvPictureLoader::Load(const QString& fileName, QSize bound) {
  pool_.clear();
  const quint64 generation = ++generation_;
  busy_ = true;
  pool_.start([this, generation, fileName, bound] {
    const kv::DecodedPicture decoded = kv::DecodePicture(fileName, bound);
    QMetaObject::invokeMethod(
        this, [this, generation, decoded] { Arrive(generation, decoded.picture, decoded.problem); },
        Qt::QueuedConnection);
  });
}

void TkvPictureLoader::Cancel() {
  pool_.clear();
  // A running decode is not stopped; the new number makes Arrive drop its result.
  ++generation_;
  busy_ = false;
}

void TkvPictureLoader::Arrive(quint64 generation, const QImage& picture, const QString& problem) {
  if (generation != generation_) return;
  busy_ = false;
  if (problem.isEmpty())
    emit loaded(picture);
  else
    emit failed(problem);
}
