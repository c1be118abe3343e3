// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <utility>

// Runs work away from the user-interface thread, one job at a time, and hands
// its result to arrive on the owner's thread. Only the result of the latest
// Start arrives: one that a newer Start or a Cancel has superseded is dropped,
// and a superseded job still queued never runs, so a quick walk through a
// list of big files never shows a stale one.
template <typename Result>
class TkvLatestJob {
 public:
  TkvLatestJob(QObject* owner, std::function<void(Result&)> arrive) : owner_(owner), arrive_(std::move(arrive)) {
    pool_.setMaxThreadCount(1);
  }
  // Waits for a job under way: it holds a pointer to this.
  ~TkvLatestJob() {
    pool_.clear();
    pool_.waitForDone();
  }
  TkvLatestJob(const TkvLatestJob&) = delete;
  TkvLatestJob& operator=(const TkvLatestJob&) = delete;

  void Start(std::function<Result()> work) {
    pool_.clear();
    const quint64 generation = ++generation_;
    busy_ = true;
    pool_.start([this, generation, work = std::move(work)] {
      auto result = std::make_shared<Result>(work());
      QMetaObject::invokeMethod(
          owner_, [this, generation, result] { Arrive(generation, *result); }, Qt::QueuedConnection);
    });
  }
  void Cancel() {
    pool_.clear();
    ++generation_;
    busy_ = false;
  }
  bool Busy() const { return busy_; }

 private:
  void Arrive(quint64 generation, Result& result) {
    if (generation != generation_) return;
    busy_ = false;
    arrive_(result);
  }

  QObject* owner_;
  std::function<void(Result&)> arrive_;
  QThreadPool pool_;
  quint64 generation_ = 0;
  bool busy_ = false;
};
