// libFuzzer target for the save file reader. Any input must end in an
// answer (a record, another record, or damaged), never in a crash, a leak
// or undefined behaviour; an accepted record must write and read back the same.

#include <cstdint>
#include <cstdlib>

#include "platform/nrbf.h"
#include "progress/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  auto decoded = savefile::Decode(bytes);
  if (decoded.status == savefile::Decoded::Status::Ok) {
    auto again = savefile::Decode(savefile::Encode(*decoded.data));
    if (again.status != savefile::Decoded::Status::Ok || !(*again.data == *decoded.data)) std::abort();
  }
  // Walk whatever graph the stream makes, as a caller of the reader would.
  if (auto graph = platform::nrbf::Parse(bytes)) {
    std::size_t seen = 0;
    for (const auto& object : graph->objects) {
      if (object.kind == platform::nrbf::Object::Kind::Class) {
        const auto& cls = graph->ClassOf(object);
        for (const auto& name : cls.memberNames)
          if (const auto* v = graph->Member(object, name)) seen += graph->Resolve(*v) != nullptr;
      }
      for (const auto& e : object.elements) seen += graph->Resolve(e) != nullptr;
      seen += object.Size();
    }
    if (seen == static_cast<std::size_t>(-1)) std::abort();
  }
  return 0;
}
