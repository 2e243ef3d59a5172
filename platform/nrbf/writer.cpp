/*
 * Serializes object graphs into the .NET binary remoting format by appending to one growing byte
 * buffer, bytes_. Record methods write a record type byte, then their fields through the small
 * primitives for integers, bytes and strings. Nothing here checks ids or the order of calls, so
 * the caller has to open with the header, follow class and array records with their values, and
 * finish with the end record.
 */
#include <algorithm>
#include <limits>

#include "platform/nrbf.h"

namespace platform::nrbf {

void Writer::Int32(std::int32_t value) {
  // Shifting the unsigned form puts the low byte first whatever the host's byte order; 258 becomes
  // 02 01 00 00.
  auto u = static_cast<std::uint32_t>(value);
  std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                       static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
  bytes_.insert(bytes_.end(), b, b + 4);
}

void Writer::Boolean(bool value) { bytes_.push_back(value ? 1 : 0); }

void Writer::Byte(std::uint8_t value) { bytes_.push_back(value); }

void Writer::String(std::string_view utf8) {
  // The length in bytes, seven bits per byte, low bits first. Texts longer
  // than the format's 31-bit length cannot be written; the callers' names
  // are short constants.
  auto length = static_cast<std::uint32_t>(
      std::min<std::size_t>(utf8.size(), static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
  std::uint32_t v = length;
  // The high bit marks that another length byte follows. A length of 300 writes AC, leaves 2 after
  // the shift and then writes 02; an empty text writes a single 0.
  while (v >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(v));
  bytes_.insert(bytes_.end(), utf8.begin(), utf8.begin() + length);
}

void Writer::Header(std::int32_t rootId, std::int32_t headerId, std::int32_t major, std::int32_t minor) {
  Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
  Int32(rootId);
  Int32(headerId);
  Int32(major);
  Int32(minor);
}

void Writer::Library(std::int32_t libraryId, std::string_view name) {
  Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
  Int32(libraryId);
  String(name);
}

// Describes the members without their values. The format wants three runs in the same member
// order: all names, all type bytes, then the extra type details, so the loops cannot be merged.
void Writer::Members(std::span<const Member> members) {
  Int32(static_cast<std::int32_t>(members.size()));
  for (const auto& m : members) String(m.name);
  for (const auto& m : members) Byte(static_cast<std::uint8_t>(m.binaryType));
  for (const auto& m : members) {
    switch (m.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        Byte(static_cast<std::uint8_t>(m.primitive));
        break;
      case BinaryType::SystemClass:
        String(m.typeName);
        break;
      case BinaryType::Class:
        String(m.typeName);
        Int32(m.libraryId);
        break;
      // The remaining types are fully described by their type byte and add nothing to the third
      // run.
      default:
        break;
    }
  }
}

void Writer::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                      std::span<const Member> members, std::int32_t libraryId) {
  Byte(static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
  Int32(objectId);
  String(className);
  Members(members);
  Int32(libraryId);
}

void Writer::SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                            std::span<const Member> members) {
  Byte(static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes));
  Int32(objectId);
  String(className);
  Members(members);
}

// Reuses the member layout of the earlier class record whose object id is metadataId, so the
// values that follow must keep that record's member order and types.
void Writer::ClassWithId(std::int32_t objectId, std::int32_t metadataId) {
  Byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
  Int32(objectId);
  Int32(metadataId);
}

void Writer::MemberReference(std::int32_t objectId) {
  Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
  Int32(objectId);
}

void Writer::ObjectNull() { Byte(static_cast<std::uint8_t>(RecordType::ObjectNull)); }

// Writes the array's description alone; the caller must follow it with records or values for
// `length` elements.
void Writer::BinaryArraySingle(std::int32_t objectId, std::int32_t length, BinaryType elementType,
                               std::string_view elementTypeName, std::int32_t libraryId,
                               PrimitiveType elementPrimitive) {
  Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
  Int32(objectId);
  Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
  Int32(1);  // rank
  Int32(length);
  Byte(static_cast<std::uint8_t>(elementType));
  // The element type takes the same extra details as a member does in Members().
  switch (elementType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      Byte(static_cast<std::uint8_t>(elementPrimitive));
      break;
    case BinaryType::SystemClass:
      String(elementTypeName);
      break;
    case BinaryType::Class:
      String(elementTypeName);
      Int32(libraryId);
      break;
    default:
      break;
  }
}

// Unlike BinaryArraySingle, this writes the elements too.
void Writer::ArraySinglePrimitive(std::int32_t objectId, std::span<const std::int32_t> values) {
  Byte(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
  Int32(objectId);
  Int32(static_cast<std::int32_t>(values.size()));
  Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
  // Grows the buffer once, and takes the pointer after the resize because growing may move the
  // storage.
  std::size_t at = bytes_.size();
  bytes_.resize(at + values.size() * 4);
  std::uint8_t* out = bytes_.data() + at;
  for (std::int32_t v : values) {
    auto u = static_cast<std::uint32_t>(v);
    out[0] = static_cast<std::uint8_t>(u);
    out[1] = static_cast<std::uint8_t>(u >> 8);
    out[2] = static_cast<std::uint8_t>(u >> 16);
    out[3] = static_cast<std::uint8_t>(u >> 24);
    out += 4;
  }
}

void Writer::MessageEnd() { Byte(static_cast<std::uint8_t>(RecordType::MessageEnd)); }

}  // namespace platform::nrbf
