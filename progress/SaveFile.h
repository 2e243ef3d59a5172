#pragma once
// The save file's bytes: one SavesValuesData as an MS-NRBF stream.
//
// Layout written (object ids in brackets):
//   header (root 1) - library [2] - SavesValuesData [1] with its nine members
//   - progress_ended_levels [3] - the four arrays of lists [4..7]
//   - the 28 lists [8..35], the first with the list class record, the rest
//     as class-with-id - their storage arrays [36..], one per list that holds
//     entries, one shared by every empty list - message end.
// The reader takes any numbering and order, lists with their own class
// records, shared or longer-than-needed storage, and matches members by name.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf.h"
#include "progress/SavesValuesData.h"

namespace savefile {

// The display name of the game's code module, as the file's library record
// names it. The reader does not compare it.
inline constexpr std::string_view kLibraryName = "Picwords, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The framework's names of a list of 32-bit integers and of an array of them.
inline constexpr std::string_view kListTypeName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kListArrayTypeName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]][]";
inline constexpr std::string_view kRootClassName = "SavesValuesData";

std::vector<std::uint8_t> Encode(const SavesValuesData& data);

struct Decoded {
  enum class Status {
    Ok,           // `data` holds the record
    OtherRecord,  // a readable stream whose root is not a SavesValuesData
    Damaged,      // not one readable SavesValuesData; `problem` says why
  };
  Status status = Status::Damaged;
  std::optional<SavesValuesData> data;
  std::string problem;
};

Decoded Decode(std::span<const std::uint8_t> bytes);

// The file's two classes, for reading streams that leave member types out.
std::span<const platform::nrbf::KnownClass> KnownClasses();

}  // namespace savefile
