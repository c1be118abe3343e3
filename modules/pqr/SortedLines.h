#pragma once

#include <QStringList>

// A list of "name = value" lines that stays sorted without regard to case and
// ignores a line that compares equal to one it already holds.
class TkvSortedLines {
 public:
  void Add(const QString& line) {
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), line, Less);
    if (at != lines_.end() && !Less(line, *at)) return;
    lines_.insert(at, line);
  }
  void Clear() { lines_.clear(); }
  const QStringList& Lines() const { return lines_; }

 private:
  static bool Less(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

  QStringList lines_;
};
