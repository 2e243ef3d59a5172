#pragma once
// A player's session in the headless front end, and the game's own
// process-wide state as a fresh run of the game has it.
//
// Each session has a platform context of its own, so its save file lives in
// a fresh folder and the save store starts afresh. The game's process-wide
// members are not part of any context: a session starts with them as a
// fresh run has them, or keeps what the test set up before it (a level in
// the shared state, the sound switched on).

#include <functional>
#include <string>
#include <utility>

#include "board/CreateButtonWithText.h"
#include "platform/headless/headless.h"
#include "progress/SaveValue.h"
#include "screendata/Screens.h"
#include "screens/SoundMain.h"
#include "texts/Translation.h"

namespace fixture {

// Every process-wide member of the game back at its value in a fresh run.
inline void ResetSharedState() {
  Translation::colind = 0;
  Translation::hintindex = 0;
  Translation::imageindex = -1;
  Translation::languageindex = 0;
  Translation::LevelIndex = 0;
  Translation::adInitializerCounter = 0;
  Translation::adInitializer = false;
  Translation::sprite_asset.clear();
  Translation::text_asset.clear();
  CreateButtonWithText::howmanytiles = 0;
  SoundMain::soundStatus = false;
}

enum class SharedState { Kept, Fresh };

struct Session : platform::Headless {
  explicit Session(SharedState state = SharedState::Kept, platform::HeadlessOptions options = {})
      : Headless(std::move(options)) {
    if (state == SharedState::Fresh) ResetSharedState();
  }
  explicit Session(platform::HeadlessOptions options) : Session(SharedState::Kept, std::move(options)) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The game's four screens, as the game registers them.
  void RegisterGameScreens() { screens::RegisterAll(engine()); }
  std::string savePath() const { return keptFolder() + "/save.plomex"; }
};

// Writes a record made from the defaults and changed by `edit`.
inline void Seed(const std::function<void(SaveValue&)>& edit) {
  SaveValue s;
  edit(s);
  s.ValueSave();
}

// The record as the file holds it now.
inline SaveValue Saved() {
  SaveValue s;
  s.LoadSave();
  return s;
}

}  // namespace fixture
