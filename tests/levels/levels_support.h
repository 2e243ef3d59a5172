#pragma once
// Real content for the level-choice tests: JPEG pictures made with libjpeg,
// zip bundles written with libzip, word files scrambled as the tool does,
// and a level choice opened through the headless front end.

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// After <cstdio>: jpeglib.h uses FILE.
#include <jpeglib.h>

#include "board/CreateButtonWithText.h"
#include "levels/ContentPack.h"
#include "levels/LevelBuild.h"
#include "levels/LevelProtoComponent.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "progress/SaveValue.h"
#include "progress/SavesXMLLogic.h"
#include "screendata/Screens.h"
#include "support/board_fixture.h"
#include "support/log_journal.h"
#include "support/made_files.h"
#include "support/session.h"
#include "texts/Translation.h"

namespace lv {

using Bytes = std::vector<std::uint8_t>;

// A JPEG of one colour.
inline Bytes Jpeg(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return made::FlatJpeg(w, h, r, g, b);
}

// A small JPEG whose colour tells the word number apart (red = n * 10).
inline Bytes NumberedJpeg(int n) { return Jpeg(8, 8, static_cast<std::uint8_t>(n * 10), 128, 64); }

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Writes a zip archive holding these entries (name -> bytes), stored
// uncompressed when `store` is set so that tests can find and damage bytes.
inline bool WriteZip(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries,
                     bool store = false) {
  return made::Zip(path, entries, store);
}

// A level's assets for a bundle: a picture and a word file for each of
// `words` (word number i + 1 holds words[i]).
inline std::vector<std::pair<std::string, Bytes>> LevelEntries(int level, const std::vector<std::string>& words) {
  std::vector<std::pair<std::string, Bytes>> out;
  for (size_t i = 0; i < words.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    out.push_back({ContentPack::ImagePath(level, n), NumberedJpeg(n)});
    out.push_back({ContentPack::TextPath(level, n), Text(fixture::WordFileFor(words[i]))});
  }
  return out;
}

inline Bytes ReadFile(const std::string& path) {
  auto b = platform::Files::ReadAllBytes(path);
  return b ? *b : Bytes{};
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  platform::Files::WriteAllBytes(path, bytes);
}

// A headless session with its save file in its own folder, the game's
// screens registered, and the game's shared state as a fresh run has it.
struct Session {
  mutable fixture::Session h;
  explicit Session(platform::HeadlessOptions options = {}) : h(fixture::SharedState::Fresh, std::move(options)) {
    fixture::Journal().Clear();
    h.RegisterGameScreens();
  }

  void Seed(const std::function<void(SaveValue&)>& edit) { fixture::Seed(edit); }
  // The desktop's bundle file of pack p.
  std::string BundlePath(int pack) const { return ContentPack::BundleFile(h.dataFolder(), pack); }

  // Opens the level choice; its listing runs in the first frame.
  LevelBuild* OpenLevelChoice(bool runFirstFrame = true) {
    h.Open(screens::kLevelChoice);
    LevelBuild* b = h.FindAny("LevelChoice")->Own<LevelBuild>();
    if (runFirstFrame) h.Frame();
    return b;
  }
  LevelBuild* build() const {
    platform::Object* root = h.FindAny("LevelChoice");
    return root ? root->Own<LevelBuild>() : nullptr;
  }
  // The entry of level index i (caption "level i+1").
  platform::Object* Entry(int index) const {
    for (auto* e : fixture::Objects(build()->levelsList))
      if (Proto(e)->levelText->text == "level " + std::to_string(index + 1)) return e;
    return nullptr;
  }
  static LevelProtoComponent* Proto(platform::Object* e) {
    return e->FindComponent<LevelProtoComponent>();
  }
  static platform::Button* ButtonOf(platform::Object* e) { return e->Own<platform::Button>(); }

  // The captions of the entries in screen order.
  std::vector<std::string> ScreenOrder() const {
    std::vector<std::string> out;
    for (auto* e : build()->Tlevel->children()) out.push_back(Proto(e)->levelText->text);
    return out;
  }
  bool Waiting() const {
    auto* panel = h.FindAny("LevelChoice/pleaseWaitPanel");
    return panel && panel->shownInTree();
  }
  bool OnBoard() const { return h.engine().activeScreen() == screens::kBoard; }
  // The board's word list, in the current language.
  std::vector<std::string> BoardWords() const {
    std::vector<std::string> out;
    platform::Object* board = h.FindAny("Board");
    if (!board) return out;
    for (const auto& w : board->Own<CreateButtonWithText>()->textingame) out.push_back(platform::ToUtf8(w));
    return out;
  }
};

// The word numbers of the loaded items, in the order loaded.
inline std::vector<std::string> Names(const std::vector<platform::TextItem>& items) {
  std::vector<std::string> out;
  for (const auto& t : items) out.push_back(t.name);
  return out;
}
inline std::vector<std::string> Names(const std::vector<platform::PictureRef>& pictures) {
  std::vector<std::string> out;
  for (const auto& p : pictures) out.push_back(p ? p->name : "(null)");
  return out;
}

inline std::vector<std::string> Numbers(std::initializer_list<int> ns) {
  std::vector<std::string> out;
  for (int n : ns) out.push_back(std::to_string(n));
  return out;
}

}  // namespace lv
