// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/samples/SampleRaw.h"

#include <algorithm>

namespace kv::samples {
namespace {

void PutLittle(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct Field {
  std::uint16_t tag;
  std::uint16_t type;  // 2 ASCII, 3 SHORT
  std::string ascii;
  std::uint16_t value = 0;
};

}  // namespace

Bytes PanasonicRawBytes(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& shorts, const std::string& make,
                        const std::string& model) {
  std::vector<Field> fields;
  for (const auto& [tag, value] : shorts) fields.push_back({tag, 3, {}, value});
  fields.push_back({0x010F, 2, make + '\0'});
  fields.push_back({0x0110, 2, model + '\0'});
  std::ranges::sort(fields, {}, &Field::tag);

  constexpr std::uint32_t kDirectoryAt = 0x18;  // where Panasonic's writers put it
  Bytes out{'I', 'I'};
  PutLittle(out, 0x55, 2);
  PutLittle(out, kDirectoryAt, 4);
  out.resize(kDirectoryAt, 0);
  std::uint32_t valuesAt = kDirectoryAt + 2 + 12 * static_cast<std::uint32_t>(fields.size()) + 4;
  Bytes values;
  PutLittle(out, static_cast<std::uint32_t>(fields.size()), 2);
  for (const Field& f : fields) {
    PutLittle(out, f.tag, 2);
    PutLittle(out, f.type, 2);
    PutLittle(out, f.type == 2 ? static_cast<std::uint32_t>(f.ascii.size()) : 1, 4);
    if (f.type == 3) {
      PutLittle(out, f.value, 4);
    } else {
      PutLittle(out, valuesAt + static_cast<std::uint32_t>(values.size()), 4);
      values.insert(values.end(), f.ascii.begin(), f.ascii.end());
      if (values.size() % 2) values.push_back(0);
    }
  }
  PutLittle(out, 0, 4);  // no next directory
  out.insert(out.end(), values.begin(), values.end());
  return out;
}

}  // namespace kv::samples
