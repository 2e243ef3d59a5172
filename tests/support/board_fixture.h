#pragma once
// A board opened the way a player opens it: a level's scrambled word files
// and pictures in the shared state, screen 3 loaded through the headless
// front end, and helpers that tap tiles as a player would.

#include <memory>
#include <string>
#include <vector>

#include "board/CreateButtonWithImage.h"
#include "board/CreateButtonWithText.h"
#include "board/MainLogic.h"
#include "board/ProtoComponents.h"
#include "board/StartOperation.h"
#include "board/WordFiles.h"
#include "platform/headless/headless.h"
#include "support/handles.h"
#include "support/session.h"
#include "platform/text.h"
#include "progress/SaveValue.h"
#include "progress/SavesXMLLogic.h"
#include "screendata/Screens.h"
#include "texts/Translation.h"

namespace fixture {

// One word file's text as the content loader delivers it: the lines joined
// by line feeds, scrambled, as UTF-8.
inline std::string ScrambledWordFile(const std::vector<std::string>& lines) {
  std::string plain;
  for (size_t i = 0; i < lines.size(); ++i) plain += (i ? "\n" : "") + lines[i];
  return platform::ToUtf8(StartOperation::Preobras(platform::ToUtf16(plain), WordFiles::kScramblingKey));
}

// A word file holding `word` for every language ("e:word", "f:word", ...),
// the seven lines of a real level file.
inline std::string WordFileFor(const std::string& word) {
  std::vector<std::string> lines;
  for (const char* tag : {"e:", "f:", "r:", "s:", "p:", "g:", "i:"}) lines.push_back(std::string(tag) + word);
  return ScrambledWordFile(lines);
}

inline platform::PictureRef PictureNamed(const std::string& name) {
  auto p = std::make_shared<platform::Picture>();
  p->name = name;
  p->width = p->height = 2;
  p->rgba.assign(16, 255);
  return p;
}

// Puts a level of these words (one word file and one picture each, or
// `pictures` pictures) into the shared state, as the content loader does, and
// makes it the level in play. Level index 0 opens the rules panel over the
// board, so the default is the second level.
inline void LoadLevel(const std::vector<std::string>& words, int pictures = -1, int level = 1) {
  Translation::LevelIndex = level;
  Translation::text_asset.clear();
  Translation::sprite_asset.clear();
  for (size_t i = 0; i < words.size(); ++i)
    Translation::text_asset.push_back({std::to_string(i + 1), WordFileFor(words[i])});
  const size_t pics = pictures < 0 ? words.size() : static_cast<size_t>(pictures);
  for (size_t i = 0; i < pics; ++i) Translation::sprite_asset.push_back(PictureNamed("picture" + std::to_string(i)));
}

// A player at the board.
struct Board {
  Session h;
  platform::Object* root = nullptr;
  MainLogic* main = nullptr;
  CreateButtonWithText* letters = nullptr;
  CreateButtonWithImage* pictures = nullptr;

  explicit Board(platform::HeadlessOptions options = {}) : h(std::move(options)) {
    // Each board of a test saves into its own fresh folder (its session's).
    CreateButtonWithText::howmanytiles = 0;
    h.RegisterGameScreens();
  }

  // Writes a saved record before the board opens.
  void Save(const std::function<void(SaveValue&)>& change) {
    SaveValue s;
    s.LoadSave();
    change(s);
    s.ValueSave();
  }
  SaveValue Saved() { return fixture::Saved(); }

  // Opens screen 3 and runs its first frame (the start-up).
  void Open() {
    h.Open(screens::kBoard);
    Attach();
    h.Frame();
  }
  // Finds the board screen's parts once it is loaded (by Open, or by the
  // level choice).
  void Attach() {
    root = h.FindAny("Board");
    main = root->Own<MainLogic>();
    letters = root->Own<CreateButtonWithText>();
    pictures = root->Own<CreateButtonWithImage>();
  }

  platform::Object* panel() const { return main->panelfortiles; }
  static ProtoComponents* Tile(platform::Object* o) { return o ? o->FindComponent<ProtoComponents>() : nullptr; }

  // Shown tiles of the board panel in child order, and those of one word.
  std::vector<platform::Object*> ShownTiles() const {
    std::vector<platform::Object*> out;
    for (auto* c : panel()->children())
      if (c->shownInTree() && !c->destroyPending()) out.push_back(c);
    return out;
  }
  std::vector<platform::Object*> LetterTilesOf(int word) const {
    std::vector<platform::Object*> out;
    for (auto* t : fixture::Objects(letters->ListGame))
      if (Tile(t) && Tile(t)->index == word) out.push_back(t);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return Tile(a)->hintindex < Tile(b)->hintindex; });
    return out;
  }
  platform::Object* PictureTileOf(int word) const {
    for (auto* t : fixture::Objects(pictures->ListGame))
      if (Tile(t) && Tile(t)->index == word) return t;
    return nullptr;
  }
  std::string Letters(platform::Object* tile) const {
    return tile->FindComponent<platform::Label>()->text;
  }
  // Board summary: "w.k" for a letter tile, "Pw" for a picture tile, in child order.
  std::string Layout() const {
    std::string s;
    for (auto* t : ShownTiles()) {
      auto* p = Tile(t);
      if (!p) continue;
      if (!s.empty()) s += ' ';
      s += p->type == "image" ? "P" + std::to_string(p->index) : std::to_string(p->index) + "." + std::to_string(p->hintindex);
    }
    return s;
  }

  // Taps each letter tile of the word in order, as a player spelling it.
  void Spell(int word) {
    for (auto* t : LetterTilesOf(word)) h.Tap(t);
  }
  std::string Field() const { return main->fildWords->text; }
};

}  // namespace fixture
