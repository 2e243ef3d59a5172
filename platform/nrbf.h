#pragma once
// MS-NRBF, the .NET binary object stream, at the level of its records.
//
// The writer emits single records; the caller puts them in order and writes
// the member values that follow a class record. The reader takes a whole
// stream apart into a small object graph: classes with named members,
// primitive arrays, object arrays and strings, each under its object id.
// References between objects are checked once the whole stream is read, so
// an object may be referred to before or after it appears.
//
// The reader trusts nothing in its input: every length and count is checked
// against the bytes left before anything is allocated, inline records nest
// only so deep, and a malformed stream gives an error text, never a crash.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  None = 0,  // not a primitive (a member of another binary type)
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// The type of one class member as a class record declares it.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string typeName;                           // SystemClass and Class
  std::int32_t libraryId = 0;                     // Class
};

// A member declared by name and type: what a writer declares for a class
// record, and what a reader knows of a class whose record declares no types.
struct MemberDecl {
  std::string_view name;
  BinaryType binaryType;
  PrimitiveType primitive = PrimitiveType::None;
  std::string_view typeName = {};
  std::int32_t libraryId = 0;
};

// ---------------------------------------------------------------------------
// Writing

// Appends records to a byte buffer. Integers are little-endian; strings are
// length-prefixed UTF-8.
class Writer {
 public:
  // A member as the writer declares it; the text is not copied.
  using Member = MemberDecl;

  void Header(std::int32_t rootId, std::int32_t headerId = -1, std::int32_t major = 1, std::int32_t minor = 0);
  void Library(std::int32_t libraryId, std::string_view name);
  // Followed by the member values in member order (Int32, Boolean, a
  // MemberReference, ...), which the caller writes.
  void ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className, std::span<const Member> members,
                                std::int32_t libraryId);
  void SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                      std::span<const Member> members);
  // A further object of a class already declared by the object `metadataId`;
  // followed by its member values.
  void ClassWithId(std::int32_t objectId, std::int32_t metadataId);
  void MemberReference(std::int32_t objectId);
  void ObjectNull();
  // A one-dimensional array of `length` elements of the given type, followed
  // by one element record each (MemberReference, ObjectNull, ...).
  void BinaryArraySingle(std::int32_t objectId, std::int32_t length, BinaryType elementType,
                         std::string_view elementTypeName = {}, std::int32_t libraryId = 0,
                         PrimitiveType elementPrimitive = PrimitiveType::None);
  void ArraySinglePrimitive(std::int32_t objectId, std::span<const std::int32_t> values);
  void MessageEnd();

  // Raw member values.
  void Int32(std::int32_t value);
  void Boolean(bool value);
  void Byte(std::uint8_t value);
  void String(std::string_view utf8);  // length-prefixed

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }
  void Reserve(std::size_t size) { bytes_.reserve(size); }

 private:
  void Members(std::span<const Member> members);
  std::vector<std::uint8_t> bytes_;
};

// ---------------------------------------------------------------------------
// Reading

// A member value or an array element.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;  // for Primitive
  // Primitive: the value (signed types sign-extended, unsigned zero-extended,
  // Double and Single as their bit pattern widened to 64 bits, Char as its
  // code point, Decimal as an index into Graph::texts); Reference: object id.
  std::int64_t bits = 0;

  bool IsNull() const { return kind == Kind::Null; }
  bool IsReference() const { return kind == Kind::Reference; }
  bool Is(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
  std::int32_t ObjectId() const { return static_cast<std::int32_t>(bits); }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(bits); }
  bool AsBool() const { return bits != 0; }
};

// A class as a class record declares it; shared by every ClassWithId record
// that refers to it.
struct ClassInfo {
  std::string name;
  std::optional<std::int32_t> libraryId;  // none for system classes
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // empty when neither the record nor a known class gave types
  // The position of `member` among the members, or nothing.
  std::optional<std::size_t> IndexOf(std::string_view member) const;
};

// An object of the stream. Its values, numbers and texts are views into the
// graph that holds it, valid for as long as that graph lives.
struct Object {
  enum class Kind : std::uint8_t { Class, PrimitiveArray, ObjectArray, String };
  Kind kind = Kind::Class;
  std::int32_t id = 0;

  // Class
  std::size_t classIndex = 0;        // into Graph::classes
  std::span<const Value> members;    // in the class's member order

  // Arrays
  std::int32_t rank = 1;
  std::span<const std::int32_t> dimensions;  // the length of each dimension, when rank > 1
  BinaryType elementType = BinaryType::Object;
  PrimitiveType elementPrimitive = PrimitiveType::None;
  std::string_view elementTypeName;
  std::span<const std::int32_t> int32s;  // PrimitiveArray of Int32
  std::span<const Value> elements;       // ObjectArray, and PrimitiveArray of any other type

  // String
  std::string_view text;

  bool IsInt32Array() const { return kind == Kind::PrimitiveArray && elementPrimitive == PrimitiveType::Int32; }
  // Whole element count of an array.
  std::size_t Size() const { return IsInt32Array() ? int32s.size() : elements.size(); }
};

// The objects of one stream. It can be moved but not copied: its objects'
// views point into its own storage.
struct Graph {
  Graph() = default;
  Graph(Graph&&) = default;
  Graph& operator=(Graph&&) = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  std::int32_t rootId = 0;
  std::vector<std::string> libraries;  // names, by order of appearance
  std::vector<std::int32_t> libraryIds;
  std::vector<ClassInfo> classes;
  std::vector<Object> objects;     // each once its record is whole (inline objects before their holder)
  std::vector<std::string> texts;  // Decimal values

  const Object* Find(std::int32_t id) const;
  const Object* Root() const { return Find(rootId); }
  // The object a value refers to; null for a null or primitive value.
  const Object* Resolve(const Value& value) const;
  const ClassInfo& ClassOf(const Object& object) const { return classes[object.classIndex]; }
  // The class member `name` of `object`; null when it has none (or is no class).
  const Value* Member(const Object& object, std::string_view name) const;
  // The name of the library with `id`; null when none is declared.
  const std::string* LibraryName(std::int32_t id) const;

  // Where each id's object is in `objects`, built after the stream is read:
  // a table by id when the ids lie close together (as writers number
  // them), else sorted (id, position) pairs.
  std::int32_t firstId = 0;
  std::vector<std::uint32_t> byId;  // position + 1, 0 for none
  std::vector<std::pair<std::int32_t, std::uint32_t>> index;

  // What the objects' views show: every member value and element, every
  // 32-bit number (Int32 arrays and dimensions) and every text, each
  // object's share in one piece. One allocation each instead of several
  // per object is most of what reading a save file costs.
  // (Vectors all: a moved vector keeps its storage where it was, as a
  // short string does not.)
  std::vector<Value> values;
  std::vector<std::int32_t> int32s;
  std::vector<char> chars;
};

struct Limits {
  // Inline records inside inline records, before the stream is refused.
  int maxDepth = 32;
  // Null runs (ObjectNullMultiple) can describe many elements in a few
  // bytes; elements made this way may not exceed this many per input byte.
  std::size_t nullElementsPerByte = 8;
};

// A class whose member types the reader knows without the stream's help.
// A class record without member types (the formatter's compact form) writes
// primitive member values raw, with nothing to tell their size; the reader
// takes their types from here when the record's class name matches (whole,
// or its start when `namePrefix`) and every member it names is declared.
struct KnownClass {
  std::string_view name;
  bool namePrefix = false;
  std::span<const MemberDecl> members;
};

// Reads one stream from its header to its message end. Bytes after the
// message end are ignored, as .NET does. Nothing on error; `error` then says
// what was wrong and where. Untyped class records of a class not among
// `known` must carry every member value as a record of its own.
std::optional<Graph> Parse(std::span<const std::uint8_t> bytes, std::string* error = nullptr, Limits limits = {},
                           std::span<const KnownClass> known = {});

}  // namespace platform::nrbf
