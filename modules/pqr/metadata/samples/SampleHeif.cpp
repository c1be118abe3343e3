// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/samples/SampleHeif.h"

#include <stdexcept>

namespace kv::samples {
namespace {

void PutBig(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

Bytes Box(const std::string& type, const Bytes& body) {
  if (type.size() != 4) throw std::invalid_argument("a box type has four characters");
  Bytes box;
  PutBig(box, 8 + body.size(), 4);
  PutText(box, type);
  box.insert(box.end(), body.begin(), body.end());
  return box;
}

Bytes FullBox(const std::string& type, int version, std::uint32_t flags, const Bytes& body) {
  Bytes content;
  PutBig(content, static_cast<std::uint32_t>(version) << 24 | flags, 4);
  content.insert(content.end(), body.begin(), body.end());
  return Box(type, content);
}

Bytes Joined(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

constexpr std::size_t kItemDataBytes = 64;

// The meta box with every item's data at dataAt, whose length does not depend on dataAt.
Bytes Meta(const Heif& heif, std::uint64_t dataAt) {
  const int idBytes = heif.wideNumbers ? 4 : 2;
  Bytes hdlr;
  PutBig(hdlr, 0, 4);
  PutText(hdlr, "pict");
  hdlr.resize(hdlr.size() + 13, 0);  // reserved, and an empty name

  Bytes pitm;
  PutBig(pitm, heif.primary, idBytes);

  Bytes entries;
  PutBig(entries, heif.items.size(), heif.wideNumbers ? 4 : 2);
  Bytes iloc;
  iloc.push_back(0x44);  // 32-bit offsets and lengths
  iloc.push_back(0x00);  // no base offset
  PutBig(iloc, heif.items.size(), idBytes);
  Bytes ipma;
  PutBig(ipma, heif.items.size(), 4);
  for (const HeifItem& item : heif.items) {
    Bytes infe;
    PutBig(infe, item.id, idBytes);
    PutBig(infe, 0, 2);  // not protected
    PutText(infe, item.type);
    infe.push_back(0);  // an empty name
    const Bytes entry = FullBox("infe", heif.wideNumbers ? 3 : 2, 0, infe);
    entries.insert(entries.end(), entry.begin(), entry.end());

    PutBig(iloc, item.id, idBytes);
    if (heif.wideNumbers) PutBig(iloc, 0, 2);  // construction method: from the file
    PutBig(iloc, 0, 2);                         // data reference: this file
    PutBig(iloc, 1, 2);                         // one extent
    PutBig(iloc, dataAt, 4);
    PutBig(iloc, kItemDataBytes, 4);

    PutBig(ipma, item.id, idBytes);
    ipma.push_back(static_cast<std::uint8_t>(item.properties.size()));
    for (const std::uint16_t index : item.properties) PutBig(ipma, index, heif.wideNumbers ? 2 : 1);
  }
  Bytes ipco;
  for (const Bytes& property : heif.properties) ipco.insert(ipco.end(), property.begin(), property.end());
  const Bytes iprp = Box("iprp", Joined({Box("ipco", ipco), FullBox("ipma", heif.wideNumbers ? 1 : 0,
                                                                      heif.wideNumbers ? 1 : 0, ipma)}));
  return FullBox("meta", 0, 0,
                 Joined({FullBox("hdlr", 0, 0, hdlr), FullBox("pitm", heif.wideNumbers ? 1 : 0, 0, pitm),
                         FullBox("iinf", heif.wideNumbers ? 1 : 0, 0, entries),
                         FullBox("iloc", heif.wideNumbers ? 2 : 0, 0, iloc), iprp}));
}

}  // namespace

Bytes HeifBytes(const Heif& heif) {
  Bytes ftyp;
  PutText(ftyp, heif.brand);
  PutBig(ftyp, 0, 4);
  PutText(ftyp, "mif1" + heif.brand);
  const Bytes fileType = Box("ftyp", ftyp);
  const std::uint64_t dataAt = fileType.size() + Meta(heif, 0).size() + 8;
  return Joined({fileType, Meta(heif, dataAt), Box("mdat", Bytes(kItemDataBytes, 0x55))});
}

Bytes IspeBox(std::uint32_t width, std::uint32_t height) {
  Bytes body;
  PutBig(body, width, 4);
  PutBig(body, height, 4);
  return FullBox("ispe", 0, 0, body);
}

Bytes IrotBox(int quarterTurns) { return Box("irot", Bytes{static_cast<std::uint8_t>(quarterTurns & 3)}); }

Bytes ClapBox(Fraction width, Fraction height, Fraction horizontalOffset, Fraction verticalOffset) {
  Bytes body;
  for (const Fraction& f : {width, height, horizontalOffset, verticalOffset}) {
    PutBig(body, static_cast<std::uint32_t>(f.numerator), 4);
    PutBig(body, f.denominator, 4);
  }
  return Box("clap", body);
}

Heif GridHeif(std::uint32_t width, std::uint32_t height, int quarterTurns) {
  Heif heif;
  heif.properties = {IspeBox(512, 512), IspeBox(width, height), IrotBox(quarterTurns), IspeBox(320, 240)};
  const std::uint32_t columns = (width + 511) / 512, rows = (height + 511) / 512;
  for (std::uint32_t tile = 0; tile < columns * rows; ++tile) heif.items.push_back({tile + 1, "hvc1", {1}});
  heif.primary = columns * rows + 1;
  heif.items.push_back({heif.primary, "grid", {2, 3}});
  heif.items.push_back({heif.primary + 1, "hvc1", {4}});
  return heif;
}

}  // namespace kv::samples
