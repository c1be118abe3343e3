// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/PqrReader.h"
#include "cli/Runs.h"
#include "cli/Utf8Text.h"
#include "common/core/Error.h"
#include "common/core/PrivateLibrary.h"

namespace kvcli {
namespace {

void Write(std::string_view text, std::FILE* to) { std::fwrite(text.data(), 1, text.size(), to); }

// A caption and its value in two columns.
std::string Row(std::string_view caption, std::string_view value) {
  std::string row(caption);
  row.resize(15, ' ');
  return row.append(value);
}

// Where the pictures go as they come, and the messages kept for the end.
struct Printer {
  std::FILE* out;
  bool json;
  bool all;
  std::size_t printed = 0;
  std::vector<std::string> failures;
  bool closed = false;  // the output takes no more: the reading stops
};

void PrintText(const KvCalcPicture& p, Printer& printer) {
  std::string text;
  if (printer.printed > 0) text += '\n';
  text.append(std::filesystem::path(std::string(p.file)).filename().string()).append("\n");
  text.append(Row("Date", p.date)).append("\n");
  text.append(Row("Dimension", p.dimension)).append("\n");
  text.append(Row("Size", p.sizeText)).append("\n");
  text.append(Row("Aspect ratio", std::string(p.ratio[0]) + " : " + std::string(p.ratio[1]))).append("\n");
  text.append(Row("Orientation", p.orientation)).append("\n");
  text.append(Row("Preset", p.preset)).append("\n");
  if (p.summaryCount > 0) {
    text += "EXIF summary\n";
    for (std::size_t i = 0; i < p.summaryCount; ++i)
      text.append("  ").append(Row(p.summaryCaptions[i], p.summaryValues[i])).append("\n");
  }
  for (std::size_t i = 0; printer.all && i < p.pageCount; ++i) {
    const KvCalcPage& page = p.pages[i];
    if (page.rowCount == 0) continue;
    text.append(page.tab).append("\n");
    for (std::size_t r = 0; r < page.rowCount; ++r) {
      const KvCalcPageRow& row = page.rows[r];
      text += "  ";
      if (!row.name.empty()) text.append(row.name).append(" = ");
      text.append(row.value).append("\n");
    }
  }
  Write(ValidUtf8(text), printer.out);
}

// One element of the document's array, indented as a whole document dumped
// at once indents it.
void PrintJson(const KvCalcPicture& p, Printer& printer) {
  using Json = nlohmann::ordered_json;
  Json picture = {{"file", std::string(p.file)},
                  {"date", std::string(p.date)},
                  {"width", p.width},
                  {"height", p.height},
                  {"bytes", p.bytes},
                  {"ratio", {std::string(p.ratio[0]), std::string(p.ratio[1])}},
                  {"orientation", std::string(p.orientation)},
                  {"preset", std::string(p.preset)}};
  auto& summary = picture["summary"] = Json::object();
  for (std::size_t i = 0; i < p.summaryCount; ++i)
    summary[std::string(p.summaryCaptions[i])] = std::string(p.summaryValues[i]);
  if (printer.all) {
    auto& pages = picture["pages"] = Json::object();
    for (std::size_t i = 0; i < p.pageCount; ++i) {
      auto& rows = pages[std::string(p.pages[i].tab)] = Json::array();
      for (std::size_t r = 0; r < p.pages[i].rowCount; ++r)
        rows.push_back(
            {{"name", std::string(p.pages[i].rows[r].name)}, {"value", std::string(p.pages[i].rows[r].value)}});
    }
  }
  // File names need not be UTF-8; JSON must be.
  const std::string element = picture.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string text = printer.printed > 0 ? ",\n  " : "[\n  ";
  for (const char c : element) {
    text += c;
    if (c == '\n') text += "  ";  // a line break stands only between tokens, never within a string
  }
  Write(text, printer.out);
}

bool Take(const KvCalcPicture* picture, std::string_view failure, void* context) noexcept {
  auto& printer = *static_cast<Printer*>(context);
  try {
    if (picture == nullptr) {
      printer.failures.emplace_back(failure);
      return true;
    }
    if (printer.json)
      PrintJson(*picture, printer);
    else
      PrintText(*picture, printer);
    ++printer.printed;
  } catch (const std::bad_alloc&) {
    printer.failures.emplace_back("Out of memory");
    return false;
  }
  // Each picture is seen as soon as it is read, and a reader that has gone
  // (a pipe closed by head) ends the reading here. A picture's text larger
  // than the stream's buffer is written past it, so its failure may show in
  // the stream's error mark only, not in what the flush returns.
  if (std::fflush(printer.out) != 0 || std::ferror(printer.out) != 0) printer.closed = true;
  return !printer.closed;
}

}  // namespace

int PrintPictures(std::span<const char* const> files, bool all, bool json, const kv::Separators& sep, std::FILE* out,
                  std::FILE* err) {
  const auto read = reinterpret_cast<decltype(&kv_calc_read_pictures)>(kv::LoadPrivateFunction(
      KV_PICTURE_LIBRARY, "calc", kReadPicturesSymbol, "the picture reader", kv::Binding::Apart));
  Printer printer{out, json, all, 0, {}, false};
  KvCalcPictureRequest request;
  request.files = files.data();
  request.fileCount = files.size();
  request.all = all;
  request.decimal = sep.decimal;
  request.thousands = sep.thousands;
  request.take = &Take;
  request.context = &printer;
  if (read(&request) == kKvCalcPicturesMismatch)
    throw kv::Error("Cannot use the picture reader: " KV_PICTURE_LIBRARY " belongs to another build of kelvane-calc");
  // An output that was closed asks for nothing more, not even the messages.
  if (printer.closed) return 1;
  if (json) Write(printer.printed > 0 ? "\n]\n" : "[]\n", out);
  // What is printed comes before the messages also when both go to one file.
  std::fflush(out);
  for (const std::string& failure : printer.failures) Write("kelvane-calc: " + failure + '\n', err);
  return printer.failures.empty() && !std::ferror(out) ? 0 : 1;
}

}  // namespace kvcli
