// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

#include <string>
#include <vector>

// The result list look shared by the modules that list one value per line:
// read-only, borderless, lines aligned right, AccentColor on black, a
// fixed-pitch font so that the label columns line up. Each module has one,
// named alike: "meResult", read out as "Result".
class TkvResultList : public QTextEdit {
  Q_OBJECT

 public:
  explicit TkvResultList(QWidget* parent = nullptr);

  // Replaces every line.
  void SetLines(const std::vector<std::string>& lines);
  // The lines as set, character for character.
  QStringList Lines() const;

 private:
  bool hasFixedPitchFont_ = false;
};
