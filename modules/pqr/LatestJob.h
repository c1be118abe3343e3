// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <utility>

// Runs work away from the user-interface thread and hands its result to
// arrive on the thread that made it. Only the result of the latest Start
// arrives: one that a newer Start or a Cancel has superseded is dropped, and
// a superseded job still queued never runs, so a quick walk through a list of
// big files never shows a stale one. A superseded job already under way
// cannot be stopped; it is left to finish on its thread while the latest
// starts at once on another. Only so many are left behind: past that, the
// latest waits for the first of them to end, so a walk through a list of
// hostile files holds a few threads, not one per file.
template <typename Result>
class TkvLatestJob {
 public:
  // The superseded jobs that may still be under way beside the latest one.
  static constexpr int kMaxLeftBehind = 2;

  // Made on the thread the results arrive on.
  explicit TkvLatestJob(std::function<void(Result&)> arrive) : arrive_(std::move(arrive)) {
    pool_.setMaxThreadCount(1 + kMaxLeftBehind);
  }
  // Waits for the jobs under way, the superseded among them: each holds a
  // pointer to this.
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
