// SPDX-License-Identifier: GPL-3.0-or-later
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/PqrReader.h"
#include "cli/Runs.h"
#include "common/core/Error.h"
#include "common/core/PrivateLibrary.h"

namespace kvcli {
namespace {

// The reader's answer, copied before the reader lets go of it. Called from
// the library, it lets no exception out.
void TakeAnswer(const char* text, unsigned long size, void* context) noexcept {
  // context is the address of the optional that ReadPictures passed to read, handed back unchanged
  // by the library.
  auto* answer = static_cast<std::optional<std::string>*>(context);
  try {
    answer->emplace(text, size);
  } catch (const std::bad_alloc&) {
    // No exception may cross the C entry point, so an empty optional is what tells ReadPictures
    // that the copy failed.
    answer->reset();
  }
}

}  // namespace

Report ReadPictures(const PqrOptions& options, bool json, const kv::Separators& sep) {
  const auto read = reinterpret_cast<decltype(&kv_calc_read_pictures)>(kv::LoadPrivateFunction(
      KV_PICTURE_LIBRARY, "calc", kReadPicturesSymbol, "the picture reader", kv::Binding::Apart));
  // The pointers borrow from options.files, which stays alive and unchanged while read runs.
  std::vector<const char*> files;
  for (const std::string& file : options.files) files.push_back(file.c_str());
  std::optional<std::string> answered;
  read(files.data(), static_cast<int>(files.size()), options.all ? 1 : 0, json ? 1 : 0,
       sep.decimal.c_str(), sep.thousands.c_str(), &TakeAnswer, &answered);
  // Empty in both failing cases: the library ran out of memory and never called take, or
  // TakeAnswer could not copy the text.
  if (!answered) throw kv::Error("Out of memory");
  const auto answer = nlohmann::ordered_json::parse(*answered);
  Report report;
  report.lines = answer.at("lines").get<std::vector<std::string>>();
  report.json = answer.at("json");
  report.failures = answer.at("failures").get<std::vector<std::string>>();
  return report;
}

bool RunPlainPqr(const std::vector<std::string>& values, Context& context) {
  if (values.empty()) return false;
  try {
    // The report is assigned only once ReadPictures has returned, so a throw leaves the context
    // untouched for the parser's second attempt.
    context.report = ReadPictures({values, false}, false, context.separators);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace kvcli
