// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/samples/JpegSamples.h"

#include "modules/pqr/samples/PictureSamples.h"

namespace kv::samples {
namespace {

void Put16(QByteArray& bytes, int value) { bytes.append(char(value >> 8)).append(char(value & 0xFF)); }

void PutSegment(QByteArray& bytes, int marker, const QByteArray& payload) {
  bytes.append('\xFF').append(char(marker));
  Put16(bytes, int(payload.size()) + 2);
  bytes.append(payload);
}

// A Huffman table of class (0 DC, 1 AC) holding one code of one bit, for symbol 0:
// a DC difference of 0, or the end of a block's coefficients.
QByteArray OneCodeTable(int tableClass) {
  QByteArray table(1, char(tableClass << 4));
  table.append('\x01').append(15, '\0').append('\0');
  return table;
}

// A scan header over the components given (numbered from 1) and spectral band.
QByteArray ScanHeader(std::initializer_list<int> components, int start, int end) {
  QByteArray header(1, char(components.size()));
  for (int id : components) header.append(char(id)).append('\0');
  return header.append(char(start)).append(char(end)).append('\0');
}

// bits zero bits, padded with ones to a whole byte.
QByteArray ZeroBits(qint64 bits) {
  QByteArray data(int((bits + 7) / 8), '\0');
  if (bits % 8) data[data.size() - 1] = char(0xFF >> (bits % 8));
  return data;
}

}  // namespace

QByteArray FlatJpeg(quint16 width, quint16 height, JpegScans scans, int components, bool withData) {
  const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
  QByteArray jpeg("\xFF\xD8", 2);
  if (components == 4) PutSegment(jpeg, 0xEE, QByteArray("Adobe\0\x64\0\0\0\0\0", 12));
  PutSegment(jpeg, 0xDB, QByteArray(1, '\0').append(64, '\x01'));
  QByteArray frame(1, '\x08');
  Put16(frame, height);
  Put16(frame, width);
  frame.append(char(components));
  for (int id = 1; id <= components; ++id) frame.append(char(id)).append('\x11').append('\0');
  PutSegment(jpeg, scans == JpegScans::Progressive ? 0xC2 : 0xC0, frame);
  PutSegment(jpeg, 0xC4, OneCodeTable(0));
  PutSegment(jpeg, 0xC4, OneCodeTable(1));
  auto scan = [&](const QByteArray& header, qint64 bits) {
    PutSegment(jpeg, 0xDA, header);
    jpeg.append(withData ? ZeroBits(bits) : QByteArray(1, '\0'));
  };
  switch (scans) {
    case JpegScans::Interleaved: {
      QByteArray header(1, char(components));
      for (int id = 1; id <= components; ++id) header.append(char(id)).append('\0');
      scan(header.append('\0').append('\x3F').append('\0'), blocks * components * 2);
      break;
    }
    case JpegScans::OneByOne:
      for (int id = 1; id <= components; ++id) scan(ScanHeader({id}, 0, 63), blocks * 2);
      break;
    case JpegScans::Progressive: {
      QByteArray header(1, char(components));
      for (int id = 1; id <= components; ++id) header.append(char(id)).append('\0');
      scan(header.append('\0').append('\0').append('\0'), blocks * components);
      for (int id = 1; id <= components; ++id) scan(ScanHeader({id}, 1, 63), blocks);
      break;
    }
  }
  return jpeg.append("\xFF\xD9", 2);
}

QByteArray HugeFrameProgressiveJpeg(int components) {
  return FlatJpeg(15800, 15800, JpegScans::Progressive, components, false);
}

QByteArray ManyCommentSegmentsJpeg(int count, const Jpeg& meta) {
  return JpegWithSegments(PatternPicture(150, 91), ManyCommentSegmentsBytes(count, meta));
}

QByteArray CutShortJpeg() {
  const QByteArray jpeg = JpegWith(GrainyPicture(640, 480), {}, false, 90);
  return jpeg.left(jpeg.size() / 2);
}

}  // namespace kv::samples
