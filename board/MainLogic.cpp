/*
 * Runs a board from its first deal to the closed level. Start has the letter and picture parts
 * deal their tiles, takes out words already solved, refills and shuffles; from then on Update
 * compares the word field with the word list every frame. A match goes to Solve, which saves the
 * word, updates the tile lists and the shared count at once, and leaves the slower effects to
 * delayed routines. The flag `had` holds back another solve for a second, and the level closes
 * when countguess reaches the number of words.
 */
#include "board/MainLogic.h"

#include <algorithm>

#include "board/BoardColors.h"
#include "board/CreateButtonWithImage.h"
#include "board/CreateButtonWithText.h"
#include "board/ProtoComponents.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/text.h"
#include "screens/Panels.h"
#include "screens/WinSound.h"
#include "texts/Translation.h"

using platform::Object;

namespace {
ProtoComponents* TileOf(Object* obj) { return obj ? obj->FindComponent<ProtoComponents>() : nullptr; }

void PlayOn(Object* obj, const std::string& clip) {
  if (!obj) return;
  if (auto* anim = obj->FindComponent<platform::Animation>()) anim->Play(clip);
}

void Erase(std::vector<platform::ObjectHandle>& list, Object* obj) { std::erase(list, platform::ObjectHandle(obj)); }
}  // namespace

bool MainLogic::Wired() {
  if (!buttonWithText) buttonWithText = Own<CreateButtonWithText>();
  if (!buttonWithImage) buttonWithImage = Own<CreateButtonWithImage>();
  // Both components are in this list, so when one is missing `own` is false and the return below
  // does not dereference it.
  const bool own = refs_.Check("MainLogic", {{"admediaManager", admediaManager},
                                             {"panelfortiles", panelfortiles},
                                             {"LevelComletedPanel", LevelComletedPanel},
                                             {"ReglasPanel", ReglasPanel},
                                             {"RatePanel", RatePanel},
                                             {"fildWords", fildWords},
                                             {"progresText", progresText},
                                             {"levelindexText", levelindexText},
                                             {"coinsText", coinsText},
                                             {"CreateButtonWithText", buttonWithText},
                                             {"CreateButtonWithImage", buttonWithImage}});
  // The letter and picture parts name their own missing references.
  return own && buttonWithText->Wired() && buttonWithImage->Wired();
}

void MainLogic::Start() {
  winSound = Own<WinSound>();
  if (!Wired()) return;
  const size_t lang = Translation::Language().value_or(0);

  // Letters go first: CreatorText reads the word list and stops early enough to leave room for
  // pictures, which may then fill the panel up to 20 tiles.
  buttonWithText->CreatorText();
  buttonWithImage->CreatorImage();

  saves.LoadSave();
  coinsText->text = saves.ShowCoins();

  if (Translation::LevelIndex == 0) panels::Open(ReglasPanel, "ReglasPanel_start");

  // Words solved on an earlier visit: their entries become the marker and
  // their tiles leave the board without a clip.
  std::vector<int> solved = saves.indexSolvedWords[lang];
  auto& words = buttonWithText->textingame;
  for (int i : solved)
    if (i >= 0) buttonWithText->ReplaceWord(static_cast<size_t>(i), kSolvedMarker);
  std::sort(solved.begin(), solved.end());
  for (int i : solved) {
    for (Object* child : panelfortiles->children()) {
      ProtoComponents* proto = TileOf(child);
      if (!proto || proto->index != i) continue;
      --CreateButtonWithText::howmanytiles;
      Erase(proto->type == "text" ? buttonWithText->ListGame : buttonWithImage->ListGame, child);
      child->Destroy();
    }
  }

  // Has to follow the marker replacement and the removals: it skips marked words, and it deals
  // letters only while the shared count, lowered above, is below 20.
  buttonWithText->CreatorTextMainLogic2(buttonWithImage);

  levelindexText->text = Translation::Text(Translation::m_level) + " " + std::to_string(Translation::LevelIndex + 1);
  countguess = static_cast<int>(saves.indexSolvedWords[lang].size());
  ProgresText();
  SuffleTransform();
  admediaManager->ShowBannerAd();
  Translation::colind = platform::Random::Range(0, 8);

  // Every word saved as solved but the level never closed: the game ended
  // between the last solve's writes. Nothing is left to solve, so close the
  // level now rather than leave the player on it for good.
  if (!words.empty() && std::all_of(words.begin(), words.end(), [](const std::u16string& w) { return w == kSolvedMarker; }))
    CompleteLevel();
}

void MainLogic::OnLeave() {
  if (Wired()) admediaManager->HideBannerAd();
}

void MainLogic::ProgresText() {
  if (!Wired()) return;
  progresText->text = Translation::Text(Translation::m_solved) + " " + std::to_string(countguess) + " " +
                      Translation::Text(Translation::m_of) + " " + std::to_string(buttonWithText->textingame.size());
}

void MainLogic::SuffleTransform() { SuffleTransform(anim); }

void MainLogic::SuffleTransform(bool playClip) {
  if (!Wired()) return;
  // A joint copy of both lists, since MoveToIndex reorders the panel's children but not these
  // lists. Solved tiles still playing their leaving clip are already out of them and get no new
  // clip or place.
  std::vector<platform::ObjectHandle> tiles = buttonWithText->ListGame;
  tiles.insert(tiles.end(), buttonWithImage->ListGame.begin(), buttonWithImage->ListGame.end());
  for (const platform::ObjectHandle& handle : tiles) {
    // A tile gone from the board is passed over like a hidden one.
    Object* tile = handle.Get();
    if (!tile || !tile->shownInTree()) continue;
    ProtoComponents* proto = TileOf(tile);
    if (playClip && proto && proto->nameAnim.size() > 1) PlayOn(tile, proto->nameAnim[1]);
    // The letter list's count bounds picture tiles too; the last place is never drawn.
    const int n = static_cast<int>(buttonWithText->ListGame.size());
    // With 12 letter tiles the draw gives a place from 0 to 10. With one or none the range would
    // be empty, so the tile goes to place 0.
    const int r = n - 1 > 0 ? platform::Random::Range(0, n - 1) : 0;
    tile->MoveToIndex(r);
  }
}

void MainLogic::Update() {
  if (Wired()) CheckWord();
}

void MainLogic::CheckWord() {
  if (fildWords->text.empty()) return;
  const std::u16string field = fildWords->units();
  // The words were upper-cased once, when they were read: a check every
  // frame must not redo that for the whole list.
  const auto& words = buttonWithText->UpperWords();
  for (size_t i = 0; i < words.size(); ++i) {
    // `had` matters within this loop too: Solve sets it, so a second entry with the same word is
    // not solved by the same field text.
    if (words[i] != field || had) continue;
    Object* picture = nullptr;
    for (Object* child : panelfortiles->children()) {
      ProtoComponents* proto = TileOf(child);
      if (proto && proto->type == "image" && proto->index == static_cast<int>(i)) {
        picture = child;
        break;
      }
    }
    if (!picture) {
      // Its picture is not on the board yet: the field stops matching until
      // the next letter tap rewrites it.
      fildWords->setUnits(field + u" ");
      platform::Log::Debug("22222222");
      return;
    }
    Solve(static_cast<int>(i));
  }
}

void MainLogic::Solve(int i) {
  const size_t lang = Translation::Language().value_or(0);
  saves.LoadSave();
  saves.indexSolvedWords[lang].push_back(i);
  auto& revealed = saves.dopsmall[lang];
  if (i >= 0 && static_cast<size_t>(i) < revealed.size()) revealed[static_cast<size_t>(i)] = -1;
  // The word is on record before the coins are paid and the level is closed. If the game ends in
  // between, Start finds it solved and does not deal it again.
  saves.ValueSave();
  saves.PlusCoins(Translation::ByLevel(Translation::m_points));
  coinsText->text = saves.ShowCoins();

  // Solved tiles leave the lists and the count now, although they stay under the panel while their
  // clip plays. That way the refill 0.3 s later can use their places. Outlines turn grey on all
  // tiles, whichever word they belong to.
  for (Object* child : panelfortiles->children()) {
    ProtoComponents* proto = TileOf(child);
    if (!proto) continue;
    if (proto->index == i) {
      if (!proto->nameAnim.empty()) PlayOn(child, proto->nameAnim[0]);
      Erase(proto->type == "text" ? buttonWithText->ListGame : buttonWithImage->ListGame, child);
      --CreateButtonWithText::howmanytiles;
    }
    if (proto->border) proto->border->color = board::kOutlineGrey;
  }
  // The entry is replaced, not removed: tile indexes, the saved solved indexes and the total in
  // ProgresText all rely on positions and size staying the same.
  buttonWithText->ReplaceWord(static_cast<size_t>(i), kSolvedMarker);
  anim = true;
  had = true;
  StartRoutine(TextGuessWait());
  StartRoutine(HadWordWait());
  for (const platform::ObjectHandle& tile : buttonWithText->ListGame) {
    if (ProtoComponents* proto = TileOf(tile.Get())) {
      proto->click = false;
      if (proto->fullImage) proto->fullImage->color = board::kWhite;
      if (proto->textBut) proto->textBut->color = board::kLetterGrey;
    }
  }
  // Passes the count as it will be after the increment below: with 4 words solved before, index is
  // 5. The routine's own check reads countguess when it fires, by then already raised.
  StartRoutine(AddTiles(countguess + 1));
  // Letter taps rebuild the field from atom, so the next tap starts a new word even while the
  // solved one is still shown.
  buttonWithText->atom.clear();
  ++countguess;
  StartRoutine(AddADS());
  ProgresText();
  Translation::imageindex = -1;
  Translation::colind = platform::Random::Range(0, 8);
  if (countguess >= static_cast<int>(buttonWithText->textingame.size())) CompleteLevel();
}

// Reached from the last solve, or from Start when every entry is already marked. The sound and
// rate settings are read before DeleteProgress runs.
void MainLogic::CompleteLevel() {
  saves.LoadSave();
  if (saves.sound && winSound) winSound->ClickSound();
  panels::Open(LevelComletedPanel, "LevelComletedPanel_start");
  if (!saves.rate) panels::Open(RatePanel, "RatePanel_start");
  saves.DeleteProgress();
  platform::Log::Debug("уровень пройден");
}

// The solved word stays visible for half a second. The field is emptied before HadWordWait lifts
// `had` at one second, so the old text cannot match a duplicate entry.
platform::Routine MainLogic::TextGuessWait() {
  return {0.5, [this] {
            fildWords->setUnits({});
          }};
}

platform::Routine MainLogic::HadWordWait() {
  return {1.0, [this] { had = false; }};
}

platform::Routine MainLogic::AddTiles(int index) {
  if (index >= 20) return {0.0, [] {}};
  return {0.3, [this] {
            // Nothing to deal or move once every word is solved.
            if (countguess >= static_cast<int>(buttonWithText->textingame.size())) return;
            buttonWithText->CreatorTextMainLogic2(buttonWithImage);
            SuffleTransform();
          }};
}

// The count is read a second after the solve, so going from 4 to 5 solved words, or from 14 to 15,
// brings the interstitial.
platform::Routine MainLogic::AddADS() {
  return {1.0, [this] {
            if (countguess == 5 || countguess == 15) admediaManager->ShowInterstialAd();
          }};
}
