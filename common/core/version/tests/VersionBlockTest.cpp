// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/VersionBlock.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/core/version/VersionBlockWriter.h"
#include "common/core/version/tests/TestFiles.h"

namespace kv::version {
namespace {

using test::ByteVector;

// Checks how ReadVersionBlock turns a version block into a TFileVersionInfo. Most tests describe a
// block as VersionBlockContent or a tree of VersionNode, turn it into bytes with WriteVersionNode
// and pass them to this helper, which starts from a fresh record. Writer and reader are thus
// tested against each other, so cases the writer would not produce are made by altering the tree
// or patching the finished bytes.
TFileVersionInfo Read(const ByteVector& block) {
  TFileVersionInfo info;
  ReadVersionBlock(block, info);
  return info;
}

// Leaves out the named strings, so the results under test come from the fixed block.
ByteVector BlockWithFixed(const FixedFileInfo& fixed) {
  VersionBlockContent content;
  content.fixed = fixed;
  return WriteVersionNode(VersionInfoNode(content));
}

struct FileTypeRow {
  std::uint32_t type;
  std::uint32_t subtype;
  const char* text;
};

// The subtype matters for types 3, 4 and 5 only. An unlisted driver or font subtype gives an empty
// text, while type 5 prints any subtype as eight capital hex digits, so 0x2A becomes 0000002A.
TEST(VersionBlock, FileTypeTextFollowsTypeAndSubtype) {
  const FileTypeRow rows[] = {
      {0, 0, "Unknown"},
      {0, 99, "Unknown"},
      {1, 0, "Application"},
      {1, 5, "Application"},
      {2, 0, "DLL"},
      {3, 0, "Unknown Driver"},
      {3, 1, "Printer Driver"},
      {3, 2, "Keyboard Driver"},
      {3, 3, "Language Driver"},
      {3, 4, "Display Driver"},
      {3, 5, "Mouse Driver"},
      {3, 6, "Network Driver"},
      {3, 7, "System Driver"},
      {3, 8, "InstallableDriver"},
      {3, 9, "Sound Driver"},
      {3, 10, "Communications Driver"},
      {3, 11, ""},
      {3, 0xFFFFFFFF, ""},
      {4, 0, "Unknown Font"},
      {4, 1, "Raster Font"},
      {4, 2, "Vector Font"},
      {4, 3, "Truetype Font"},
      {4, 4, ""},
      {5, 0x2A, "Virtual Defice Identifier = 0000002A"},
      {5, 0xABCDEF01, "Virtual Defice Identifier = ABCDEF01"},
      {6, 0, ""},
      {7, 3, "Static-link Library"},
      {8, 0, ""},
      {0xFFFFFFFF, 1, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "type " << row.type << " subtype " << row.subtype);
    FixedFileInfo fixed;
    fixed.fileType = row.type;
    fixed.fileSubtype = row.subtype;
    EXPECT_EQ(Read(BlockWithFixed(fixed)).FileTypeText, row.text);
  }
}

// The member pointer ties a bit to the field it must set, so one loop can check all the flags.
struct FlagRow {
  std::uint32_t bit;
  bool TFileVersionInfo::*field;
  const char* name;
};

// The six bits add up to 0x3F, the full mask used below. CountFlags sees only flags listed here,
// so a new flag needs a row, and the mask and the expected count of 5 must follow.
const FlagRow kFlagRows[] = {
    {0x01, &TFileVersionInfo::IsDebug, "IsDebug"},
    {0x02, &TFileVersionInfo::IsPreRelease, "IsPreRelease"},
    {0x04, &TFileVersionInfo::IsPatched, "IsPatched"},
    {0x08, &TFileVersionInfo::IsPrivateBuild, "IsPrivateBuild"},
    {0x10, &TFileVersionInfo::IsInfoInferred, "IsInfoInferred"},
    {0x20, &TFileVersionInfo::IsSpecialBuild, "IsSpecialBuild"},
};

// Counting the set flags reveals a bit that also sets a field other than its own.
int CountFlags(const TFileVersionInfo& info) {
  int set = 0;
  for (const auto& row : kFlagRows) set += info.*row.field ? 1 : 0;
  return set;
}

TEST(VersionBlock, EachFlagCountsOnlyWhereTheMaskHasIt) {
  for (const auto& row : kFlagRows) {
    SCOPED_TRACE(row.name);
    FixedFileInfo fixed;
    // Full mask and a single flag: that field alone may be set.
    fixed.flagsMask = 0x3F;
    fixed.flags = row.bit;
    const auto withMask = Read(BlockWithFixed(fixed));
    EXPECT_TRUE(withMask.*row.field);
    EXPECT_EQ(CountFlags(withMask), 1);

    // All flags but one masked in: for IsPatched the mask is 0x3F & ~0x04 = 0x3B, so the other
    // five show and IsPatched does not.
    fixed.flagsMask = 0x3F & ~row.bit;
    fixed.flags = 0x3F;
    const auto withoutMask = Read(BlockWithFixed(fixed));
    EXPECT_FALSE(withoutMask.*row.field);
    EXPECT_EQ(CountFlags(withoutMask), 5);

    // A mask bit says only that the flag is meaningful; with the flag itself clear, nothing is
    // set.
    fixed.flagsMask = row.bit;
    fixed.flags = 0;
    EXPECT_EQ(CountFlags(Read(BlockWithFixed(fixed))), 0);
  }
}

TEST(VersionBlock, ReadsEveryNamedValueIntoItsField) {
  const auto info = Read(test::SampleBlock());
  EXPECT_EQ(info.CompanyName, "CompanyName text");
  EXPECT_EQ(info.FileDescription, "FileDescription text");
  EXPECT_EQ(info.FileVersion, "FileVersion text");
  EXPECT_EQ(info.InternalName, "InternalName text");
  EXPECT_EQ(info.LegalCopyRight, "LegalCopyRight text");
  EXPECT_EQ(info.LegalTradeMarks, "LegalTradeMarks text");
  EXPECT_EQ(info.OriginalFileName, "OriginalFileName text");
  EXPECT_EQ(info.ProductName, "ProductName text");
  EXPECT_EQ(info.ProductVersion, "ProductVersion text");
  EXPECT_EQ(info.Comments, "Comments text");
  EXPECT_EQ(info.SpecialBuild, "SpecialBuild text");
  EXPECT_EQ(info.PrivateBuild, "PrivateBuild text");
  EXPECT_EQ(info.FileTypeText, "Application");
  // The shell type name comes from the callback given to ReadFileVersionInfo, so reading a block
  // must leave it empty.
  EXPECT_TRUE(info.ShellTypeName.empty());
}

// Builds a block by hand so the string table key and the translation can
// disagree.
ByteVector BlockWithTable(const std::string& tableKey, ByteVector translation) {
  VersionNode table{tableKey, true, {}, {TextNode("ProductName", "Kelvane")}};
  // The default fixed block is what yields "Application" in each row of the test below, whichever
  // table is chosen.
  VersionNode root{"VS_VERSION_INFO", false, FixedFileInfoBytes({}), {}};
  root.children.push_back({"StringFileInfo", true, {}, {table}});
  root.children.push_back({"VarFileInfo", true, {}, {{"Translation", false, std::move(translation), {}}}});
  return WriteVersionNode(root);
}

// The first entry's language and code page, written as eight hex digits, form the table key:
// 0x0409 and 0x04E4 give 040904e4. If no table has that key the values stay empty; there is no
// fallback to another table.
TEST(VersionBlock, StringTableIsChosenByTheFirstTranslationEntry) {
  const ByteVector english1252 = TranslationBytes(0x0409, 0x04E4);
  ByteVector twoEntries = TranslationBytes(0x0407, 0x04B0);
  const auto second = TranslationBytes(0x0409, 0x04E4);
  // Eight bytes, two entries. Only the first, 040704b0, may choose the table, so a block that
  // holds just the second entry's table yields no product name.
  twoEntries.insert(twoEntries.end(), second.begin(), second.end());
  struct Row {
    const char* tableKey;
    ByteVector translation;
    const char* productName;
  };
  const Row rows[] = {
      {"040904e4", english1252, "Kelvane"},
      {"040904E4", english1252, "Kelvane"},  // resource compilers often write capitals
      {"040904b0", english1252, ""},
      {"040704b0", english1252, ""},
      {"040904e4", twoEntries, ""},
      {"040704b0", twoEntries, "Kelvane"},
      {"040904e4", ByteVector{0x09, 0x04}, ""},  // a translation too short for one entry
      {"040904e4", ByteVector{}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.tableKey << " / " << row.translation.size() << " bytes");
    const auto info = Read(BlockWithTable(row.tableKey, row.translation));
    EXPECT_EQ(info.ProductName, row.productName);
    EXPECT_EQ(info.FileTypeText, "Application");  // the fixed block does not depend on the translation
  }
}

TEST(VersionBlock, TranslationEntryIsLanguageLowWordCodePageHighWord) {
  const ByteVector block = test::SampleBlock();
  const auto translation = QueryVersionValue(block, "\\VarFileInfo\\Translation");
  ASSERT_TRUE(translation);
  // Both words are stored little-endian with the language first. Read as one 32-bit number the
  // entry is 0x04E40409, with the language in the low word.
  EXPECT_EQ(ByteVector(translation->value.begin(), translation->value.end()),
            (ByteVector{0x09, 0x04, 0xE4, 0x04}));
  EXPECT_TRUE(QueryVersionValue(block, "\\StringFileInfo\\040904e4\\ProductName"));
}

TEST(VersionBlock, WithoutTranslationTheValuesStayEmptyButTheFixedBlockCounts) {
  // The mask is not given, so IsPreRelease below also relies on the default mask covering 0x2.
  VersionNode root{"VS_VERSION_INFO", false, FixedFileInfoBytes({.flags = 0x2, .fileType = 2}), {}};
  // The table is there, but without a VarFileInfo node nothing says which key to look up.
  root.children.push_back({"StringFileInfo", true, {}, {{"040904e4", true, {}, {TextNode("ProductName", "x")}}}});
  const auto info = Read(WriteVersionNode(root));
  EXPECT_EQ(info.ProductName, "");
  EXPECT_EQ(info.FileTypeText, "DLL");
  EXPECT_TRUE(info.IsPreRelease);
}

TEST(VersionBlock, RootWithoutACompleteSignedFixedBlockLeavesFlagsAndTypeAlone) {
  // All flags are set and the type is known, so anything taken from a rejected block shows up in
  // the checks below.
  auto fullFlags = FixedFileInfoBytes({.flags = 0x3F, .fileType = 1});
  auto badSignature = fullFlags;
  // Changes the first byte of the signature and leaves the size and the other fields intact.
  badSignature[0] ^= 0xFF;
  auto shortBlock = fullFlags;
  // The full structure is 52 bytes, so one 32-bit field is missing at the end; the flags are still
  // inside and must be ignored all the same.
  shortBlock.resize(48);
  for (const ByteVector& fixed : {ByteVector{}, badSignature, shortBlock}) {
    SCOPED_TRACE(testing::Message() << fixed.size() << " bytes");
    VersionBlockContent content = test::SampleContent();
    content.fixed.reset();
    VersionNode root = VersionInfoNode(content);
    // Set on the finished node, because the content structure has no way to describe a damaged
    // fixed block.
    root.value = fixed;
    const auto info = Read(WriteVersionNode(root));
    EXPECT_EQ(CountFlags(info), 0);
    EXPECT_EQ(info.FileTypeText, "");
    // The strings are found through the translation, independent of the fixed block.
    EXPECT_EQ(info.ProductName, "ProductName text");
  }
}

TEST(VersionBlock, TextsKeepCharactersBeyondAscii) {
  VersionBlockContent content;
  // The last character takes four bytes in UTF-8 and a surrogate pair in UTF-16, so it must
  // survive both conversions.
  content.strings = {{"LegalCopyRight", "© 2026 Kelvane"}, {"Comments", "Pre-ßeta \xF0\x9F\x94\xA7"}};
  const auto info = Read(WriteVersionNode(VersionInfoNode(content)));
  EXPECT_EQ(info.LegalCopyRight, "© 2026 Kelvane");
  EXPECT_EQ(info.Comments, "Pre-ßeta \xF0\x9F\x94\xA7");
}

// Offset of the header of the node named key (ASCII), found by its UTF-16 name.
std::size_t NodeAt(const ByteVector& block, const std::string& key) {
  ByteVector name;
  for (const char c : key) name.insert(name.end(), {static_cast<std::uint8_t>(c), 0});
  // Finds the first match, in a key or a value, so the key must be present and its text must not
  // occur earlier in the block.
  const auto at = std::search(block.begin(), block.end(), name.begin(), name.end());
  // A node's key follows three 16-bit words: the node's length, its value's length and its type.
  return static_cast<std::size_t>(at - block.begin()) - 6;
}

// "Kelvane" with its terminator is 8 units, the one correct count for a terminated text. Other
// nonzero counts must give the same text, but 0 means the node has no value.
TEST(VersionBlock, TextIsReadToItsTerminatorWithinTheNodeWhateverItsDeclaredLength) {
  struct Row {
    std::uint16_t declaredUnits;
    bool terminated;
    const char* expected;
  };
  const Row rows[] = {
      {6, true, "Kelvane"},    // counted too short: the text still runs to its terminator
      {8, true, "Kelvane"},    // counted right
      {200, true, "Kelvane"},  // counted far past the node
      {7, false, "Kelvane"},   // no terminator: the node's end stops it, not the next node
      {0, true, ""},           // no value at all
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.declaredUnits);
    VersionNode product = TextNode("ProductName", "Kelvane");
    // Drops the two bytes of the UTF-16 terminator, leaving 7 units to match the declared count.
    if (!row.terminated) product.value.resize(product.value.size() - 2);
    VersionNode root = VersionInfoNode({.strings = {{"Comments", "before"}}});
    // The string table inside StringFileInfo. The tested node goes between two others, which shows
    // that a wrong value length neither leaks into a neighbour nor stops the walk from reaching
    // the next node.
    auto& strings = root.children[0].children[0].children;
    strings.push_back(product);
    strings.push_back(TextNode("SpecialBuild", "after"));
    auto block = WriteVersionNode(root);
    // The value's length is the second word of the node's header, hence the 2. It is patched in
    // the finished bytes, so the node's own length stays right.
    test::PutU16(block, NodeAt(block, "ProductName") + 2, row.declaredUnits);

    const auto info = Read(block);
    EXPECT_EQ(info.ProductName, row.expected);
    EXPECT_EQ(info.Comments, "before");
    EXPECT_EQ(info.SpecialBuild, "after");
  }
}

TEST(VersionBlock, RootMustBeTheVersionInfoNode) {
  VersionNode root = VersionInfoNode(test::SampleContent());
  // The same length as the real key, so only the name differs and no offset moves. Neither the
  // strings nor the fixed block may then be read.
  root.key = "VS_VERSION_INFX";
  const auto info = Read(WriteVersionNode(root));
  EXPECT_EQ(info.ProductName, "");
  EXPECT_EQ(info.FileTypeText, "");
}

}  // namespace
}  // namespace kv::version
