// The real peer: .NET's own binary formatter (mono) reads the files our
// writer writes, and writes files our reader must read. A small C# program is
// compiled for each test; it prints a record member by member in the same
// text form as progress_test::Text.
//
// Without mcs and mono the tests skip on a developer's machine and fail in CI.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/nrbf.h"
#include "process.h"
#include "progress/SaveFile.h"
#include "progress_support.h"
#include "tests/progress/child/record_for.h"

namespace {

// Checks the save format in both directions by comparing text dumps from a C# program with dumps
// made on the C++ side. The fixture writes the source below to a temporary folder, compiles it
// there, and runs the result through Peer, so SetUp must have succeeded before a test can call it.
// In one direction the bytes come from savefile::Encode and the peer prints what it deserialized;
// in the other the peer serializes a record it built and prints it, and savefile::Decode must
// arrive at the same text. The second test also walks the parsed object graph, to prove that the
// peer's files contain the awkward list shapes they are meant to cover.
const char* kPeerSource = R"cs(
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SavesValuesData {
  public int lanindex;
  public int coins;
  public bool sound;
  public bool rate;
  public int[] progress_ended_levels;
  public List<int>[] indexSolvedWords;
  public List<int>[] smallhint;
  public List<int>[] dopsmall;
  public List<int>[] bighint;
}

// Whatever library a file names for the record, it is this program's class.
sealed class AnyLibrary : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    return typeName == "SavesValuesData" ? typeof(SavesValuesData) : null;
  }
}

public static class Peer {
  static string Join(IEnumerable<int> values) {
    var sb = new StringBuilder();
    foreach (int v in values) { if (sb.Length > 0) sb.Append(','); sb.Append(v); }
    return sb.ToString();
  }

  static void Lists(StringBuilder sb, string name, List<int>[] lists) {
    for (int l = 0; l < lists.Length; l++) sb.Append(name + "[" + l + "]=" + Join(lists[l]) + "\n");
  }

  static string Text(SavesValuesData d) {
    var sb = new StringBuilder();
    sb.Append("lanindex=" + d.lanindex + "\n");
    sb.Append("coins=" + d.coins + "\n");
    sb.Append("sound=" + (d.sound ? 1 : 0) + "\n");
    sb.Append("rate=" + (d.rate ? 1 : 0) + "\n");
    sb.Append("progress_ended_levels=" + Join(d.progress_ended_levels) + "\n");
    Lists(sb, "indexSolvedWords", d.indexSolvedWords);
    Lists(sb, "smallhint", d.smallhint);
    Lists(sb, "dopsmall", d.dopsmall);
    Lists(sb, "bighint", d.bighint);
    return sb.ToString();
  }

  static List<int>[] Empty() {
    var lists = new List<int>[7];
    for (int l = 0; l < 7; l++) lists[l] = new List<int>();
    return lists;
  }

  static SavesValuesData New() {
    var d = new SavesValuesData();
    d.lanindex = -1; d.coins = 200; d.sound = true; d.rate = false;
    d.progress_ended_levels = new int[7];
    d.indexSolvedWords = Empty(); d.smallhint = Empty(); d.dopsmall = Empty(); d.bighint = Empty();
    for (int l = 0; l < 7; l++) for (int i = 0; i < 20; i++) d.dopsmall[l].Add(0);
    return d;
  }

  // Filled, emptied and filled again: the storage keeps the capacity the
  // first filling needed.
  static void Refill(List<int> list, params int[] values) {
    for (int i = 0; i < 20; i++) list.Add(100 + i);
    list.Clear();
    list.AddRange(values);
  }

  // Entries past the new size stay in the storage, as a runtime that does
  // not clear value types leaves them.
  static void Shrink(List<int> list, int size) {
    typeof(List<int>).GetField("_size", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(list, size);
  }

  static SavesValuesData Played() {
    var d = New();
    d.lanindex = 4; d.coins = 5731; d.sound = false; d.rate = true;
    d.progress_ended_levels = new int[] { 2, 0, 9, 1, 0, 30, 4 };
    Refill(d.indexSolvedWords[2], 3, 17, 0, 8);
    Refill(d.smallhint[2], 3, 5);
    Refill(d.bighint[2], 5);
    for (int i = 0; i < 20; i++) d.dopsmall[2][i] = i % 5 == 0 ? -1 : i % 3;
    d.indexSolvedWords[5].AddRange(new int[] { 8, 9, 10, 11, 12 });
    Shrink(d.indexSolvedWords[5], 2);
    d.dopsmall[5].Clear();
    Shrink(d.dopsmall[6], 0);
    d.smallhint[0].Add(int.MinValue); d.smallhint[0].Add(int.MaxValue);
    return d;
  }

  static SavesValuesData Shared() {
    var d = Played();
    var shared = new List<int> { 6, 1, 6 };
    d.indexSolvedWords[1] = shared;
    d.smallhint[1] = shared;
    d.bighint[3] = d.dopsmall[3];
    return d;
  }

  public static int Main(string[] args) {
    var formatter = new BinaryFormatter();
    if (args.Length == 2 && args[0] == "read") {
      formatter.Binder = new AnyLibrary();
      using (var f = File.OpenRead(args[1])) Console.Out.Write(Text((SavesValuesData)formatter.Deserialize(f)));
      return 0;
    }
    if ((args.Length == 3 || (args.Length == 4 && args[3] == "compact")) && args[0] == "write") {
      SavesValuesData d = args[1] == "new" ? New() : args[1] == "played" ? Played() : Shared();
      // Member types only where needed: class records without them.
      if (args.Length == 4) formatter.TypeFormat = FormatterTypeStyle.TypesWhenNeeded;
      using (var f = File.Create(args[2])) formatter.Serialize(f, d);
      Console.Out.Write(Text(d));
      return 0;
    }
    Console.Error.WriteLine("peer read FILE | peer write new|played|shared FILE [compact]");
    return 2;
  }
}
)cs";

// Holds one compiled peer and its folder for a single test. gtest calls TearDown even when SetUp
// fails or skips, so the clean-up has to cope with a set-up that stopped at any point.
class DotNetPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    mcs_ = progress_test::OnPath("mcs");
    mono_ = progress_test::OnPath("mono");
    if (mcs_.empty() || mono_.empty()) {
      // FAIL and GTEST_SKIP both return from SetUp, and gtest then leaves out the test body, so
      // nothing below runs without the two tools.
      if (progress_test::InCI()) FAIL() << "mcs and mono are needed (Debian packages mono-mcs and mono-runtime)";
      GTEST_SKIP() << "mcs or mono missing (Debian packages mono-mcs and mono-runtime); the .NET peer tests do not run";
    }
    dir_ = progress_test::MakeTempFolder("picwords-peer-");
    ASSERT_FALSE(dir_.empty());
    {
      // The inner block closes the stream, which flushes the source to disk before the compiler
      // opens it.
      std::ofstream src(dir_ + "/peer.cs");
      src << kPeerSource;
    }
    auto built = progress_test::Run({mcs_, "-out:" + dir_ + "/peer.exe", dir_ + "/peer.cs"});
    // A compile error shows the compiler's output and, being fatal in SetUp, keeps the test body
    // from running a program that was not built.
    ASSERT_EQ(built.exitCode, 0) << built.out;
  }
  void TearDown() override {
    std::error_code ec;
    // dir_ is still empty when the tools were missing. The error_code overload reports a failed
    // removal through ec instead of throwing, so clean-up cannot fail a test.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  // Puts the runtime and the program in front of the caller's arguments: {"read", file} becomes
  // mono, peer.exe, "read", file. The vector is taken by value, so the caller's own list stays
  // unchanged.
  progress_test::RunResult Peer(std::vector<std::string> args) {
    args.insert(args.begin(), {mono_, dir_ + "/peer.exe"});
    return progress_test::Run(args);
  }

  std::string mcs_, mono_, dir_;
};

TEST_F(DotNetPeer, ReadsEveryMemberOfFilesWeWrote) {
  const std::pair<const char*, SavesValuesData> records[] = {
      {"new", SavesValuesData(SaveValue())},
      {"played", SavesValuesData(progress_test::PlayedRecord())},
      {"long lists", SavesValuesData(RecordFor(187))},
  };
  for (const auto& [name, record] : records) {
    SCOPED_TRACE(name);
    std::string file = dir_ + "/ours.plomex";
    progress_test::WriteBytes(file, savefile::Encode(record));
    auto read = Peer({"read", file});
    ASSERT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.out, progress_test::Text(record));
  }
}

TEST_F(DotNetPeer, WritesFilesWeReadExactly) {
  namespace nrbf = platform::nrbf;
  // Three records in two type formats make six files to read. The compact file has the same name
  // as the full one and replaces it, which is fine because each round finishes with its file
  // before the next begins.
  for (const char* kind : {"new", "played", "shared"}) {
    for (bool compact : {false, true}) {
      SCOPED_TRACE(std::string(kind) + (compact ? ", member types only where needed" : ", full types"));
      std::string file = dir_ + "/" + kind + ".plomex";
      std::vector<std::string> args = {"write", kind, file};
      if (compact) args.push_back("compact");
      auto written = Peer(args);
      ASSERT_EQ(written.exitCode, 0);
      auto bytes = progress_test::ReadBytes(file);
      auto d = savefile::Decode(bytes);
      // Fatal, because the lines below dereference d.data.
      ASSERT_EQ(d.status, savefile::Decoded::Status::Ok) << d.problem;
      // The peer printed this text from the record in its memory, not from the file, so a match
      // shows that the values survived both its writer and our reader.
      EXPECT_EQ(progress_test::Text(*d.data), written.out);
      // .NET reads its own file back with the same values.
      auto reread = Peer({"read", file});
      ASSERT_EQ(reread.exitCode, 0);
      EXPECT_EQ(progress_test::Text(*d.data), reread.out);

      // Without the record's own classes at hand, the compact form's raw
      // member values cannot be read: the types really are left out.
      EXPECT_EQ(nrbf::Parse(bytes).has_value(), !compact);

      // The files hold what the cases are about.
      auto g = nrbf::Parse(bytes, nullptr, {}, savefile::KnownClasses());
      // The known classes passed to Parse supply the member types that the compact form leaves
      // out, so both forms give a graph to inspect.
      ASSERT_TRUE(g);
      int longStorage = 0, staleEntries = 0;
      // Counts, by object id, how many array slots point at each list. A list used in two places
      // is written once and referred to twice.
      std::map<std::int32_t, int> listRefs;
      for (const auto& o : g->objects) {
        if (o.kind == nrbf::Object::Kind::ObjectArray)
          for (const auto& e : o.elements)
            if (e.IsReference()) ++listRefs[e.ObjectId()];
        const nrbf::Value* items = g->Member(o, "_items");
        const nrbf::Value* size = g->Member(o, "_size");
        // Only list objects have both members; the record itself and the arrays are passed over
        // here.
        if (!items || !size) continue;
        const nrbf::Object* storage = g->Resolve(*items);
        if (!storage) continue;
        if (storage->int32s.size() > static_cast<std::size_t>(size->AsInt32())) ++longStorage;
        // Looks at the slots past _size and counts those that are not zero, since unused capacity
        // is zero anyway. In the played record indexSolvedWords[5] holds 8, 9, 10, 11, 12 with its
        // size cut to 2, so 10, 11 and 12 count as three stale entries.
        for (std::size_t i = static_cast<std::size_t>(size->AsInt32()); i < storage->int32s.size(); ++i)
          if (storage->int32s[i] != 0) ++staleEntries;
      }
      int sharedLists = 0;
      for (const auto& [id, refs] : listRefs)
        if (refs > 1) ++sharedLists;
      // The new record is left out because its lists are empty or filled with zeros, so no stale
      // value could show up in it.
      if (std::string(kind) != "new") {
        EXPECT_GT(longStorage, 0) << "no list with storage longer than its size";
        EXPECT_GT(staleEntries, 0) << "no stale entries past a list's size";
      }
      if (std::string(kind) == "shared") {
        // Shared() makes exactly two such lists: {6, 1, 6} sits in both indexSolvedWords[1] and
        // smallhint[1], and dopsmall[3] is also bighint[3].
        EXPECT_GE(sharedLists, 2) << "no list shared by two members";
      }
    }
  }
}

}  // namespace
