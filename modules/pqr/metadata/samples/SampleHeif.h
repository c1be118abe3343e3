// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// HEIF files made to measure for the header reader's tests, the command
// line's and the fuzzers' seeds: the boxes that say which picture a file
// shows and at what size (ftyp; meta with hdlr, pitm, iinf, iloc and iprp),
// and item data that no decoder is asked to read.
namespace kv::samples {

using Bytes = std::vector<std::uint8_t>;

struct HeifItem {
  std::uint32_t id = 1;
  std::string type = "hvc1";  // four characters: "hvc1", "av01", "grid", "Exif"
  // 1-based indices into Heif::properties in the order the item lists them;
  // 0 is "no property".
  std::vector<std::uint16_t> properties;
};

struct Heif {
  std::string brand = "heic";
  std::uint32_t primary = 1;
  std::vector<Bytes> properties;  // whole boxes, as IspeBox, IrotBox and ClapBox make them
  std::vector<HeifItem> items;
  // 32-bit item numbers (pitm and ipma of version 1, iinf's entries of
  // version 3, iloc of version 2) and 16-bit property indices in ipma.
  bool wideNumbers = false;
};

Bytes HeifBytes(const Heif& heif);

// Item properties.
Bytes IspeBox(std::uint32_t width, std::uint32_t height);
Bytes IrotBox(int quarterTurns);  // anticlockwise
// A clean aperture of width wN/wD and height hN/hD, its centre moved by
// the offsets from the picture's.
struct Fraction {
  std::int32_t numerator = 0;
  std::uint32_t denominator = 1;
};
Bytes ClapBox(Fraction width, Fraction height, Fraction horizontalOffset = {}, Fraction verticalOffset = {});

// As a phone or heif-enc lays a picture out: a primary grid item of
// width x height, turned by quarterTurns, over hidden tiles of 512 x 512
// each (a picture smaller than a tile pads it, as encoders do), and a
// 320 x 240 thumbnail item.
Heif GridHeif(std::uint32_t width, std::uint32_t height, int quarterTurns);

}  // namespace kv::samples
