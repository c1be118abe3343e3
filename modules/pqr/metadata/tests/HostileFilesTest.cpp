// SPDX-License-Identifier: GPL-3.0-or-later
// Broken and hostile files: each gives a clear result quickly, never a crash,
// a hang or a blocked read.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/pqr/metadata/MetadataDecoder.h"
#include "modules/pqr/metadata/PictureMetadataReader.h"
#include "modules/pqr/metadata/samples/CountingSource.h"
#include "modules/pqr/metadata/samples/SampleJpeg.h"
#include "tests/support/TempFolder.h"

namespace {

using kv::PictureMetadataReader;
using kv::samples::Bytes;
using kv::test::TempFolder;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using namespace kv::samples;

// Reads everything the panel reads, so a fault anywhere shows.
std::size_t ReadAll(PictureMetadataReader& reader) {
  // The lengths are added up so that a caller can bound how much was read, as the test of the
  // self-pointing directory does.
  std::size_t seen = 0;
  kv::FoundTag tag;
  // A group walked to its end stays there, so without this the sum would depend on what the caller
  // read before.
  reader.Restart();
  while (reader.NextTag(kv::TagGroup::MainDirectories, tag)) seen += tag.name.size() + tag.value.size();
  while (reader.NextTag(kv::TagGroup::MakerNote, tag)) seen += tag.name.size() + tag.value.size();
  // NextThumbnailTag gives nothing before this call, and the loop after it would test nothing.
  reader.ReadThumbnailDirectory();
  while (reader.NextThumbnailTag(tag)) seen += tag.name.size() + tag.value.size();
  for (const std::string& line : reader.IptcLines()) seen += line.size();
  return seen + reader.ThumbnailPicture().size() + reader.CommentText().size() + reader.LookUpValue("Make").size();
}

// Problem() is left to the caller, since the expected text differs from case to case.
void ExpectNoData(const PictureMetadataReader& reader) {
  EXPECT_FALSE(reader.HasMetadata());
  EXPECT_FALSE(reader.HasExif());
  EXPECT_FALSE(reader.HasThumbnail());
  EXPECT_FALSE(reader.HasCommentSegment());
  EXPECT_FALSE(reader.HasIptcSegment());
}

// GoogleTest builds a new fixture for each test. Within a test one reader takes file after file,
// so data left over from the previous file would show in the next one's checks.
class HostileFile : public testing::Test {
 protected:
  TempFolder folder;
  PictureMetadataReader reader;
};

TEST_F(HostileFile, WithoutJpegStructureGivesNoDataAndSaysSo) {
  const std::string png = "\x89PNG\r\n\x1A\n";
  const std::string text = "Just some words, saved as a picture.\n";
  // Starts with a blank because the expected message is the file's path followed by this text.
  const char* const none = " holds no picture data this program reads";
  const struct {
    const char* name;
    Bytes bytes;
    const char* problem;
  } cases[] = {
      {"empty.jpg", {}, none},
      {"one-byte.jpg", {0xFF}, none},
      {"soi-only.jpg", {0xFF, 0xD8}, none},
      {"text.jpg", Bytes(text.begin(), text.end()), none},
      {"bitmap.jpg", {'B', 'M', 0x3E, 0, 0, 0, 0, 0, 0, 0, 0x3E, 0, 0, 0}, none},
      // Read by its content, whatever its name: a PNG that ends after its signature.
      {"png.jpg", Bytes(png.begin(), png.end()), " has damaged metadata"},
  };
  for (const auto& [name, bytes, problem] : cases) {
    SCOPED_TRACE(name);
    reader.ProcessFile(folder.Write(name, bytes));
    ExpectNoData(reader);
    EXPECT_EQ(reader.Problem(), folder.Path(name) + problem);
  }
}

TEST_F(HostileFile, ThatIsNoRegularFileIsRefusedWithoutReadingIt) {
  const std::string fifo = folder.Path("fifo.jpg");
  // Opening a pipe for reading waits for a writer, and there is none here: a reader that opened
  // the path before looking at its kind would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string directory = folder.Path("folder.jpg");
  std::filesystem::create_directory(directory);
  const std::string zero = folder.Path("zero.jpg");
  // Reading /dev/zero never reaches an end. Through the link, the kind must come from the target
  // while the message names the path asked for.
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string linkToFifo = folder.Path("link-to-fifo.jpg");
  std::filesystem::create_symlink(fifo, linkToFifo);

  const std::pair<std::string, std::string> cases[] = {
      {fifo, fifo + " is a pipe, not a picture file"},
      {linkToFifo, linkToFifo + " is a pipe, not a picture file"},
      {directory, directory + " is a folder, not a picture file"},
      {zero, zero + " is a device, not a picture file"},
  };
  for (const auto& [path, problem] : cases) {
    SCOPED_TRACE(path);
    reader.ProcessFile(path);
    ExpectNoData(reader);
    EXPECT_EQ(reader.Problem(), problem);
  }
}

TEST_F(HostileFile, ThatIsMissingSaysWhy) {
  reader.ProcessFile(folder.Path("gone.jpg"));
  ExpectNoData(reader);
  EXPECT_EQ(reader.Problem(), "Cannot open " + folder.Path("gone.jpg") + ": No such file or directory");
}

TEST_F(HostileFile, CutAtAnyLengthGivesWhatItHolds) {
  const Bytes whole = JpegBytes(CameraLikeJpeg());
  // The length field counts its own two bytes but not the marker, and it starts at offset 4. With
  // the bytes 0x01 0x2C it says 300, so the segment ends at 304.
  const std::size_t exifEnd = 4 + (whole[4] << 8 | whole[5]);  // SOI, then the EXIF segment
  const Bytes startOfScan{0xFF, 0xDA};
  // The last scan marker is wanted, not the first: the embedded thumbnail is a JPEG too and has a
  // scan marker of its own inside the EXIF segment. The scan's own bytes hold no 0xFF, so none of
  // them can match.
  const auto scanAt = static_cast<std::size_t>(std::find_end(whole.begin(), whole.end(), startOfScan.begin(), startOfScan.end()) - whole.begin());
  for (std::size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    reader.ProcessFile(folder.Write("cut.jpg", Bytes(whole.begin(), whole.begin() + length)));
    ReadAll(reader);
    // Below three bytes there is no more than the start marker, which gets another message. From
    // scanAt + 2 on, both bytes of the scan marker are there and the head counts as complete.
    if (length >= 3 && length < scanAt + 2) {
      EXPECT_THAT(reader.Problem(), HasSubstr("ends early"));
    } else if (length >= scanAt + 2) {
      EXPECT_EQ(reader.Problem(), "");  // the metadata is whole; the picture's loader finds the rest
    }
    // A problem does not discard what was read: a file cut just behind its EXIF segment reports
    // the early end and still gives the model.
    if (length >= exifEnd) {
      EXPECT_EQ(reader.LookUpValue("Model"), "Canon EOS 5D Mark IV");
    }
  }
}

// Bytes that belong to no segment end the head's walk: what came before them
// is read, the damage is told, and nothing after them is taken for metadata.
TEST_F(HostileFile, WithStrayBytesBetweenSegmentsReadsUpToThemAndSaysSo) {
  Jpeg jpeg = CameraLikeJpeg();
  jpeg.comment = "after the stray bytes";
  const Bytes whole = JpegBytes(jpeg);
  const std::size_t exifEnd = 4 + (whole[4] << 8 | whole[5]);
  const Bytes comment{0xFF, 0xFE};
  const auto commentAt = std::search(whole.begin() + exifEnd, whole.end(), comment.begin(), comment.end());
  ASSERT_NE(commentAt, whole.end());
  for (const Bytes& stray : {Bytes{0x12, 0x34}, Bytes{0xFF, 0x00}}) {
    SCOPED_TRACE(stray[0]);
    Bytes bytes(whole.begin(), commentAt);
    bytes.insert(bytes.end(), stray.begin(), stray.end());
    bytes.insert(bytes.end(), commentAt, whole.end());
    reader.ProcessFile(folder.Write("stray.jpg", bytes));
    EXPECT_EQ(reader.LookUpValue("Model"), "Canon EOS 5D Mark IV");
    EXPECT_FALSE(reader.HasCommentSegment());
    EXPECT_THAT(reader.Problem(), HasSubstr("ends early or is damaged"));
  }
  reader.ProcessFile(folder.Write("whole.jpg", whole));
  EXPECT_EQ(reader.CommentText(), "after the stray bytes");
  EXPECT_EQ(reader.Problem(), "");
}

TEST_F(HostileFile, WithFlippedBytesNeverFails) {
  const Bytes whole = JpegBytes(CameraLikeJpeg());
  // The standard fixes this generator's sequence, so the fixed seed damages the same bytes in each
  // run and a failure can be repeated.
  std::mt19937 random(20240517);
  for (int round = 0; round < 1500; ++round) {
    Bytes bytes = whole;
    const int flips = 1 + round % 8;
    // XOR with 1 to 255 changes the byte, which 0 would not. Since C++17 the right side is
    // evaluated first, so the mask is drawn before the position; splitting the statement the other
    // way round gives different files.
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
    reader.ProcessFile(folder.Write("flipped.jpg", bytes));
    ReadAll(reader);
  }
}

TEST_F(HostileFile, WithADirectoryPointingAtItselfIsReadOnce) {
  // IFD0 at offset 8: Make, then an EXIF pointer and a next-directory link both back to 8.
  Bytes tiff{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2,
             0x01, 0x0F, 0, 2, 0, 0, 0, 4, 'S', 'e', 'l', 0,
             0x87, 0x69, 0, 4, 0, 0, 0, 1, 0, 0, 0, 8,
             0, 0, 0, 8};
  // The offsets in the TIFF bytes count from "MM", not from this identifier, so 8 is the entry
  // count right behind the TIFF header.
  Bytes payload{'E', 'x', 'i', 'f', 0, 0};
  payload.insert(payload.end(), tiff.begin(), tiff.end());
  Bytes file{0xFF, 0xD8};
  const Bytes segment = Segment(0xE1, payload);
  file.insert(file.end(), segment.begin(), segment.end());
  file.insert(file.end(), {0xFF, 0xD9});
  reader.ProcessFile(folder.Write("loop.jpg", file));
  EXPECT_TRUE(reader.HasExif());
  EXPECT_EQ(reader.LookUpValue("Make"), "Sel");
  // Read once, the directory gives little more than "Manufacturer" and "Sel", 15 characters. Going
  // round the loop many times would pass the bound.
  EXPECT_LT(ReadAll(reader), 1000u);
}

TEST_F(HostileFile, WithAGarbageMakerNoteKeepsTheOtherTags) {
  std::mt19937 random(7);
  for (const char* make : {"Canon", "NIKON CORPORATION", "OLYMPUS", "FUJIFILM", "SONY", "Panasonic", "Minolta"}) {
    SCOPED_TRACE(make);
    Bytes garbage(4096);
    for (auto& byte : garbage) byte = static_cast<std::uint8_t>(random());
    // The explicit lengths, 14 and 12, are needed because the literals contain zero bytes; without
    // them the first would end after "Nikon". The other makes get no header, so their notes are
    // noise from the first byte.
    const std::string header = std::string(make) == "NIKON CORPORATION" ? std::string("Nikon\0\2\0\0\0MM\0\x2A", 14)
                               : std::string(make) == "FUJIFILM"        ? std::string("FUJIFILM\x0C\0\0\0", 12)
                                                                        : std::string();
    std::copy(header.begin(), header.end(), garbage.begin());
    Jpeg jpeg;
    jpeg.exif.emplace();
    jpeg.exif->image = {Ascii(0x010F, make)};
    jpeg.exif->photo = {Rational(0x829D, 56, 10), Undefined(0x927C, garbage)};
    reader.ProcessFile(folder.Write("garbage.jpg", JpegBytes(jpeg)));
    ReadAll(reader);
    EXPECT_EQ(reader.LookUpValue("Make"), make);
    EXPECT_EQ(reader.LookUpValue("FNumber"), "F5.6");
  }
}

TEST_F(HostileFile, LeavesTheTerminalAlone) {
  // The library warns about each of these; none of it may reach the terminal.
  Bytes flipped = JpegBytes(CameraLikeJpeg());
  // Starts behind the start marker (2 bytes), the segment's marker and length (4) and the EXIF
  // identifier (6), so the segment is still found and the damage begins with the TIFF header: the
  // first 'M', 0x4D, becomes 0x17.
  for (std::size_t at = 12; at < 200; at += 7) flipped[at] ^= 0x5A;
  Jpeg badMakerNote;
  badMakerNote.exif.emplace();
  badMakerNote.exif->image = {Ascii(0x010F, "NIKON CORPORATION")};
  badMakerNote.exif->photo = {Undefined(0x927C, Bytes(300, 0xEE))};
  // Capturing works on the file descriptor, so it also catches what a library writes without going
  // through std::cerr.
  testing::internal::CaptureStderr();
  reader.ProcessFile(folder.Write("flipped.jpg", flipped));
  ReadAll(reader);
  reader.ProcessFile(folder.Write("maker.jpg", JpegBytes(badMakerNote)));
  ReadAll(reader);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(HostileFile, WithA60KilobyteIptcSegmentShowsEveryDataSetCut) {
  Jpeg jpeg;
  // 29 values of 2100 bytes make 60900, which still fits one segment with its 65535-byte limit.
  // Each value is longer than the 2000 characters a line shows.
  for (int i = 0; i < 29; ++i) jpeg.iptc.push_back({2, 25, std::string(2100, static_cast<char>('a' + i % 26))});
  jpeg.iptc.push_back({2, 90, "Kiel"});
  const Bytes bytes = JpegBytes(jpeg);
  ASSERT_GT(bytes.size(), 60000u);
  reader.ProcessFile(folder.Write("iptc.jpg", bytes));
  const auto lines = reader.IptcLines();
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "Keywords = " + std::string(2000, 'a') + "\xE2\x80\xA6");
  EXPECT_EQ(lines[29], "City = Kiel");
}

TEST_F(HostileFile, WithAHugeCommentShowsItAsOneLine) {
  // 65533 is the largest payload of a segment: the 16-bit length reaches 65535 and includes its
  // own two bytes.
  std::string comment(65533, 'w');
  comment[100] = '\n';
  comment[200] = '\0';
  Jpeg jpeg;
  jpeg.comment = comment;
  reader.ProcessFile(folder.Write("comment.jpg", JpegBytes(jpeg)));
  ASSERT_TRUE(reader.HasCommentSegment());
  // The size is unchanged because each control character is replaced by one character and, unlike
  // an IPTC line, the comment is not cut.
  EXPECT_EQ(reader.CommentText().size(), 65533u);
  EXPECT_EQ(reader.CommentText().find_first_not_of('w'), 100u);
  EXPECT_EQ(reader.CommentText().find_first_of("\n"), std::string::npos);
}

TEST_F(HostileFile, WithEndlessSegmentsStopsReading) {
  // A head of fill bytes and empty segments without a scan, larger than any camera writes.
  Bytes bytes{0xFF, 0xD8};
  for (int i = 0; i < 200000; ++i) bytes.insert(bytes.end(), {0xFF, 0xE5, 0x00, 0x02});
  reader.ProcessFile(folder.Write("segments.jpg", bytes));
  EXPECT_THAT(reader.Problem(), HasSubstr("ends early or is damaged"));
  EXPECT_FALSE(reader.HasMetadata());
}

// A legal file: 200,000 empty comment segments (800 KB) before a camera's
// metadata. All of it is read, a block of the file at a time, not a segment
// at a time; the first comment is the empty one.
TEST_F(HostileFile, WithThousandsOfSegmentsBeforeItsMetadataReadsItAll) {
  Jpeg camera = CameraLikeJpeg();
  camera.xmp = XmpPacket();
  const Bytes bytes = ManyCommentSegmentsBytes(200000, camera);

  reader.ProcessFile(folder.Write("segments.jpg", bytes));
  EXPECT_EQ(reader.Problem(), "");
  EXPECT_EQ(reader.LookUpValue("Model"), "Canon EOS 5D Mark IV");
  EXPECT_TRUE(reader.HasIptcSegment());
  EXPECT_TRUE(reader.HasThumbnail());
  EXPECT_THAT(reader.XmpLines(), Contains("Creator = A. Photographer"));
  EXPECT_TRUE(reader.HasCommentSegment());
  EXPECT_EQ(reader.CommentText(), "");

  CountingSource source(bytes);
  EXPECT_TRUE(kv::ReadMetadata(source).hasExif);
  EXPECT_LT(source.reads, 200000 / 32);
}

TEST_F(HostileFile, WithLargeSegmentsOfOtherKindsSkipsThem) {
  // The zero byte is part of the identifier and has to be added by hand, as the literal's own
  // terminator is not copied into the string.
  const std::string xmpId = std::string("http://ns.adobe.com/xap/1.0/") + '\0';
  Bytes xmp(xmpId.begin(), xmpId.end());
  xmp.resize(65000, 'x');
  Bytes bytes{0xFF, 0xD8};
  for (int i = 0; i < 100; ++i) {
    // Odd rounds use 0xE1, the marker EXIF has too, so the reader must tell the two apart by the
    // identifier. Together the segments put about 6.5 MB before the camera's data.
    const Bytes segment = Segment(i % 2 ? 0xE1 : 0xE2, xmp);
    bytes.insert(bytes.end(), segment.begin(), segment.end());
  }
  const Bytes camera = JpegBytes(CameraLikeJpeg());
  // Leaves out the camera file's start marker, since the new file already has one.
  bytes.insert(bytes.end(), camera.begin() + 2, camera.end());
  reader.ProcessFile(folder.Write("xmp.jpg", bytes));
  EXPECT_EQ(reader.Problem(), "");
  EXPECT_EQ(reader.LookUpValue("Model"), "Canon EOS 5D Mark IV");
  EXPECT_TRUE(reader.HasIptcSegment());
}

TEST_F(HostileFile, NamedLikeAnAddressIsReadAsTheLocalFile) {
  // "http://example.org/p.jpg" is, to the file system, the file p.jpg in the folders "http:" and "example.org".
  std::filesystem::create_directories(folder.Path("http:/example.org"));
  folder.Write("http:/example.org/p.jpg", JpegBytes(CameraLikeJpeg()));
  const auto previous = std::filesystem::current_path();
  // The name leads to the local file only as a relative path. The working directory belongs to the
  // whole process, so it is put back before the checks.
  std::filesystem::current_path(folder.Path(""));
  reader.ProcessFile("http://example.org/p.jpg");
  std::filesystem::current_path(previous);
  EXPECT_EQ(reader.Problem(), "");
  EXPECT_EQ(reader.LookUpValue("Make"), "Canon");
}

TEST(RealBitmap, GivesNoData) {
  PictureMetadataReader reader;
  reader.ProcessFile(std::string(KV_PICTURES_DIR) + "/BMP.bmp");
  ExpectNoData(reader);
  EXPECT_THAT(reader.IptcLines(), IsEmpty());
}

}  // namespace
