// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <utility>

// Runs work away from the user-interface thread, one job at a time, and hands
// its result to arrive on the thread that made it. Only the result of the latest
// Start arrives: one that a newer Start or a Cancel has superseded is dropped,
// and a superseded job still queued never runs, so a quick walk through a
// list of big files never shows a stale one.
template <typename Result>
class TkvLatestJob {
 public:
  // Made on the thread the results arrive on.
  explicit TkvLatestJob(std::function<void(Result&)> arrive) : arrive_(std::move(arrive)) {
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
      // Posted to the job's own context: a result still queued when the job
      // goes is dropped with it.
      QMetaObject::invokeMethod(
          &context_, [this, generation, result] { Arrive(generation, *result); }, Qt::QueuedConnection);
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

  QObject context_;
  std::function<void(Result&)> arrive_;
  QThreadPool pool_;
  quint64 generation_ = 0;
  bool busy_ = false;
};
