// The save file reader: what it accepts (any layout a writer may choose,
// files .NET wrote), what it refuses (damaged files of every kind), and how
// the store reports either.

#include <gtest/gtest.h>

#include <cstring>

#include "craft.h"
#include "platform/nrbf.h"
#include "progress/SaveFile.h"
#include "progress_support.h"
#include "support/log_journal.h"
#include "tests/progress/child/record_for.h"

using progress_test::Craft;
using progress_test::ErrorLines;
using progress_test::Layout;
using progress_test::SaveFolder;
using savefile::Decoded;

namespace {

SavesValuesData Played() { return SavesValuesData(progress_test::PlayedRecord()); }
SavesValuesData New() { return SavesValuesData(SaveValue()); }

std::string Describe(const Decoded& d) {
  switch (d.status) {
    case Decoded::Status::Ok:
      return "ok";
    case Decoded::Status::OtherRecord:
      return "other record";
    case Decoded::Status::Damaged:
      return "damaged: " + d.problem;
  }
  return "?";
}

TEST(SaveFileReader, RoundTripsNewPlayedAndChangingRecords) {
  std::vector<SavesValuesData> records = {New(), Played()};
  for (int i = 0; i < 50; i += 7) records.emplace_back(RecordFor(i));
  for (const auto& r : records) {
    auto d = savefile::Decode(savefile::Encode(r));
    ASSERT_EQ(d.status, Decoded::Status::Ok) << Describe(d);
    EXPECT_EQ(progress_test::Text(*d.data), progress_test::Text(r));
  }
}

TEST(SaveFileReader, AcceptsAnyLayoutAWriterMayChoose) {
  struct Case {
    const char* name;
    Layout layout;
  };
  std::vector<Case> cases;
  cases.push_back({"the same layout under another library name", Layout{}});
  {
    Layout l;
    l.idBase = 5000;
    l.idStep = -37;  // ids fall, some negative, none 1 or 0
    cases.push_back({"other numbering", l});
  }
  {
    Layout l;
    l.storageFirst = true;
    cases.push_back({"storage before the lists that refer to it", l});
  }
  {
    Layout l;
    l.fullClassPerList = true;
    cases.push_back({"every list with its own class record", l});
  }
  {
    Layout l;
    l.shareStorage = true;
    cases.push_back({"lists of equal content sharing storage", l});
  }
  {
    Layout l;
    l.leftovers = 11;
    cases.push_back({"storage longer than the list", l});
  }
  {
    Layout l;
    l.reverseMembers = true;
    cases.push_back({"members in another order", l});
  }
  {
    Layout l;
    l.inlineLevels = true;
    cases.push_back({"an array written inside the record", l});
  }
  {
    Layout l;
    l.idBase = 90;
    l.idStep = 3;
    l.storageFirst = l.fullClassPerList = l.shareStorage = l.reverseMembers = l.inlineLevels = true;
    l.leftovers = 2;
    cases.push_back({"all of these at once", l});
  }
  for (const auto& record : {New(), Played()}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      auto d = savefile::Decode(Craft(record, c.layout));
      ASSERT_EQ(d.status, Decoded::Status::Ok) << Describe(d);
      EXPECT_EQ(progress_test::Text(*d.data), progress_test::Text(record));
    }
  }
}

TEST(SaveFileReader, EmptyListsSharingOneStorageReadBackAsIndependentLists) {
  auto d = savefile::Decode(savefile::Encode(New()));
  ASSERT_EQ(d.status, Decoded::Status::Ok);
  d.data->indexSolvedWords[0].push_back(3);
  for (std::size_t l = 1; l < 7; ++l) EXPECT_TRUE(d.data->indexSolvedWords[l].empty());
  for (std::size_t l = 0; l < 7; ++l) EXPECT_TRUE(d.data->bighint[l].empty());
}

TEST(SaveFileReader, ReadsFilesThatDotNetWrote) {
  // Written by .NET's own binary formatter (the peer program of
  // dotnet_peer_test.cpp); the .txt beside each is what .NET printed of the
  // record it wrote. The compact ones were written with member types only
  // where needed, so their class records carry none.
  for (const char* name :
       {"dotnet-new", "dotnet-played", "dotnet-shared", "dotnet-compact-played", "dotnet-compact-shared"}) {
    SCOPED_TRACE(name);
    auto bytes = progress_test::ReadBytes(progress_test::FixturePath(std::string(name) + ".plomex"));
    ASSERT_FALSE(bytes.empty());
    auto expected = progress_test::ReadBytes(progress_test::FixturePath(std::string(name) + ".txt"));
    auto d = savefile::Decode(bytes);
    ASSERT_EQ(d.status, Decoded::Status::Ok) << Describe(d);
    EXPECT_EQ(progress_test::Text(*d.data), std::string(expected.begin(), expected.end()));
  }
}

TEST(SaveFileReader, AnotherRootClassIsNoRecordAndNothingIsLogged) {
  namespace nrbf = platform::nrbf;
  std::vector<std::vector<std::uint8_t>> files;
  {
    Layout l;
    l.rootClass = "SettingsData";
    files.push_back(Craft(Played(), l));
  }
  {
    nrbf::Writer w;  // a string as the root
    w.Header(1);
    w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::BinaryObjectString));
    w.Int32(1);
    w.String("SavesValuesData");
    w.MessageEnd();
    files.push_back(w.Take());
  }
  {
    nrbf::Writer w;  // an integer array as the root
    w.Header(1);
    const std::int32_t values[] = {1, 2, 3};
    w.ArraySinglePrimitive(1, values);
    w.MessageEnd();
    files.push_back(w.Take());
  }
  SaveFolder folder;
  for (const auto& file : files) {
    EXPECT_EQ(savefile::Decode(file).status, Decoded::Status::OtherRecord);
    progress_test::WriteBytes(folder.file(), file);
    SaveValue s = progress_test::PlayedRecord();
    s.LoadSave();
    EXPECT_EQ(SavesValuesData(s), Played());
  }
  EXPECT_TRUE(fixture::Journal().Lines().empty());
}

// Damaged files, each with what makes it so. Every one must decode as
// damaged, and a load must log one error line and keep the record.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> DamagedFiles() {
  namespace nrbf = platform::nrbf;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
  auto add = [&](std::string name, std::vector<std::uint8_t> bytes) {
    out.emplace_back(std::move(name), std::move(bytes));
  };
  auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
  auto craft = [&](const char* name, auto change) {
    Layout l;
    change(l);
    add(name, Craft(Played(), l));
  };
  const auto good = savefile::Encode(Played());
  auto patched = [&](std::size_t at, std::vector<std::uint8_t> with) {
    auto b = good;
    std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(at));
    return b;
  };
  auto find = [&](std::vector<std::uint8_t> what) {
    auto it = std::search(good.begin(), good.end(), what.begin(), what.end());
    EXPECT_NE(it, good.end());
    return static_cast<std::size_t>(it - good.begin());
  };

  add("empty file", {});
  add("text", text("<SavesValuesData><coins>200</coins></SavesValuesData>"));
  add("a picture", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D});
  add("header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 17));
  add("stream version 2.0", patched(9, {2, 0, 0, 0}));
  add("root id naming no object", patched(1, {0x63, 0, 0, 0}));
  add("message end replaced by an unknown record", patched(good.size() - 1, {0x20}));
  add("message end missing", std::vector<std::uint8_t>(good.begin(), good.end() - 1));
  craft("six levels", [](Layout& l) { l.levelsCount = 6; });
  craft("eight levels", [](Layout& l) { l.levelsCount = 8; });
  craft("six lists per array", [](Layout& l) { l.listArrayLength = 6; });
  craft("eight lists per array", [](Layout& l) { l.listArrayLength = 8; });
  craft("null for the levels", [](Layout& l) { l.nullMember = "progress_ended_levels"; });
  craft("null for an array of lists", [](Layout& l) { l.nullMember = "dopsmall"; });
  craft("null for a list", [](Layout& l) { l.nullList = 16; });
  craft("size past the storage", [](Layout& l) { l.sizeOverStorage = 15; });
  craft("size past over-long storage", [](Layout& l) {
    l.leftovers = 3;
    l.sizeOverStorage = 3;
  });
  craft("lanindex as a 64-bit integer", [](Layout& l) { l.lanindexAsInt64 = true; });
  craft("no coins", [](Layout& l) { l.dropMember = "coins"; });
  craft("no bighint", [](Layout& l) { l.dropMember = "bighint"; });
  craft("a string for a list's storage", [](Layout& l) { l.itemsAsString = true; });
  {
    // The first member reference of the record (to the levels) names nothing.
    std::size_t at = find({0x09, 3, 0, 0, 0});
    add("reference to a missing object", patched(at + 1, {0x00, 0x00, 0xFF, 0x7F}));
    // The second array of lists takes the first one's id.
    std::size_t second = find({0x07, 5, 0, 0, 0, 0x00, 1, 0, 0, 0, 7, 0, 0, 0});
    add("object id used twice", patched(second + 1, {4, 0, 0, 0}));
    // The levels array claims 2^31 - 1 entries.
    std::size_t levels = find({0x0F, 3, 0, 0, 0, 7, 0, 0, 0});
    add("array length past the end of the file", patched(levels + 5, {0xFF, 0xFF, 0xFF, 0x7F}));
    add("negative array length", patched(levels + 5, {0xFF, 0xFF, 0xFF, 0xFF}));
    // The second list names a class that no earlier record declared.
    std::size_t list = find({0x01, 9, 0, 0, 0, 8, 0, 0, 0});
    add("class with id before any class", patched(list + 5, {0x50, 0, 0, 0}));
    // The record's member count past the end.
    add("member count past the end",
        patched(1 + 16 + 1 + 4 + 1 + savefile::kLibraryName.size() + 1 + 4 + 16, {0xFF, 0xFF, 0xFF, 0x7F}));
    // A negative _size.
    std::size_t size = find({0x09, 36, 0, 0, 0, 0, 0, 0, 0});
    add("negative list size", patched(size + 5, {0xFF, 0xFF, 0xFF, 0xFF}));
  }
  {
    nrbf::Writer w;  // a library name claiming 2^31 - 1 bytes
    w.Header(1);
    w.Byte(12);
    w.Int32(2);
    for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x07}) w.Byte(b);
    w.String("Picwords");
    add("string length past the end of the file", w.Take());
  }
  {
    nrbf::Writer w;  // a length prefix of six bytes
    w.Header(1);
    w.Byte(12);
    w.Int32(2);
    for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}) w.Byte(b);
    add("string length of more than five bytes", w.Take());
  }
  {
    // Classes inside classes inside classes, far deeper than any save file.
    nrbf::Writer w;
    w.Header(1);
    w.Library(2, "Deep");
    const nrbf::Writer::Member member[] = {{"next", nrbf::BinaryType::Object}};
    for (int i = 0; i < 100000; ++i) w.ClassWithMembersAndTypes(i + 1 + (i > 0 ? 1 : 0), "Node", member, 2);
    w.ObjectNull();
    w.MessageEnd();
    add("records nested 100000 deep", w.Take());
  }
  {
    nrbf::Writer w;  // a run of five nulls in an array of two
    w.Header(1);
    w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::ArraySingleObject));
    w.Int32(1);
    w.Int32(2);
    w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::ObjectNullMultiple256));
    w.Byte(5);
    w.MessageEnd();
    add("run of nulls past the end of its array", w.Take());
  }
  {
    nrbf::Writer w;  // an object array of 2^31 - 1 nulls, in a few bytes
    w.Header(1);
    w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::ArraySingleObject));
    w.Int32(1);
    w.Int32(0x7FFFFFFF);
    w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::ObjectNullMultiple));
    w.Int32(0x7FFFFFFF);
    w.MessageEnd();
    add("two billion nulls", w.Take());
  }
  return out;
}

TEST(SaveFileReader, RefusesDamagedFiles) {
  SaveFolder folder;
  for (const auto& [name, bytes] : DamagedFiles()) {
    SCOPED_TRACE(name);
    auto d = savefile::Decode(bytes);
    EXPECT_EQ(d.status, Decoded::Status::Damaged);
    EXPECT_FALSE(d.problem.empty());

    progress_test::WriteBytes(folder.file(), bytes);
    fixture::Journal().Clear();
    SaveValue s = progress_test::PlayedRecord();
    s.LoadSave();
    EXPECT_EQ(SavesValuesData(s), Played());
    EXPECT_EQ(ErrorLines(SavesXMLLogic::kDamaged), 1);
    EXPECT_EQ(progress_test::AllErrorLines(), 1);
  }
}

TEST(SaveFileReader, EveryTruncationIsDamaged) {
  std::vector<std::vector<std::uint8_t>> files = {savefile::Encode(New()), savefile::Encode(Played()),
                                                  progress_test::ReadBytes(progress_test::FixturePath(
                                                      "dotnet-compact-played.plomex"))};
  ASSERT_FALSE(files.back().empty());
  for (const auto& bytes : files) {
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      auto d = savefile::Decode(std::span(bytes.data(), n));
      ASSERT_EQ(d.status, Decoded::Status::Damaged) << "first " << n << " of " << bytes.size() << " bytes";
    }
  }
}

TEST(SaveFileReader, SingleByteChangesNeverBreakTheReader) {
  // Whatever one changed byte does, the reader gives an answer; a record it
  // accepts is one it can write and read again unchanged.
  const auto good = savefile::Encode(Played());
  int damaged = 0, accepted = 0;
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (std::uint8_t change : {0x00, 0xFF, 0x01, 0x80, 0x7F}) {
      auto bytes = good;
      bytes[at] = change == 0x01 || change == 0x80 ? static_cast<std::uint8_t>(bytes[at] ^ change) : change;
      auto d = savefile::Decode(bytes);
      if (d.status == Decoded::Status::Ok) {
        ++accepted;
        auto again = savefile::Decode(savefile::Encode(*d.data));
        ASSERT_EQ(again.status, Decoded::Status::Ok);
        ASSERT_EQ(*again.data, *d.data);
      } else if (d.status == Decoded::Status::Damaged) {
        ++damaged;
      }
    }
  }
  EXPECT_GT(damaged, 0);
  EXPECT_GT(accepted, 0);  // values and leftover fields change without breaking the structure
}

TEST(NrbfReader, ReadsRecordsTheSaveFileDoesNotUse) {
  // A stream with untyped class records, typed primitives, strings, a
  // rectangular array, null runs and a library declared just before an
  // inline class: all parts of the format .NET may write.
  namespace nrbf = platform::nrbf;
  nrbf::Writer w;
  w.Header(1);
  w.Library(2, "Lib");
  // class "Thing" without member types (record 3): members are records
  w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::ClassWithMembers));
  w.Int32(1);
  w.String("Thing");
  w.Int32(4);
  for (const char* n : {"count", "name", "grid", "tags"}) w.String(n);
  w.Int32(2);
  w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::MemberPrimitiveTyped));
  w.Byte(static_cast<std::uint8_t>(nrbf::PrimitiveType::Int64));
  w.Int32(5);
  w.Int32(1);  // 2^32 + 5
  w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::BinaryObjectString));
  w.Int32(3);
  w.String("Ünïcode");
  w.MemberReference(4);
  w.MemberReference(5);
  // a 2 x 3 array of Int16, written raw
  w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::BinaryArray));
  w.Int32(4);
  w.Byte(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Rectangular));
  w.Int32(2);
  w.Int32(2);
  w.Int32(3);
  w.Byte(static_cast<std::uint8_t>(nrbf::BinaryType::Primitive));
  w.Byte(static_cast<std::uint8_t>(nrbf::PrimitiveType::Int16));
  for (int v : {-1, 2, -3, 4, -5, 6}) {
    w.Byte(static_cast<std::uint8_t>(v & 0xFF));
    w.Byte(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  // an object array: null run, a class of a library declared inline, a null
  w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::ArraySingleObject));
  w.Int32(5);
  w.Int32(300);
  w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::ObjectNullMultiple));
  w.Int32(298);
  w.Library(7, "Inline.Lib");
  const nrbf::Writer::Member flag[] = {{"on", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Boolean}};
  w.ClassWithMembersAndTypes(6, "Tag", flag, 7);
  w.Boolean(true);
  w.ObjectNull();
  w.MessageEnd();
  w.Byte(0xAB);  // after the message end: not read

  std::string error;
  auto g = nrbf::Parse(w.bytes(), &error);
  ASSERT_TRUE(g) << error;
  const nrbf::Object* root = g->Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(g->ClassOf(*root).name, "Thing");
  EXPECT_EQ(*g->LibraryName(*g->ClassOf(*root).libraryId), "Lib");
  EXPECT_EQ(g->Member(*root, "count")->bits, (std::int64_t{1} << 32) + 5);
  EXPECT_EQ(g->Resolve(*g->Member(*root, "name"))->text, "Ünïcode");
  const nrbf::Object* grid = g->Resolve(*g->Member(*root, "grid"));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->rank, 2);
  EXPECT_EQ(std::vector<std::int32_t>(grid->dimensions.begin(), grid->dimensions.end()),
            (std::vector<std::int32_t>{2, 3}));
  ASSERT_EQ(grid->elements.size(), 6u);
  EXPECT_EQ(grid->elements[2].bits, -3);
  const nrbf::Object* tags = g->Resolve(*g->Member(*root, "tags"));
  ASSERT_TRUE(tags);
  ASSERT_EQ(tags->elements.size(), 300u);
  EXPECT_TRUE(tags->elements[297].IsNull());
  const nrbf::Object* tag = g->Resolve(tags->elements[298]);
  ASSERT_TRUE(tag);
  EXPECT_EQ(*g->LibraryName(*g->ClassOf(*tag).libraryId), "Inline.Lib");
  EXPECT_TRUE(g->Member(*tag, "on")->AsBool());
  EXPECT_TRUE(tags->elements[299].IsNull());
}

}  // namespace
