#pragma once
// Save files laid out in other ways than the game's writer lays them out,
// built from nrbf::Writer records: other numbering and record order, a full
// class record for every list, shared or over-long storage, members in
// another order; and the damaged variants the reader must refuse.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/nrbf.h"
#include "progress/SaveFile.h"
#include "progress/SavesValuesData.h"

namespace progress_test {

struct Layout {
  std::int32_t idBase = 2;  // object k (other than the root, which is 1) has id idBase + k * idStep
  std::int32_t idStep = 1;
  bool storageFirst = false;      // storage arrays before the record (forward references)
  bool fullClassPerList = false;  // every list with its own system class record
  bool shareStorage = false;      // lists of equal content share one storage array
  int leftovers = 0;              // storage longer than _size by this many stale values
  bool reverseMembers = false;    // the record's members in reverse order
  bool inlineLevels = false;      // progress_ended_levels written inside the record
  std::string library = "Other.Game, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null";
  // Damage.
  std::string rootClass = "SavesValuesData";
  int levelsCount = 7;
  int listArrayLength = 7;
  std::string nullMember;    // this member of the record written as a null
  int nullList = -1;         // this list slot (0..27) written as a null
  int sizeOverStorage = -1;  // this list's _size one more than its storage
  bool lanindexAsInt64 = false;
  std::string dropMember;      // this member left out
  bool itemsAsString = false;  // the first list's storage is a string
};

inline std::vector<std::uint8_t> Craft(const SavesValuesData& d, const Layout& o) {
  namespace nrbf = platform::nrbf;
  using nrbf::BinaryType;
  using nrbf::PrimitiveType;
  auto id = [&](int k) { return o.idBase + k * o.idStep; };
  const std::int32_t root = 1, library = id(0), levels = id(1);
  auto arrayId = [&](int a) { return id(2 + a); };
  auto listId = [&](int n) { return id(6 + n); };
  const LanguageLists* arrays[] = {&d.indexSolvedWords, &d.smallhint, &d.dopsmall, &d.bighint};
  const char* arrayNames[] = {"indexSolvedWords", "smallhint", "dopsmall", "bighint"};

  // Storage: one per list, or one per distinct content.
  std::vector<std::int32_t> storageOf(28);
  std::vector<std::pair<std::int32_t, std::vector<int>>> storage;
  std::map<std::vector<int>, std::int32_t> byContent;
  for (int n = 0; n < 28; ++n) {
    const auto& list = (*arrays[n / 7])[static_cast<std::size_t>(n % 7)];
    if (o.shareStorage && byContent.count(list)) {
      storageOf[static_cast<std::size_t>(n)] = byContent[list];
      continue;
    }
    std::int32_t sid = id(34 + static_cast<int>(storage.size()));
    std::vector<int> values = list;
    for (int k = 0; k < o.leftovers; ++k) values.push_back(900 + k);
    storage.push_back({sid, values});
    byContent[list] = sid;
    storageOf[static_cast<std::size_t>(n)] = sid;
  }

  nrbf::Writer w;
  auto writeStorage = [&] {
    for (auto& [sid, values] : storage) {
      if (o.itemsAsString && sid == storageOf[0]) {
        w.Byte(static_cast<std::uint8_t>(nrbf::RecordType::BinaryObjectString));
        w.Int32(sid);
        w.String("not a list");
      } else {
        w.ArraySinglePrimitive(sid, values);
      }
    }
  };
  auto levelsRecord = [&] {
    std::vector<std::int32_t> values(d.progress_ended_levels.begin(), d.progress_ended_levels.end());
    values.resize(static_cast<std::size_t>(o.levelsCount), 0);
    w.ArraySinglePrimitive(levels, values);
  };

  w.Header(root);
  w.Library(library, o.library);
  if (o.storageFirst) writeStorage();

  struct M {
    nrbf::Writer::Member info;
    std::function<void()> value;
  };
  auto ref = [&](const std::string& name, std::int32_t target) {
    return [&w, &o, name, target] {
      if (o.nullMember == name)
        w.ObjectNull();
      else
        w.MemberReference(target);
    };
  };
  std::vector<M> members = {
      {{"lanindex", BinaryType::Primitive, o.lanindexAsInt64 ? PrimitiveType::Int64 : PrimitiveType::Int32},
       [&] {
         w.Int32(d.lanindex);
         if (o.lanindexAsInt64) w.Int32(d.lanindex < 0 ? -1 : 0);
       }},
      {{"coins", BinaryType::Primitive, PrimitiveType::Int32}, [&] { w.Int32(d.coins); }},
      {{"sound", BinaryType::Primitive, PrimitiveType::Boolean}, [&] { w.Boolean(d.sound); }},
      {{"rate", BinaryType::Primitive, PrimitiveType::Boolean}, [&] { w.Boolean(d.rate); }},
      {{"progress_ended_levels", BinaryType::PrimitiveArray, PrimitiveType::Int32},
       o.inlineLevels && o.nullMember != "progress_ended_levels"
           ? std::function<void()>(levelsRecord)
           : std::function<void()>(ref("progress_ended_levels", levels))},
  };
  for (int a = 0; a < 4; ++a)
    members.push_back({{arrayNames[a], BinaryType::SystemClass, PrimitiveType::None, savefile::kListArrayTypeName},
                       ref(arrayNames[a], arrayId(a))});
  if (o.reverseMembers) std::reverse(members.begin(), members.end());
  std::erase_if(members, [&](const M& m) { return m.info.name == o.dropMember; });
  std::vector<nrbf::Writer::Member> infos;
  for (auto& m : members) infos.push_back(m.info);
  w.ClassWithMembersAndTypes(root, o.rootClass, infos, library);
  for (auto& m : members) m.value();

  if (!o.inlineLevels) levelsRecord();
  for (int a = 0; a < 4; ++a) {
    w.BinaryArraySingle(arrayId(a), o.listArrayLength, BinaryType::SystemClass, savefile::kListTypeName);
    for (int l = 0; l < o.listArrayLength; ++l) {
      int n = a * 7 + l % 7;
      if (n == o.nullList)
        w.ObjectNull();
      else
        w.MemberReference(listId(n));
    }
  }
  const nrbf::Writer::Member listMembers[] = {
      {"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32},
      {"_size", BinaryType::Primitive, PrimitiveType::Int32},
      {"_version", BinaryType::Primitive, PrimitiveType::Int32},
  };
  for (int n = 0; n < 28; ++n) {
    if (n == 0 || o.fullClassPerList)
      w.SystemClassWithMembersAndTypes(listId(n), savefile::kListTypeName, listMembers);
    else
      w.ClassWithId(listId(n), listId(0));
    const auto& list = (*arrays[n / 7])[static_cast<std::size_t>(n % 7)];
    w.MemberReference(storageOf[static_cast<std::size_t>(n)]);
    w.Int32(static_cast<std::int32_t>(list.size()) + (n == o.sizeOverStorage ? o.leftovers + 1 : 0));
    w.Int32(12345);
  }
  if (!o.storageFirst) writeStorage();
  w.MessageEnd();
  return w.Take();
}

}  // namespace progress_test
