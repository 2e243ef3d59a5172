// The bytes the writer produces for a new record, walked field by field with
// a cursor of the test's own: every record in order, every field of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "progress/SaveFile.h"
#include "progress_support.h"

namespace {

class Cursor {
 public:
  explicit Cursor(const std::vector<std::uint8_t>& b) : b_(b) {}
  std::uint8_t U8() {
    if (at_ >= b_.size()) {
      ADD_FAILURE() << "read past the end";
      return 0xEE;
    }
    return b_[at_++];
  }
  std::int32_t I32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
    return static_cast<std::int32_t>(v);
  }
  std::string Str() {
    std::uint32_t len = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t byte = U8();
      len |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80) || shift > 28) break;
    }
    std::string s;
    for (std::uint32_t i = 0; i < len && at_ < b_.size(); ++i) s.push_back(static_cast<char>(U8()));
    return s;
  }
  std::size_t at() const { return at_; }
  bool AtEnd() const { return at_ == b_.size(); }

 private:
  const std::vector<std::uint8_t>& b_;
  std::size_t at_ = 0;
};

TEST(SaveFileLayout, NewRecordIsTheExpectedSequenceOfRecords) {
  const auto bytes = savefile::Encode(SavesValuesData(SaveValue()));
  Cursor c(bytes);
  std::set<std::int32_t> objectIds;
  auto object = [&](std::int32_t id) {
    EXPECT_GT(id, 0);
    EXPECT_TRUE(objectIds.insert(id).second) << "object id " << id << " used twice";
    return id;
  };

  // Stream header.
  EXPECT_EQ(c.U8(), 0);
  EXPECT_EQ(c.I32(), 1);   // root id
  EXPECT_EQ(c.I32(), -1);  // header id
  EXPECT_EQ(c.I32(), 1);   // major version
  EXPECT_EQ(c.I32(), 0);   // minor version

  // Library.
  EXPECT_EQ(c.U8(), 12);
  const std::int32_t library = c.I32();
  EXPECT_EQ(c.Str(), savefile::kLibraryName);

  // The record's class, members and values.
  EXPECT_EQ(c.U8(), 5);
  EXPECT_EQ(object(c.I32()), 1);
  EXPECT_EQ(c.Str(), "SavesValuesData");
  EXPECT_EQ(c.I32(), 9);
  for (const char* name : {"lanindex", "coins", "sound", "rate", "progress_ended_levels", "indexSolvedWords",
                           "smallhint", "dopsmall", "bighint"})
    EXPECT_EQ(c.Str(), name);
  for (int type : {0, 0, 0, 0, 7, 3, 3, 3, 3}) EXPECT_EQ(c.U8(), type);
  for (int primitive : {8, 8, 1, 1, 8}) EXPECT_EQ(c.U8(), primitive);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c.Str(), savefile::kListArrayTypeName);
  EXPECT_EQ(c.I32(), library);
  EXPECT_EQ(c.I32(), -1);   // lanindex
  EXPECT_EQ(c.I32(), 200);  // coins
  EXPECT_EQ(c.U8(), 1);     // sound
  EXPECT_EQ(c.U8(), 0);     // rate
  std::int32_t arrays[5];
  for (auto& id : arrays) {
    EXPECT_EQ(c.U8(), 9);
    id = c.I32();
  }

  // Completed levels.
  EXPECT_EQ(c.U8(), 15);
  EXPECT_EQ(object(c.I32()), arrays[0]);
  EXPECT_EQ(c.I32(), 7);
  EXPECT_EQ(c.U8(), 8);
  for (int l = 0; l < 7; ++l) EXPECT_EQ(c.I32(), 0);

  // The four arrays of lists, in member order.
  std::vector<std::int32_t> lists;
  for (int a = 1; a <= 4; ++a) {
    EXPECT_EQ(c.U8(), 7);
    EXPECT_EQ(object(c.I32()), arrays[a]);
    EXPECT_EQ(c.U8(), 0);   // single
    EXPECT_EQ(c.I32(), 1);  // rank
    EXPECT_EQ(c.I32(), 7);  // length
    EXPECT_EQ(c.U8(), 3);   // system class
    EXPECT_EQ(c.Str(), savefile::kListTypeName);
    for (int l = 0; l < 7; ++l) {
      EXPECT_EQ(c.U8(), 9);
      lists.push_back(c.I32());
    }
  }

  // The 28 lists in the order referred to: indexSolvedWords, smallhint,
  // dopsmall (twenty entries each), bighint.
  std::vector<std::int32_t> storageRefs;
  for (std::size_t n = 0; n < lists.size(); ++n) {
    SCOPED_TRACE("list " + std::to_string(n));
    if (n == 0) {
      EXPECT_EQ(c.U8(), 4);
      EXPECT_EQ(object(c.I32()), lists[0]);
      EXPECT_EQ(c.Str(), savefile::kListTypeName);
      EXPECT_EQ(c.I32(), 3);
      EXPECT_EQ(c.Str(), "_items");
      EXPECT_EQ(c.Str(), "_size");
      EXPECT_EQ(c.Str(), "_version");
      for (int type : {7, 0, 0}) EXPECT_EQ(c.U8(), type);
      for (int primitive : {8, 8, 8}) EXPECT_EQ(c.U8(), primitive);
    } else {
      EXPECT_EQ(c.U8(), 1);
      EXPECT_EQ(object(c.I32()), lists[n]);
      EXPECT_EQ(c.I32(), lists[0]);  // metadata id
    }
    EXPECT_EQ(c.U8(), 9);
    storageRefs.push_back(c.I32());
    const bool dopsmall = n >= 14 && n < 21;
    EXPECT_EQ(c.I32(), dopsmall ? 20 : 0);  // _size
    c.I32();                                // _version carries nothing
  }

  // Storage, in order of first reference, each written once: one empty
  // array shared by all 21 empty lists, then one of twenty zeros per dopsmall.
  std::vector<std::int32_t> order;
  for (auto id : storageRefs)
    if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
  ASSERT_EQ(order.size(), 8u);
  for (std::size_t n = 0; n < lists.size(); ++n) {
    if (n < 14 || n >= 21) {
      EXPECT_EQ(storageRefs[n], order[0]);
    }
  }
  for (std::size_t s = 0; s < order.size(); ++s) {
    SCOPED_TRACE("storage " + std::to_string(s));
    EXPECT_EQ(c.U8(), 15);
    EXPECT_EQ(object(c.I32()), order[s]);
    const std::int32_t length = s == 0 ? 0 : 20;
    EXPECT_EQ(c.I32(), length);
    EXPECT_EQ(c.U8(), 8);
    for (std::int32_t i = 0; i < length; ++i) EXPECT_EQ(c.I32(), 0);
  }

  // Message end, and nothing after it.
  EXPECT_EQ(c.U8(), 11);
  EXPECT_TRUE(c.AtEnd()) << bytes.size() - c.at() << " bytes after the message end";

  // Every object named by a reference is in the file; the library's id names none.
  EXPECT_EQ(objectIds.size(), 1u + 5u + 28u + 8u);
  EXPECT_EQ(objectIds.count(library), 0u);
}

TEST(SaveFileLayout, PlayedRecordWritesEachListsEntriesInItsOwnStorage) {
  const auto played = SavesValuesData(progress_test::PlayedRecord());
  const auto bytes = savefile::Encode(played);
  // The Russian solved words 4, 0, 11, 7 as one primitive array of four.
  const std::vector<std::uint8_t> expected = {4, 0, 0, 0, 8, 4, 0, 0, 0, 0, 0, 0, 0, 11, 0, 0, 0, 7, 0, 0, 0};
  auto it = std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end());
  ASSERT_NE(it, bytes.end());
  EXPECT_EQ(*(it - 5), 15);  // record type, before the 4-byte object id
}

TEST(SaveFileLayout, WriterOutputIsStable) {
  // The committed files are what this writer wrote; a change to the layout
  // shows here first.
  EXPECT_EQ(savefile::Encode(SavesValuesData(SaveValue())),
            progress_test::ReadBytes(progress_test::FixturePath("ours-new.plomex")));
  EXPECT_EQ(savefile::Encode(SavesValuesData(progress_test::PlayedRecord())),
            progress_test::ReadBytes(progress_test::FixturePath("ours-played.plomex")));
}

}  // namespace
