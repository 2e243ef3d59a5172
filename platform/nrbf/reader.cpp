/*
 * Turns a byte stream into a Graph in one forward pass. Run reads the header and then the
 * top-level records; ObjectRecord reads each object's body, and ValueRecord calls it again for
 * objects written inline. While reading, values, numbers and texts are appended to shared vectors
 * and only their positions are noted, because those vectors still move. Finish then makes the
 * views, builds the id lookup and checks the references, so it must come last. A failed step
 * returns false up through its callers, and Parse drops the half-built graph.
 */
#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "platform/nrbf.h"

namespace platform::nrbf {

std::optional<std::size_t> ClassInfo::IndexOf(std::string_view member) const {
  // When two members share a name, the first one is found.
  for (std::size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == member) return i;
  return std::nullopt;
}

const Object* Graph::Find(std::int32_t id) const {
  // Finish fills the table only when the ids lie close together; otherwise it stays empty and the
  // sorted pairs are searched.
  if (!byId.empty()) {
    // An id below firstId turns into a huge unsigned number, so the one size test refuses ids on
    // both sides. With firstId 1, id 5 looks at slot 4. The subtraction is done in 64 bits because
    // ids may be negative and far apart.
    auto at = static_cast<std::uint64_t>(static_cast<std::int64_t>(id) - firstId);
    if (at >= byId.size() || byId[at] == 0) return nullptr;
    return &objects[byId[at] - 1];
  }
  auto it =
      std::lower_bound(index.begin(), index.end(), id,
                       [](const std::pair<std::int32_t, std::uint32_t>& e, std::int32_t v) { return e.first < v; });
  if (it == index.end() || it->first != id) return nullptr;
  return &objects[it->second];
}

const Object* Graph::Resolve(const Value& value) const {
  return value.IsReference() ? Find(value.ObjectId()) : nullptr;
}

const Value* Graph::Member(const Object& object, std::string_view name) const {
  // Strings and arrays keep classIndex at its default 0, so without this test they would be taken
  // for objects of the first class.
  if (object.kind != Object::Kind::Class) return nullptr;
  auto i = ClassOf(object).IndexOf(name);
  if (!i || *i >= object.members.size()) return nullptr;
  return &object.members[*i];
}

const std::string* Graph::LibraryName(std::int32_t id) const {
  // The two lists grow together in Reader::Library, so one position serves both.
  for (std::size_t i = 0; i < libraryIds.size(); ++i)
    if (libraryIds[i] == id) return &libraries[i];
  return nullptr;
}

namespace {

// Smallest number of bytes one raw value of the type takes; 0 for a type
// that cannot stand as a raw value.
std::size_t MinPrimitiveSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Char:     // UTF-8, 1 to 4 bytes
    case PrimitiveType::Decimal:  // length-prefixed text
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    // None, Null, String and numbers outside the enum end here. PrimitiveTypeByte refuses them,
    // which also keeps the divisions by this size away from zero.
    default:
      return 0;
  }
}

// True for the records that define an object with an id. The list must match the cases of
// Reader::ObjectRecord: a type added only here would still be refused there.
bool IsObjectRecord(RecordType t) {
  switch (t) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
  }
}

// Reads one stream once. The position only moves forward, and after a false result neither the
// reader nor the graph it was filling is of further use. The input bytes and known classes are
// borrowed, so they must outlive the reader.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, Limits limits, std::span<const KnownClass> known, Graph& graph)
      : b_(bytes), g_(graph), limits_(limits), known_(known) {
    // One budget for the whole stream, not for each array: 100 bytes at the default limit allow
    // 100 * 8 + 256 = 1056 nulls. The fixed part lets even a tiny stream hold a full one-byte run
    // of 255.
    nullBudget_ = bytes.size() * limits.nullElementsPerByte + 256;
  }

  bool Run();
  const std::string& error() const { return error_; }

 private:
  // Where an object's values, numbers and text lie in the graph's storage
  // (by position in g_.objects); made into the object's views once the
  // stream is whole and the storage no longer moves.
  struct Share {
    std::uint32_t valuesAt = 0, values = 0;  // members or elements
    std::uint32_t int32sAt = 0, int32s = 0;
    std::uint32_t dimensionsAt = 0, dimensions = 0;
    std::uint32_t textAt = 0, text = 0;  // text or element type name
  };

  // Keeps the first message, which lies nearest the cause, and returns false so that callers can
  // return the call itself. The position is where reading had got to: a bad count in bytes 40 to
  // 43 is reported at byte 44.
  bool Fail(const char* what) {
    if (error_.empty()) {
      error_ = what;
      error_ += " at byte ";
      error_ += std::to_string(pos_);
    }
    return false;
  }
  // Relies on pos_ not passing the end; the subtraction is unsigned and would wrap to a huge
  // number. Code that moves pos_ therefore checks the bytes left first.
  std::size_t Left() const { return b_.size() - pos_; }

  bool U8(std::uint8_t& v) {
    if (Left() < 1) return Fail("unexpected end of stream");
    v = b_[pos_++];
    return true;
  }
  bool U32(std::uint32_t& v) {
    if (Left() < 4) return Fail("unexpected end of stream");
    const std::uint8_t* p = b_.data() + pos_;
    // Put together byte by byte, so the result does not depend on the machine's byte order: 01 02
    // 00 00 gives 1 + 2 * 256 = 513.
    v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    pos_ += 4;
    return true;
  }
  bool I32(std::int32_t& v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool U64(std::uint64_t& v) {
    std::uint32_t lo = 0, hi = 0;
    if (!U32(lo) || !U32(hi)) return false;
    v = static_cast<std::uint64_t>(lo) | (static_cast<std::uint64_t>(hi) << 32);
    return true;
  }
  // A count or length: not negative and, at `minBytesEach` bytes per item,
  // not more than the bytes left.
  bool Count(std::int32_t& n, std::size_t minBytesEach, const char* what) {
    if (!I32(n)) return false;
    if (n < 0) return Fail(what);
    // Dividing avoids the overflow a multiplication could bring. With 10 bytes left and 4 per
    // item, 2 items pass and 3 are refused.
    if (minBytesEach > 0 && static_cast<std::size_t>(n) > Left() / minBytesEach) return Fail(what);
    return true;
  }
  bool Length(std::uint32_t& length);
  bool String(std::string& out);
  // A length-prefixed text into the graph's text storage.
  bool Text(std::uint32_t& at, std::uint32_t& length);
  bool ObjectId(std::int32_t& id) {
    if (!I32(id)) return false;
    // Zero is refused both for an object's own id and for a reference. Negative ids pass.
    if (id == 0) return Fail("object id 0");
    return true;
  }

  bool Primitive(PrimitiveType t, Value& out);
  bool PrimitiveTypeByte(PrimitiveType& t);
  // The additional type information of `type`; a type name goes to the
  // graph's text storage when `share` is given.
  bool MemberTypeInfo(MemberType& type, Share* share = nullptr);
  bool Library();

  // A record where a member value or an array element stands. `nullRun`
  // receives the length of a run of nulls (0 for any other record); runs are
  // allowed only when `nullRun` is given.
  bool ValueRecord(int depth, Value& out, std::uint32_t* nullRun);
  // The body of an object record whose type byte has been read; the object
  // is added to the graph and its id returned.
  bool ObjectRecord(RecordType t, int depth, std::int32_t& id);
  bool ClassRecord(RecordType t, int depth, Object& obj, Share& share);
  bool MemberValues(std::size_t classIndex, int depth, Share& share);
  bool BinaryArray(int depth, Object& obj, Share& share);
  bool PrimitiveElements(PrimitiveType t, std::size_t count, Share& share);
  bool ObjectElements(std::size_t count, int depth, Share& share);
  bool Finish();
  // Member types of an untyped class record, from the known classes.
  void TypesFromKnown(ClassInfo& cls) const;

  std::span<const std::uint8_t> b_;
  std::size_t pos_ = 0;
  Graph& g_;
  Limits limits_;
  std::span<const KnownClass> known_;
  // Nulls that runs may still make; ValueRecord takes each run off it.
  std::size_t nullBudget_;
  std::string error_;
  // Holds just the objects whose record spelled out a class. One made by ClassWithId is not
  // entered, so a later record must name the declaring object.
  std::unordered_map<std::int32_t, std::size_t> classOfObject_;  // object id -> class index
  std::unordered_map<std::int32_t, std::size_t> libraryIndex_;
  // Must grow in step with g_.objects, since Finish pairs the two by position.
  std::vector<Share> shares_;  // by position in g_.objects
};

bool Reader::Length(std::uint32_t& length) {
  // Length in bytes, seven bits per byte, at most five bytes, 31 bits.
  length = 0;
  for (int i = 0;; ++i) {
    std::uint8_t byte = 0;
    if (!U8(byte)) return false;
    if (i == 4) {
      // The fifth byte supplies bits 28 to 30, so 7 is its largest value. Anything above would set
      // the sign bit of a 31-bit length or announce a sixth byte.
      if (byte > 0x07) return Fail("bad string length");
      length |= static_cast<std::uint32_t>(byte) << 28;
      break;
    }
    // The low seven bits come first: AC 02 gives 44 + (2 << 7) = 300. A set top bit means another
    // byte follows.
    length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
    if (!(byte & 0x80)) break;
  }
  // Checked here so that String and Text can copy the bytes without a test of their own.
  if (length > Left()) return Fail("string past the end of the stream");
  return true;
}

bool Reader::String(std::string& out) {
  std::uint32_t length = 0;
  if (!Length(length)) return false;
  out.assign(reinterpret_cast<const char*>(b_.data() + pos_), length);
  pos_ += length;
  return true;
}

bool Reader::Text(std::uint32_t& at, std::uint32_t& length) {
  if (!Length(length)) return false;
  // A position rather than a pointer, because later texts may move the storage. The texts lie end
  // to end with no terminator, so the length is needed to read one back.
  at = static_cast<std::uint32_t>(g_.chars.size());
  const char* text = reinterpret_cast<const char*>(b_.data() + pos_);
  g_.chars.insert(g_.chars.end(), text, text + length);
  pos_ += length;
  return true;
}

bool Reader::PrimitiveTypeByte(PrimitiveType& t) {
  std::uint8_t v = 0;
  if (!U8(v)) return false;
  // The enum has a fixed underlying type, so casting an unknown byte is well defined; the size
  // lookup below then refuses it.
  t = static_cast<PrimitiveType>(v);
  if (MinPrimitiveSize(t) == 0) return Fail("bad primitive type");
  return true;
}

// Reads one raw value, with no type byte in front, and widens it to the 64 bits of a Value. It
// adds nothing to g_.values, so `out` may be an element of that vector.
bool Reader::Primitive(PrimitiveType t, Value& out) {
  out.kind = Value::Kind::Primitive;
  out.type = t;
  std::uint8_t b8 = 0;
  std::uint32_t u32 = 0;
  std::uint64_t u64 = 0;
  switch (t) {
    case PrimitiveType::Boolean:
      if (!U8(b8)) return false;
      // Any non-zero byte counts as true and is stored as 1.
      out.bits = b8 != 0;
      return true;
    case PrimitiveType::Byte:
      if (!U8(b8)) return false;
      out.bits = b8;
      return true;
    case PrimitiveType::SByte:
      if (!U8(b8)) return false;
      // Through the signed type, so that FF becomes -1 and not 255.
      out.bits = static_cast<std::int8_t>(b8);
      return true;
    case PrimitiveType::Char: {
      if (!U8(b8)) return false;
      // The lead byte tells how many bytes follow; 9 marks one that cannot start a character.
      std::size_t more = b8 < 0x80             ? 0
                         : (b8 & 0xE0) == 0xC0 ? 1
                         : (b8 & 0xF0) == 0xE0 ? 2
                         : (b8 & 0xF8) == 0xF0 ? 3
                                               : 9;
      if (more == 9) return Fail("bad UTF-8 character");
      if (more > Left()) return Fail("unexpected end of stream");
      // The mask keeps the lead byte's own bits, fewer the longer the character is. For E2 82 AC
      // two bytes follow, the mask is 0F and the start is 2; adding six bits twice gives 82 and
      // then 20AC, the euro sign.
      std::uint32_t cp = more == 0 ? b8 : (b8 & (0x3F >> more));
      for (std::size_t i = 0; i < more; ++i) cp = (cp << 6) | (b_[pos_++] & 0x3F);
      out.bits = cp;
      return true;
    }
    case PrimitiveType::Decimal: {
      std::string text;
      if (!String(text)) return false;
      // The index is taken before the text is added, so it points at the new entry.
      out.bits = static_cast<std::int64_t>(g_.texts.size());
      g_.texts.push_back(std::move(text));
      return true;
    }
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: {
      if (Left() < 2) return Fail("unexpected end of stream");
      auto v = static_cast<std::uint16_t>(b_[pos_] | (b_[pos_ + 1] << 8));
      pos_ += 2;
      // The same two bytes FE FF mean -2 as Int16 and 65534 as UInt16.
      out.bits = t == PrimitiveType::Int16 ? static_cast<std::int64_t>(static_cast<std::int16_t>(v)) : v;
      return true;
    }
    case PrimitiveType::Int32:
      if (!U32(u32)) return false;
      // The cast to a signed type extends the sign; the unsigned and Single case below must leave
      // the upper half zero.
      out.bits = static_cast<std::int32_t>(u32);
      return true;
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      if (!U32(u32)) return false;
      out.bits = u32;
      return true;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      if (!U64(u64)) return false;
      out.bits = static_cast<std::int64_t>(u64);
      return true;
    default:
      return Fail("bad primitive type");
  }
}

bool Reader::MemberTypeInfo(MemberType& type, Share* share) {
  // An array's element type name goes to the graph's storage, where Finish makes a view of it; a
  // class member's type keeps a string of its own.
  auto name = [&] { return share ? Text(share->textAt, share->text) : String(type.typeName); };
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      return PrimitiveTypeByte(type.primitive);
    case BinaryType::SystemClass:
      return name();
    case BinaryType::Class:
      // The name stands before the library id in the stream, and && keeps that order.
      return name() && I32(type.libraryId);
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      return true;
  }
  // Reached only by a number outside the enum, which both callers refuse before they call.
  return Fail("bad binary type");
}

bool Reader::Library() {
  std::int32_t id = 0;
  std::string name;
  if (!I32(id) || !String(name)) return false;
  // The position is that of the name pushed just below. A repeated id is refused, so one id cannot
  // stand for two names.
  if (!libraryIndex_.emplace(id, g_.libraries.size()).second) return Fail("library id used twice");
  g_.libraryIds.push_back(id);
  g_.libraries.push_back(std::move(name));
  return true;
}

bool Reader::ValueRecord(int depth, Value& out, std::uint32_t* nullRun) {
  if (nullRun) *nullRun = 0;
  // Loops because a library record yields no value: the next record is read in its place until one
  // does.
  for (;;) {
    std::uint8_t byte = 0;
    if (!U8(byte)) return false;
    auto t = static_cast<RecordType>(byte);
    switch (t) {
      case RecordType::BinaryLibrary:
        // A library may come just before the inline class that uses it.
        if (!Library()) return false;
        continue;
      case RecordType::MemberReference: {
        std::int32_t id = 0;
        if (!ObjectId(id)) return false;
        out = Value{Value::Kind::Reference, PrimitiveType::None, id};
        return true;
      }
      case RecordType::ObjectNull:
        out = Value{};
        return true;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        // A class member fills exactly one place, so a run makes sense only where an array's
        // elements are counted.
        if (!nullRun) return Fail("run of nulls outside an array");
        std::uint32_t n = 0;
        if (t == RecordType::ObjectNullMultiple256) {
          std::uint8_t n8 = 0;
          if (!U8(n8)) return false;
          n = n8;
        } else {
          std::int32_t n32 = 0;
          if (!I32(n32)) return false;
          if (n32 < 0) return Fail("bad run of nulls");
          n = static_cast<std::uint32_t>(n32);
        }
        // A run of 0 would look to ObjectElements like an ordinary record and add one null that
        // the stream did not ask for.
        if (n == 0) return Fail("empty run of nulls");
        // Tested before the subtraction, so the budget cannot wrap below zero, and before the
        // caller makes room for the elements.
        if (n > nullBudget_) return Fail("too many nulls");
        nullBudget_ -= n;
        *nullRun = n;
        out = Value{};
        return true;
      }
      case RecordType::MemberPrimitiveTyped: {
        PrimitiveType pt = PrimitiveType::None;
        // Here the value brings its own type byte, unlike a member whose class declares it
        // primitive.
        return PrimitiveTypeByte(pt) && Primitive(pt, out);
      }
      default:
        if (!IsObjectRecord(t)) return Fail("unexpected record");
        // Each inline object adds several calls to the stack, so unbounded nesting could exhaust
        // it. Top-level objects stand at depth 0; with the default limit 32 inline levels fit
        // below them and the next is refused.
        if (depth >= limits_.maxDepth) return Fail("records nested too deep");
        std::int32_t id = 0;
        if (!ObjectRecord(t, depth + 1, id)) return false;
        // An inline object is handed on as a reference to its id, so users of the graph need not
        // know where the object was written.
        out = Value{Value::Kind::Reference, PrimitiveType::None, id};
        return true;
    }
  }
}

bool Reader::ObjectRecord(RecordType t, int depth, std::int32_t& id) {
  // Built apart from g_.objects: inline objects read on the way are added to that vector and may
  // move it.
  Object obj;
  Share share;
  switch (t) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
      if (!ClassRecord(t, depth, obj, share)) return false;
      break;
    case RecordType::BinaryObjectString:
      obj.kind = Object::Kind::String;
      if (!ObjectId(obj.id) || !Text(share.textAt, share.text)) return false;
      break;
    case RecordType::BinaryArray:
      if (!BinaryArray(depth, obj, share)) return false;
      break;
    case RecordType::ArraySinglePrimitive: {
      std::int32_t n = 0;
      PrimitiveType pt = PrimitiveType::None;
      if (!ObjectId(obj.id) || !I32(n) || !PrimitiveTypeByte(pt)) return false;
      // PrimitiveTypeByte has already refused types of size 0, so the division is defined. Twelve
      // Int32 values need 48 bytes left.
      if (n < 0 || static_cast<std::size_t>(n) > Left() / MinPrimitiveSize(pt))
        return Fail("array past the end of the stream");
      obj.kind = Object::Kind::PrimitiveArray;
      obj.elementType = BinaryType::Primitive;
      obj.elementPrimitive = pt;
      if (!PrimitiveElements(pt, static_cast<std::size_t>(n), share)) return false;
      break;
    }
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: {
      std::int32_t n = 0;
      if (!ObjectId(obj.id) || !I32(n)) return false;
      // The length is not held against the bytes left, since 1000 nulls can stand in one record of
      // five bytes. The null budget in ValueRecord limits what such runs make.
      if (n < 0) return Fail("bad array length");
      obj.kind = Object::Kind::ObjectArray;
      obj.elementType = t == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
      if (!ObjectElements(static_cast<std::size_t>(n), depth, share)) return false;
      break;
    }
    default:
      return Fail("unexpected record");
  }
  id = obj.id;
  // Added only when the body is complete, so inline objects come before their holder. The object
  // and its share go in together to keep both lists in step.
  g_.objects.push_back(obj);
  shares_.push_back(share);
  return true;
}

bool Reader::ClassRecord(RecordType t, int depth, Object& obj, Share& share) {
  obj.kind = Object::Kind::Class;
  if (!ObjectId(obj.id)) return false;
  if (t == RecordType::ClassWithId) {
    std::int32_t metadataId = 0;
    if (!I32(metadataId)) return false;
    auto it = classOfObject_.find(metadataId);
    // A reference to an object may point forward, but a class may not: without its member types
    // the values that follow cannot be read.
    if (it == classOfObject_.end()) return Fail("class with id before its class");
    obj.classIndex = it->second;
  } else {
    ClassInfo cls;
    std::int32_t count = 0;
    // A name takes at least its length byte, so a count above the bytes left is refused before
    // room is made for the names.
    if (!String(cls.name) || !Count(count, 1, "bad member count")) return false;
    cls.memberNames.resize(static_cast<std::size_t>(count));
    for (auto& name : cls.memberNames)
      if (!String(name)) return false;
    bool withTypes = t == RecordType::SystemClassWithMembersAndTypes || t == RecordType::ClassWithMembersAndTypes;
    if (withTypes) {
      if (static_cast<std::size_t>(count) > Left()) return Fail("member types past the end of the stream");
      cls.memberTypes.resize(static_cast<std::size_t>(count));
      // All the type bytes stand first and their additional information follows in the same order,
      // hence the two loops.
      for (auto& type : cls.memberTypes) {
        std::uint8_t bt = 0;
        if (!U8(bt)) return false;
        if (bt > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return Fail("bad binary type");
        type.binaryType = static_cast<BinaryType>(bt);
      }
      for (auto& type : cls.memberTypes)
        if (!MemberTypeInfo(type)) return false;
    } else {
      // When no known class fits, the types stay empty and MemberValues reads each value as a
      // record.
      TypesFromKnown(cls);
    }
    if (t == RecordType::ClassWithMembers || t == RecordType::ClassWithMembersAndTypes) {
      std::int32_t lib = 0;
      if (!I32(lib)) return false;
      // The library must have come earlier in the stream, either at the top level or just before
      // an inline class.
      if (!libraryIndex_.count(lib)) return Fail("class of an undeclared library");
      cls.libraryId = lib;
    }
    // The class is entered before its member values are read, so an inline object among them can
    // already name it by ClassWithId, as a node holding another node of its class does.
    obj.classIndex = g_.classes.size();
    g_.classes.push_back(std::move(cls));
    // Later ClassWithId records name this object for its class.
    classOfObject_.emplace(obj.id, obj.classIndex);
  }
  return MemberValues(obj.classIndex, depth, share);
}

void Reader::TypesFromKnown(ClassInfo& cls) const {
  for (const KnownClass& known : known_) {
    // With `namePrefix`, a known name "List" also fits a class called "ListOfItems"; otherwise the
    // whole name must be equal.
    bool named = known.namePrefix ? std::string_view(cls.name).starts_with(known.name) : cls.name == known.name;
    if (!named) continue;
    std::vector<MemberType> types;
    types.reserve(cls.memberNames.size());
    for (const std::string& member : cls.memberNames) {
      auto decl = std::find_if(known.members.begin(), known.members.end(),
                               [&](const MemberDecl& d) { return d.name == member; });
      // A member without a declaration leaves the list short. The size test below then rejects
      // this known class as a whole, and the search goes on with the next one.
      if (decl == known.members.end()) break;
      MemberType type;
      type.binaryType = decl->binaryType;
      type.primitive = decl->primitive;
      type.typeName = decl->typeName;
      type.libraryId = decl->libraryId;
      types.push_back(std::move(type));
    }
    if (types.size() == cls.memberNames.size()) {
      cls.memberTypes = std::move(types);
      return;
    }
  }
}

bool Reader::MemberValues(std::size_t classIndex, int depth, Share& share) {
  std::size_t count = g_.classes[classIndex].memberNames.size();
  // Every value takes at least one byte.
  if (count > Left()) return Fail("member values past the end of the stream");
  // The members' place is taken first; inline objects among the values add
  // their own values after it.
  const std::size_t at = g_.values.size();
  // If 10 values are stored and the class has 3 members, they take places 10 to 12; an inline
  // class of 2 members among them gets 13 and 14. Each object's share stays in one piece.
  share.valuesAt = static_cast<std::uint32_t>(at);
  share.values = static_cast<std::uint32_t>(count);
  g_.values.resize(at + count);
  for (std::size_t i = 0; i < count; ++i) {
    // Looked up afresh each time: an inline class among the values adds to
    // g_.classes and may move it, as inline values move g_.values.
    const ClassInfo& cls = g_.classes[classIndex];
    // Read into a local and stored by position afterwards, because reading an inline object can
    // move g_.values.
    Value v;
    // A member declared primitive is written raw. Any other, or one of a class without types,
    // starts with a record type byte.
    if (!cls.memberTypes.empty() && cls.memberTypes[i].binaryType == BinaryType::Primitive) {
      if (!Primitive(cls.memberTypes[i].primitive, v)) return false;
    } else if (!ValueRecord(depth, v, nullptr)) {
      return false;
    }
    g_.values[at + i] = v;
  }
  return true;
}

bool Reader::BinaryArray(int depth, Object& obj, Share& share) {
  std::uint8_t arrayType = 0;
  std::int32_t rank = 0;
  if (!ObjectId(obj.id) || !U8(arrayType)) return false;
  if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) return Fail("bad array type");
  // Each dimension has a length of four bytes, which bounds the rank by the bytes left. Count lets
  // 0 through, so that is refused separately.
  if (!Count(rank, 4, "bad array rank")) return false;
  if (rank < 1) return Fail("bad array rank");
  obj.rank = rank;
  if (rank > 1) {
    // The lengths lie side by side in g_.int32s, as nothing else is added until they are all read.
    // An array of rank 1 stores none, its length being its element count.
    share.dimensionsAt = static_cast<std::uint32_t>(g_.int32s.size());
    share.dimensions = static_cast<std::uint32_t>(rank);
  }
  std::uint64_t total = 1;
  for (std::int32_t d = 0; d < rank; ++d) {
    std::int32_t length = 0;
    if (!I32(length)) return false;
    if (rank > 1) g_.int32s.push_back(length);
    if (length < 0) return Fail("bad array length");
    // Lengths 3 and 4 give 12 elements. The product is tested after each dimension, not just at
    // the end, so it is stopped while still small instead of growing until it wraps.
    total *= static_cast<std::uint64_t>(length);
    // Beyond this no stream can hold the elements, even as runs of nulls.
    if (total > b_.size() + nullBudget_) return Fail("array too large");
  }
  auto at = static_cast<BinaryArrayType>(arrayType);
  if (at == BinaryArrayType::SingleOffset || at == BinaryArrayType::JaggedOffset ||
      at == BinaryArrayType::RectangularOffset) {
    if (static_cast<std::size_t>(rank) > Left() / 4) return Fail("unexpected end of stream");
    pos_ += static_cast<std::size_t>(rank) * 4;  // lower bounds carry nothing the game needs
  }
  std::uint8_t bt = 0;
  if (!U8(bt)) return false;
  if (bt > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return Fail("bad binary type");
  MemberType type;
  type.binaryType = static_cast<BinaryType>(bt);
  if (!MemberTypeInfo(type, &share)) return false;
  obj.elementType = type.binaryType;
  // For an array of primitive arrays the inner type is read but not kept: its elements are
  // records, and each inner array tells its own type.
  obj.elementPrimitive = type.binaryType == BinaryType::Primitive ? type.primitive : PrimitiveType::None;
  if (type.binaryType == BinaryType::Primitive) {
    // Raw elements have no runs of nulls, so the stricter bound by element size holds here.
    if (total > Left() / MinPrimitiveSize(type.primitive)) return Fail("array past the end of the stream");
    obj.kind = Object::Kind::PrimitiveArray;
    return PrimitiveElements(type.primitive, static_cast<std::size_t>(total), share);
  }
  obj.kind = Object::Kind::ObjectArray;
  return ObjectElements(static_cast<std::size_t>(total), depth, share);
}

bool Reader::PrimitiveElements(PrimitiveType t, std::size_t count, Share& share) {
  // The caller has checked count * MinPrimitiveSize(t) against the bytes left.
  if (t == PrimitiveType::Int32) {
    // Int32 arrays are kept as plain numbers instead of Values. The caller's check covers the
    // whole block, so the loop needs no test per element.
    const std::size_t at = g_.int32s.size();
    share.int32sAt = static_cast<std::uint32_t>(at);
    share.int32s = static_cast<std::uint32_t>(count);
    g_.int32s.resize(at + count);
    std::int32_t* out = g_.int32s.data() + at;
    const std::uint8_t* p = b_.data() + pos_;
    for (std::size_t i = 0; i < count; ++i, p += 4)
      out[i] = static_cast<std::int32_t>(
          static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
          (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
    pos_ += count * 4;
    return true;
  }
  // Primitive values hold no objects, so nothing else grows g_.values here.
  const std::size_t at = g_.values.size();
  share.valuesAt = static_cast<std::uint32_t>(at);
  share.values = static_cast<std::uint32_t>(count);
  g_.values.resize(at + count);
  // Each read checks the bytes left again, since Char and Decimal may take more than the one byte
  // the caller counted on.
  for (std::size_t i = 0; i < count; ++i)
    if (!Primitive(t, g_.values[at + i])) return false;
  return true;
}

bool Reader::ObjectElements(std::size_t count, int depth, Share& share) {
  // Each element record takes at least one byte, but runs of nulls cover
  // many elements at once: reserve only what the bytes left can hold. The
  // elements gather apart, since inline objects among them add values of
  // their own to the graph's storage as they come.
  std::vector<Value> elements;
  elements.reserve(std::min(count, Left()));
  while (elements.size() < count) {
    Value v;
    std::uint32_t run = 0;
    if (!ValueRecord(depth, v, &run)) return false;
    if (run > 0) {
      // With 7 of 10 elements read, a run of 3 fits and a run of 4 is refused.
      if (run > count - elements.size()) return Fail("run of nulls past the end of the array");
      // The added elements are default Values, which are null.
      elements.resize(elements.size() + run);
    } else {
      elements.push_back(v);
    }
  }
  // The place is taken only now, after inline objects have stored their own values, so this
  // array's elements stay together.
  share.valuesAt = static_cast<std::uint32_t>(g_.values.size());
  share.values = static_cast<std::uint32_t>(elements.size());
  g_.values.insert(g_.values.end(), elements.begin(), elements.end());
  return true;
}

bool Reader::Run() {
  // Most records of a save file take 9 to 30 bytes; room for that many
  // objects saves moving them as the list grows.
  const std::size_t objects = std::min<std::size_t>(b_.size() / 16, 4096);
  g_.objects.reserve(objects);
  shares_.reserve(objects);
  // The caps limit what is set aside before anything has been checked; larger streams simply let
  // the vectors grow.
  g_.values.reserve(std::min<std::size_t>(b_.size() / 4, 16384));
  g_.int32s.reserve(std::min<std::size_t>(b_.size() / 4, 16384));
  std::uint8_t byte = 0;
  if (!U8(byte)) return false;
  if (byte != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) return Fail("no stream header");
  std::int32_t headerId = 0, major = 0, minor = 0;
  // The root id is kept and looked up in Finish, as its object has not been read yet. The header
  // id is read only to get past it.
  if (!I32(g_.rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
  if (major != 1 || minor != 0) return Fail("unknown stream version");
  for (;;) {
    if (!U8(byte)) return false;
    auto t = static_cast<RecordType>(byte);
    // This is the only good way out of the loop: a stream that stops without the end record fails
    // at the read above.
    if (t == RecordType::MessageEnd) break;
    if (t == RecordType::BinaryLibrary) {
      if (!Library()) return false;
      continue;
    }
    // A reference, null or lone primitive has no holder at the top level, so it is refused here.
    if (!IsObjectRecord(t)) return Fail("unexpected record");
    std::int32_t id = 0;
    if (!ObjectRecord(t, 0, id)) return false;
  }
  return Finish();
}

// Runs once reading is over. Errors found here give the position after the end record, not that of
// the object at fault.
bool Reader::Finish() {
  // The storage is whole: the objects get their views.
  for (std::size_t i = 0; i < g_.objects.size(); ++i) {
    Object& obj = g_.objects[i];
    const Share& share = shares_[i];
    // An object that stored no values has a share of length 0 and gets an empty view.
    std::span<const Value> values(g_.values.data() + share.valuesAt, share.values);
    std::string_view text(g_.chars.data() + share.textAt, share.text);
    switch (obj.kind) {
      case Object::Kind::Class:
        obj.members = values;
        break;
      case Object::Kind::String:
        obj.text = text;
        break;
      case Object::Kind::PrimitiveArray:
      case Object::Kind::ObjectArray:
        obj.elements = values;
        // An array fills either this view or `elements`; the other is empty, and Object::Size
        // picks the right one by the element type.
        obj.int32s = {g_.int32s.data() + share.int32sAt, share.int32s};
        obj.dimensions = {g_.int32s.data() + share.dimensionsAt, share.dimensions};
        obj.elementTypeName = text;
        break;
    }
  }
  g_.index.resize(g_.objects.size());
  for (std::size_t i = 0; i < g_.objects.size(); ++i) g_.index[i] = {g_.objects[i].id, static_cast<std::uint32_t>(i)};
  // Sorted by id, so two objects with the same id become neighbours and one comparison with the
  // entry before finds them.
  std::sort(g_.index.begin(), g_.index.end());
  for (std::size_t i = 1; i < g_.index.size(); ++i)
    if (g_.index[i].first == g_.index[i - 1].first) return Fail("object id used twice");
  if (!g_.index.empty()) {
    std::int64_t span = static_cast<std::int64_t>(g_.index.back().first) - g_.index.front().first + 1;
    // The table may have about four slots per object, plus 64. A hundred objects numbered 1 to 100
    // span 100, under 464, and get it; two objects with ids 1 and 1000 span 1000, over 72, and
    // keep the sorted pairs.
    if (span <= 4 * static_cast<std::int64_t>(g_.index.size()) + 64) {
      g_.firstId = g_.index.front().first;
      // Zero means no object, which is why positions are stored one higher.
      g_.byId.assign(static_cast<std::size_t>(span), 0);
      for (const auto& [id, at] : g_.index)
        g_.byId[static_cast<std::size_t>(static_cast<std::int64_t>(id) - g_.firstId)] = at + 1;
    }
  }
  // Uses Graph::Find, so it must come after the lookup is built. Nulls and primitive values pass
  // untested.
  auto resolves = [&](std::span<const Value> values) {
    for (const auto& v : values)
      if (v.IsReference() && !g_.Find(v.ObjectId())) return false;
    return true;
  };
  for (const auto& obj : g_.objects)
    if (!resolves(obj.members) || !resolves(obj.elements)) return Fail("reference to a missing object");
  // The header's root id is held to the same rule, so Root() is not null in a graph that Parse
  // returns.
  if (!g_.Root()) return Fail("no root object");
  return true;
}

}  // namespace

std::optional<Graph> Parse(std::span<const std::uint8_t> bytes, std::string* error, Limits limits,
                           std::span<const KnownClass> known) {
  Graph graph;
  // The reader fills the graph through a reference, so the graph is declared first and outlives
  // it.
  Reader reader(bytes, limits, known, graph);
  if (!reader.Run()) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  // Clears a message left from an earlier call, so an empty text goes with success.
  if (error) error->clear();
  return graph;
}

}  // namespace platform::nrbf
