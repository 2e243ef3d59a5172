/*
 * Turns a progress record into a byte stream and back. Encode numbers all objects by a fixed
 * scheme and writes them in one pass: the record first, then the arrays and lists it refers to,
 * then their storage. Decode has the parser build an object graph, checks the class of the root
 * and lets a Mapper copy the nine members by name into a new record, stopping at the first that
 * does not fit. The member tables serve both directions, as the types Encode declares and as the
 * classes the parser is told about. Nothing is kept between calls.
 */
#include "progress/SaveFile.h"

#include <array>

#include "platform/nrbf.h"

namespace savefile {
namespace nrbf = platform::nrbf;
using nrbf::BinaryType;
using nrbf::PrimitiveType;

namespace {

// Ids are fixed up front because the record refers to objects written after it. The ranges must
// meet without overlapping: the arrays take 4 to 7, the 4 x 7 lists 8 to 35, so storage starts at
// 36. Changing the number of languages or of arrays moves every later range.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kLevelsId = 3;
constexpr std::int32_t kFirstListArrayId = 4;  // four arrays of lists
constexpr std::int32_t kFirstListId = 8;       // 28 lists
constexpr std::int32_t kFirstStorageId = 36;

constexpr std::size_t kLanguages = 7;

// The record's members in file order, and the framework list's.
constexpr nrbf::MemberDecl kRecordMembers[] = {
    {"lanindex", BinaryType::Primitive, PrimitiveType::Int32},
    {"coins", BinaryType::Primitive, PrimitiveType::Int32},
    {"sound", BinaryType::Primitive, PrimitiveType::Boolean},
    {"rate", BinaryType::Primitive, PrimitiveType::Boolean},
    {"progress_ended_levels", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"indexSolvedWords", BinaryType::SystemClass, PrimitiveType::None, kListArrayTypeName},
    {"smallhint", BinaryType::SystemClass, PrimitiveType::None, kListArrayTypeName},
    {"dopsmall", BinaryType::SystemClass, PrimitiveType::None, kListArrayTypeName},
    {"bighint", BinaryType::SystemClass, PrimitiveType::None, kListArrayTypeName},
};
constexpr nrbf::MemberDecl kListMembers[] = {
    {"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"_size", BinaryType::Primitive, PrimitiveType::Int32},
    {"_version", BinaryType::Primitive, PrimitiveType::Int32},
};

// A formatter asked to write member types only where needed leaves them out
// of the class records; both classes of the file are known here, so such a
// file reads like any other. Lists of 32-bit integers from any framework
// version carry the same members.
constexpr nrbf::KnownClass kKnownClasses[] = {
    {kRootClassName, false, kRecordMembers},
    {"System.Collections.Generic.List`1[[System.Int32,", true, kListMembers},
};

}  // namespace

std::vector<std::uint8_t> Encode(const SavesValuesData& data) {
  // Same order as the last four entries of kRecordMembers. Ids are given by position, so a swap
  // here would store one member's lists under another's name: 4 must be indexSolvedWords and 7
  // bighint.
  const std::array<const LanguageLists*, 4> listArrays = {&data.indexSolvedWords, &data.smallhint, &data.dopsmall,
                                                          &data.bighint};
  nrbf::Writer w;
  std::size_t entries = 0;
  for (const auto* lists : listArrays)
    for (const auto& list : *lists) entries += list.size();
  w.Reserve(1400 + 4 * entries + 13 * kLanguages * 4);

  // Stream header and library.
  w.Header(kRootId);
  w.Library(kLibraryId, kLibraryName);

  // The record itself.
  w.ClassWithMembersAndTypes(kRootId, kRootClassName, kRecordMembers, kLibraryId);
  // The values carry no names of their own, so these calls must follow kRecordMembers entry by
  // entry.
  w.Int32(data.lanindex);
  w.Int32(data.coins);
  w.Boolean(data.sound);
  w.Boolean(data.rate);
  w.MemberReference(kLevelsId);
  for (std::int32_t i = 0; i < 4; ++i) w.MemberReference(kFirstListArrayId + i);

  // Completed levels.
  w.ArraySinglePrimitive(kLevelsId, data.progress_ended_levels);

  // The arrays of lists, each referring to its seven lists.
  std::int32_t listId = kFirstListId;
  for (std::int32_t i = 0; i < 4; ++i) {
    w.BinaryArraySingle(kFirstListArrayId + i, static_cast<std::int32_t>(kLanguages), BinaryType::SystemClass,
                        kListTypeName);
    for (std::size_t l = 0; l < kLanguages; ++l) w.MemberReference(listId++);
  }

  // The lists. Storage ids go by first reference; every empty list
  // shares one empty array.
  std::array<std::int32_t, 4 * kLanguages> storageOf{};
  std::int32_t nextStorage = kFirstStorageId;
  std::int32_t emptyStorage = 0;
  std::size_t n = 0;
  for (const auto* lists : listArrays) {
    for (const auto& list : *lists) {
      std::int32_t id = kFirstListId + static_cast<std::int32_t>(n);
      // Only the first list carries the class description; the other 27 point back to it through
      // id 8, so it has to come first.
      if (n == 0)
        w.SystemClassWithMembersAndTypes(id, kListTypeName, kListMembers);
      else
        w.ClassWithId(id, kFirstListId);
      std::int32_t storage;
      if (list.empty()) {
        // With lists {}, {5}, {} the first takes 36 for the shared empty array, the second takes
        // 37 and the third reuses 36. Zero can mark "none yet" because storage ids start at 36.
        if (emptyStorage == 0) emptyStorage = nextStorage++;
        storage = emptyStorage;
      } else {
        storage = nextStorage++;
      }
      storageOf[n++] = storage;
      auto size = static_cast<std::int32_t>(list.size());
      w.MemberReference(storage);
      w.Int32(size);
      w.Int32(size);  // _version: a list filled by appends has changed once per entry
    }
  }

  // The storage arrays, each once, in order of first reference.
  std::int32_t written = kFirstStorageId - 1;
  n = 0;
  for (const auto* lists : listArrays) {
    for (const auto& list : *lists) {
      std::int32_t storage = storageOf[n++];
      if (storage <= written) continue;
      written = storage;
      w.ArraySinglePrimitive(storage, list);
    }
  }

  // Message end.
  w.MessageEnd();
  return w.Take();
}

namespace {

// Copies members of a parsed graph into plain values. Each method returns false on a misfit and
// leaves the reason in `problem`. The graph is held by reference and must outlive the mapper.
class Mapper {
 public:
  explicit Mapper(const nrbf::Graph& g) : g_(g) {}

  bool Int(const nrbf::Object& root, const char* name, int& out) {
    const nrbf::Value* v = g_.Member(root, name);
    // A missing member gives null and fails with the same message as one of the wrong type.
    if (!v || !v->Is(PrimitiveType::Int32)) return Fail(name, "is not a 32-bit integer");
    out = v->AsInt32();
    return true;
  }
  bool Flag(const nrbf::Object& root, const char* name, bool& out) {
    const nrbf::Value* v = g_.Member(root, name);
    if (!v || !v->Is(PrimitiveType::Boolean)) return Fail(name, "is not a flag");
    out = v->AsBool();
    return true;
  }
  bool Levels(const nrbf::Object& root, const char* name, std::array<int, 7>& out) {
    const nrbf::Value* v = g_.Member(root, name);
    const nrbf::Object* array = v ? g_.Resolve(*v) : nullptr;
    if (!array || !array->IsInt32Array() || array->rank != 1) return Fail(name, "is not an integer array");
    if (array->int32s.size() != out.size()) return Fail(name, "does not have seven entries");
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = array->int32s[i];
    return true;
  }
  bool Lists(const nrbf::Object& root, const char* name, LanguageLists& out) {
    const nrbf::Value* v = g_.Member(root, name);
    const nrbf::Object* array = v ? g_.Resolve(*v) : nullptr;
    if (!array || array->kind != nrbf::Object::Kind::ObjectArray || array->rank != 1)
      return Fail(name, "is not an array of lists");
    if (array->elements.size() != out.size()) return Fail(name, "does not have seven entries");
    // Lists before the failing one are already filled in `out`, so after false the caller must
    // drop the whole record.
    for (std::size_t l = 0; l < out.size(); ++l)
      if (!List(array->elements[l], name, out[l])) return false;
    return true;
  }

  std::string problem;

 private:
  // Where a class has the three members of the framework's list; lists
  // mostly share one class, so it is looked up once.
  struct ListClass {
    std::size_t classIndex = static_cast<std::size_t>(-1);
    std::optional<std::size_t> items, size, version;
  };

  // A list is any object with the three members of the framework's list.
  bool List(const nrbf::Value& v, const char* name, std::vector<int>& out) {
    const nrbf::Object* list = g_.Resolve(v);
    if (!list || list->kind != nrbf::Object::Kind::Class) return Fail(name, "holds something other than a list");
    // Member positions are looked up again only when the class changes; the initial index of -1
    // makes the first list do so.
    if (list->classIndex != listClass_.classIndex) {
      const nrbf::ClassInfo& cls = g_.ClassOf(*list);
      listClass_ = {list->classIndex, cls.IndexOf("_items"), cls.IndexOf("_size"), cls.IndexOf("_version")};
    }
    // Null when the class lacks the member or the object holds fewer values than its class names.
    auto member = [&](const std::optional<std::size_t>& i) {
      return i && *i < list->members.size() ? &list->members[*i] : nullptr;
    };
    const nrbf::Value* items = member(listClass_.items);
    const nrbf::Value* size = member(listClass_.size);
    // The version must be present, but its value is not used.
    if (!items || !size || !member(listClass_.version)) return Fail(name, "holds something other than a list");
    const nrbf::Object* storage = g_.Resolve(*items);
    if (!storage || !storage->IsInt32Array() || storage->rank != 1)
      return Fail(name, "holds a list without integer storage");
    // The sign is tested before the cast, which would turn -1 into a huge size. Storage of 4
    // entries accepts sizes 0 to 4.
    if (!size->Is(PrimitiveType::Int32) || size->AsInt32() < 0 ||
        static_cast<std::size_t>(size->AsInt32()) > storage->int32s.size())
      return Fail(name, "holds a list whose size does not fit its storage");
    // Entries past the size are spare capacity, not progress: size 2 over storage {7, 9, 0, 0}
    // gives {7, 9}.
    out.assign(storage->int32s.begin(), storage->int32s.begin() + size->AsInt32());
    return true;
  }
  bool Fail(const char* member, const char* what) {
    problem = std::string(member) + " " + what;
    return false;
  }

  const nrbf::Graph& g_;
  ListClass listClass_;
};

}  // namespace

std::span<const nrbf::KnownClass> KnownClasses() { return kKnownClasses; }

Decoded Decode(std::span<const std::uint8_t> bytes) {
  Decoded result;
  std::string error;
  auto graph = nrbf::Parse(bytes, &error, {}, kKnownClasses);
  if (!graph) {
    // The status is still Damaged, its default, here and after a failed mapping below.
    result.problem = error;
    return result;
  }
  const nrbf::Object* root = graph->Root();
  if (root->kind != nrbf::Object::Kind::Class || graph->ClassOf(*root).name != kRootClassName) {
    result.status = Decoded::Status::OtherRecord;
    return result;
  }
  Mapper m(*graph);
  SavesValuesData data;
  // The chain stops at the first failure, so `problem` names the first member that did not fit.
  bool ok = m.Int(*root, "lanindex", data.lanindex) && m.Int(*root, "coins", data.coins) &&
            m.Flag(*root, "sound", data.sound) && m.Flag(*root, "rate", data.rate) &&
            m.Levels(*root, "progress_ended_levels", data.progress_ended_levels) &&
            m.Lists(*root, "indexSolvedWords", data.indexSolvedWords) && m.Lists(*root, "smallhint", data.smallhint) &&
            m.Lists(*root, "dopsmall", data.dopsmall) && m.Lists(*root, "bighint", data.bighint);
  if (!ok) {
    result.problem = m.problem;
    return result;
  }
  result.status = Decoded::Status::Ok;
  // Set only on success, so a half-filled record never reaches the caller.
  result.data = std::move(data);
  return result;
}

}  // namespace savefile
