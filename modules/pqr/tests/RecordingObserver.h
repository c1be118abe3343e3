// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "modules/pqr/core/ResolutionObserver.h"

// Writes every report of the model as one short line, in the order received;
// the document size, which follows nearly every other change, in a log of its own.
class RecordingObserver : public kv::ResolutionObserver {
 public:
  std::vector<std::string> log;
  std::vector<std::string> documentLog;

  void PixWChanged(int width) override { log.push_back("W " + std::to_string(width)); }
  void PixHChanged(int height) override { log.push_back("H " + std::to_string(height)); }
  void OrientationChanged(kv::Orientation orientation) override {
    static const char* const kNames[] = {"none", "portrait", "landscape", "square"};
    log.push_back(std::string("orientation ") + kNames[static_cast<int>(orientation)]);
  }
  void RatioTermsChanged(const std::string& firstTerm, const std::string& secondTerm) override {
    log.push_back("terms " + firstTerm + ":" + secondTerm);
  }
  void PresetChanged(std::optional<int> preset) override {
    log.push_back("preset " + (preset ? std::to_string(*preset) : std::string("none")));
  }
  void PicturePixelsChanged(int width, int height) override {
    log.push_back("original " + std::to_string(width) + " " + std::to_string(height));
  }
  void ResolutionUnitChanged(const std::string& title, int maximum) override {
    log.push_back("unit " + title + " " + std::to_string(maximum));
  }
  void ResolutionChanged(int resolution) override {
    log.push_back("resolution " + std::to_string(resolution));
  }
  void CalcLockChanged(int group) override { log.push_back("lock " + std::to_string(group)); }
  void DocWChanged(int width) override { documentLog.push_back("W " + std::to_string(width)); }
  void DocHChanged(int height) override { documentLog.push_back("H " + std::to_string(height)); }
  void DocUnitChanged(bool inches) override { documentLog.push_back(inches ? "in" : "cm"); }
};
