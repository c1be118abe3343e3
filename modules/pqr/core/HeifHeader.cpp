// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "modules/pqr/core/FormatHeaders.h"

namespace kv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The meta box is read whole; real ones take a few kilobytes, a phone's
// grid of tiles a few more. Every walk over boxes or entries ends with the
// bytes of its box, and no walk takes more than kMaxBoxes steps.
constexpr std::uint64_t kMaxMetaBytes = 1 << 20;
constexpr std::size_t kMaxBoxes = 4096;

struct Box {
  std::string_view type;
  std::uint64_t body = 0;  // where its content starts
  std::uint64_t end = 0;
};

// The box at `at` of bytes that end at `end`; nothing when its size does not fit.
std::optional<Box> BoxAt(const Bytes& bytes, std::uint64_t at, std::uint64_t end) {
  const version::ByteView view(bytes, true);
  const auto size = view.U32(at);
  if (!size || at + 8 > end || at + 8 > bytes.size()) return std::nullopt;
  Box box{std::string_view(reinterpret_cast<const char*>(bytes.data() + at + 4), 4), at + 8, 0};
  std::uint64_t length = *size;
  if (length == 1) {
    const auto large = view.U64(at + 8);
    if (!large) return std::nullopt;
    length = *large;
    box.body += 8;
  } else if (length == 0) {
    length = end - at;
  }
  if (length < box.body - at || length > end - at) return std::nullopt;
  box.end = at + length;
  return box;
}

// The boxes inside `parent` from `from` on; nothing when one of them is broken.
std::optional<std::vector<Box>> Children(const Bytes& bytes, const Box& parent, std::uint64_t from) {
  std::vector<Box> children;
  for (std::uint64_t at = from; at < parent.end;) {
    if (children.size() == kMaxBoxes) return std::nullopt;
    const auto box = BoxAt(bytes, at, parent.end);
    if (!box) return std::nullopt;
    children.push_back(*box);
    at = box->end;
  }
  return children;
}

std::optional<Box> Find(const std::vector<Box>& boxes, std::string_view type) {
  const auto found = std::ranges::find(boxes, type, &Box::type);
  if (found == boxes.end()) return std::nullopt;
  return *found;
}

// A big-endian field of `width` bytes at `at`, when it lies inside the box's content.
std::optional<std::uint64_t> Field(const Bytes& bytes, const Box& box, std::uint64_t at, std::size_t width) {
  if (at < box.body || at + width > box.end) return std::nullopt;
  return version::ByteView(bytes, true).Unsigned(at, width);
}

// A full box's version, the byte its content starts with.
std::uint64_t VersionOf(const Bytes& bytes, const Box& box) { return Field(bytes, box, box.body, 1).value_or(0); }

std::optional<std::uint64_t> PrimaryItem(const Bytes& meta, const Box& pitm) {
  return Field(meta, pitm, pitm.body + 4, VersionOf(meta, pitm) == 0 ? 2 : 4);
}

// Whether iinf lists the item with an item type (entries of version 2 and
// 3, those of pictures). A decoder finds no picture for an item it does not list.
bool ListsItem(const Bytes& meta, const Box& iinf, std::uint64_t item) {
  const auto entries = Children(meta, iinf, iinf.body + (VersionOf(meta, iinf) == 0 ? 6 : 8));
  if (!entries) return false;
  return std::ranges::any_of(*entries, [&](const Box& entry) {
    const std::uint64_t version = VersionOf(meta, entry);
    return entry.type == "infe" && version >= 2 && Field(meta, entry, entry.body + 4, version == 2 ? 2 : 4) == item;
  });
}

// The 1-based indices into ipco of the item's properties, in the order its
// ipma entry lists them; nothing when no ipma box holds an entry for it.
std::optional<std::vector<std::uint64_t>> AssociationsOf(const Bytes& meta, const std::vector<Box>& iprp,
                                                         std::uint64_t item) {
  for (const Box& ipma : iprp) {
    if (ipma.type != "ipma") continue;
    const std::size_t idBytes = VersionOf(meta, ipma) == 0 ? 2 : 4;
    const auto flags = Field(meta, ipma, ipma.body + 1, 3);
    const auto entries = Field(meta, ipma, ipma.body + 4, 4);
    if (!flags || !entries) return std::nullopt;
    const bool wide = (*flags & 1) != 0;
    const std::size_t indexBytes = wide ? 2 : 1;
    // Each entry takes at least three bytes, so the box's end stops a count that claims more.
    std::uint64_t at = ipma.body + 8;
    for (std::uint64_t e = 0; e < *entries; ++e) {
      const auto id = Field(meta, ipma, at, idBytes);
      const auto count = Field(meta, ipma, at + idBytes, 1);
      if (!id || !count) return std::nullopt;
      at += idBytes + 1;
      if (*id != item) {
        at += *count * indexBytes;
        continue;
      }
      std::vector<std::uint64_t> indices;
      for (std::uint64_t k = 0; k < *count; ++k, at += indexBytes) {
        const auto association = Field(meta, ipma, at, indexBytes);
        if (!association) return std::nullopt;
        indices.push_back(*association & (wide ? 0x7FFF : 0x7F));  // the top bit marks it essential
      }
      return indices;
    }
  }
  return std::nullopt;
}

__extension__ typedef __int128 Wide;

Wide FloorDivide(Wide numerator, Wide denominator) {
  const Wide quotient = numerator / denominator;
  return quotient * denominator != numerator && numerator < 0 ? quotient - 1 : quotient;
}

// One side of the clean aperture as decoders cut it: centred on the
// picture's centre moved by the offset, its first pixel rounded down, its
// length to the nearest pixel, and kept within the picture. Worked out
// exactly, over the common denominator of the two fractions; nothing for a
// denominator of 0 or an aperture that leaves no pixel of the picture.
std::optional<std::uint64_t> ApertureSide(std::uint64_t side, std::uint32_t lengthN, std::uint32_t lengthD,
                                          std::int32_t offsetN, std::uint32_t offsetD) {
  if (lengthD == 0 || offsetD == 0 || side == 0) return std::nullopt;
  // first = offset + (side - 1) / 2 - (length - 1) / 2
  const Wide first = FloorDivide(Wide(2) * offsetN * lengthD + (Wide(side) - 1) * lengthD * offsetD -
                                     (Wide(lengthN) - lengthD) * offsetD,
                                 Wide(2) * lengthD * offsetD);
  const Wide length = FloorDivide(Wide(2) * lengthN + lengthD, Wide(2) * lengthD);
  const Wide shownFirst = std::max<Wide>(first, 0);
  const Wide shownLast = std::min<Wide>(first + length - 1, Wide(side) - 1);
  if (shownLast < shownFirst) return std::nullopt;
  return static_cast<std::uint64_t>(shownLast - shownFirst + 1);
}

// The picture's coded size, then each transform in the order listed: a
// turn by an odd number of quarters swaps the sides, a clean aperture crops
// the picture as turned so far.
std::optional<HeaderSize> ShownSize(const Bytes& meta, const std::vector<Box>& properties) {
  const auto ispe = Find(properties, "ispe");
  if (!ispe) return std::nullopt;
  const auto codedWidth = Field(meta, *ispe, ispe->body + 4, 4), codedHeight = Field(meta, *ispe, ispe->body + 8, 4);
  if (!codedWidth || !codedHeight) return std::nullopt;
  std::uint64_t width = *codedWidth, height = *codedHeight;
  for (const Box& property : properties) {
    if (property.type == "irot") {
      const auto angle = Field(meta, property, property.body, 1);
      if (!angle) return std::nullopt;
      if ((*angle & 1) != 0) std::swap(width, height);
    } else if (property.type == "clap") {
      // Width, height, horizontal and vertical offset: each a numerator and a denominator.
      std::array<std::uint32_t, 8> f{};
      for (std::size_t i = 0; i < f.size(); ++i) {
        const auto value = Field(meta, property, property.body + 4 * i, 4);
        if (!value) return std::nullopt;
        f[i] = static_cast<std::uint32_t>(*value);
      }
      const auto croppedWidth = ApertureSide(width, f[0], f[1], static_cast<std::int32_t>(f[4]), f[5]);
      const auto croppedHeight = ApertureSide(height, f[2], f[3], static_cast<std::int32_t>(f[6]), f[7]);
      if (!croppedWidth || !croppedHeight) return std::nullopt;
      width = *croppedWidth;
      height = *croppedHeight;
    }
  }
  if (width == 0 || height == 0) return std::nullopt;
  return HeaderSize{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
}

std::optional<HeaderSize> PrimaryPictureSize(const Bytes& meta) {
  // meta is a full box: a version and flags before its children.
  const auto metaBox = BoxAt(meta, 0, meta.size());
  const auto children = metaBox ? Children(meta, *metaBox, metaBox->body + 4) : std::nullopt;
  if (!children) return std::nullopt;
  const auto pitm = Find(*children, "pitm"), iinf = Find(*children, "iinf"), iprp = Find(*children, "iprp");
  if (!pitm || !iinf || !iprp) return std::nullopt;
  const auto item = PrimaryItem(meta, *pitm);
  if (!item || !ListsItem(meta, *iinf, *item)) return std::nullopt;
  const auto iprpChildren = Children(meta, *iprp, iprp->body);
  const auto ipco = iprpChildren ? Find(*iprpChildren, "ipco") : std::nullopt;
  const auto all = ipco ? Children(meta, *ipco, ipco->body) : std::nullopt;
  const auto associations = all ? AssociationsOf(meta, *iprpChildren, *item) : std::nullopt;
  if (!associations) return std::nullopt;
  std::vector<Box> properties;
  for (const std::uint64_t index : *associations) {
    if (index == 0) continue;  // no property
    if (index > all->size()) return std::nullopt;
    properties.push_back((*all)[index - 1]);
  }
  return ShownSize(meta, properties);
}

}  // namespace

std::optional<HeaderSize> HeifHeaderSize(version::ByteSource& source) {
  // The file-type box first, then the top-level boxes by their headers only.
  const auto head = source.Read(0, 12);
  if (!head || std::string_view(reinterpret_cast<const char*>(head->data() + 4), 4) != "ftyp") return std::nullopt;
  constexpr std::array<std::string_view, 8> kBrands{"heic", "heix", "heim", "heis", "mif1", "msf1", "avif", "avis"};
  if (std::ranges::find(kBrands, std::string_view(reinterpret_cast<const char*>(head->data() + 8), 4)) ==
      kBrands.end())
    return std::nullopt;
  std::uint64_t at = 0;
  for (std::size_t i = 0; i < kMaxBoxes && at < source.Size(); ++i) {
    const auto header = source.Read(at, std::min<std::uint64_t>(16, source.Size() - at));
    if (!header) return std::nullopt;
    const auto box = BoxAt(*header, 0, source.Size() - at);
    if (!box) return std::nullopt;
    if (box->type != "meta") {
      at += box->end;
      continue;
    }
    if (box->end > kMaxMetaBytes) return std::nullopt;
    const auto meta = source.Read(at, box->end);
    if (!meta) return std::nullopt;
    return PrimaryPictureSize(*meta);
  }
  return std::nullopt;
}

}  // namespace kv
