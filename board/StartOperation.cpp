#include "board/StartOperation.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "board/WordFiles.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"

namespace {

constexpr int kFolderCount = 60;  // Level_0 .. Level_59
constexpr int kFileCount = 20;    // 1.txt .. 20.txt

std::optional<std::string> ReadText(const std::string& path) {
  // A read error deep in the stream can surface as an exception; to the pass
  // it is just a file that could not be read.
  try {
    return platform::Files::ReadAllText(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool IsUtf8(const std::string& text) { return platform::ToUtf8(platform::ToUtf16(text)) == text; }

// A scrambled text must come back unchanged from being stored as UTF-8 (no
// lone surrogates) and from the trim of the next pass (no white space at its
// ends); otherwise a second pass could not give the plain text back.
bool KeepsWhole(const std::u16string& scrambled) {
  return platform::ToUtf16(platform::ToUtf8(scrambled)) == scrambled && platform::Trim(scrambled) == scrambled;
}

// A source file reached through a symbolic link is rewritten where it lies.
std::string RealPath(const std::string& path) {
  std::error_code ec;
  auto real = std::filesystem::canonical(path, ec);
  return ec ? path : real.string();
}

bool CodeFile(const std::string& path, std::uint16_t key) {
  const auto text = ReadText(path);
  if (!text) {
    platform::Log::Error("Cannot read word file " + path);
    return false;
  }
  // Decoding bytes that are not UTF-8 would replace them for good, so such a
  // file is left as it is.
  if (!IsUtf8(*text)) {
    platform::Log::Error("Word file " + path + " is not UTF-8 text");
    return false;
  }
  const std::u16string coded = StartOperation::Preobras(platform::Trim(platform::ToUtf16(*text)), key);
  if (!KeepsWhole(coded)) {
    platform::Log::Error("Word file " + path + " holds characters that the scrambling key cannot keep");
    return false;
  }
  const std::string utf8 = platform::ToUtf8(coded);
  // Written beside and renamed over, so a failed write leaves the old file whole.
  if (!platform::Files::WriteAtomic(RealPath(path), std::vector<std::uint8_t>(utf8.begin(), utf8.end()))) {
    platform::Log::Error("Cannot write word file " + path);
    return false;
  }
  return true;
}

}  // namespace

StartOperation::StartOperation() : secretKey(WordFiles::kScramblingKey) {}

char16_t StartOperation::Operationc(char16_t character, std::uint16_t secretKey) {
  return static_cast<char16_t>(character ^ secretKey);
}

std::u16string StartOperation::Preobras(const std::u16string& str, std::uint16_t secretKey) {
  return WordFiles::Scramble(str, secretKey);
}

bool StartOperation::StartCoding() {
  const std::string base = platform::App().dataFolder() + "/Resources/Level_";
  for (int level = 0; level < kFolderCount; ++level) {
    const std::string folder = base + std::to_string(level) + "/text/";
    if (platform::Files::DirectoryExists(folder)) {
      for (int i = 1; i <= kFileCount; ++i) {
        const std::string path = folder + std::to_string(i) + ".txt";
        if (!platform::Files::FileExists(path)) continue;
        if (!CodeFile(path, secretKey)) return false;
      }
    }
    platform::Log::Debug("done");
  }
  return true;
}
