#include "hints/HintLogic.h"

#include <algorithm>
#include <string>

#include "board/CreateButtonWithImage.h"
#include "board/CreateButtonWithText.h"
#include "board/HintDisplay.h"
#include "board/MainLogic.h"
#include "board/ProtoComponents.h"
#include "platform/log.h"
#include "platform/random.h"
#include "texts/Translation.h"

namespace {
template <class List>
void TakeOut(std::vector<int>& words, const List& list) {
  words.erase(std::remove_if(words.begin(), words.end(),
                             [&](int w) { return std::find(list.begin(), list.end(), w) != list.end(); }),
              words.end());
}

int Draw(const std::vector<int>& candidates) {
  return candidates[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(candidates.size())))];
}

template <class Counts>
bool HasCount(const Counts& counts, int word) {
  return word >= 0 && static_cast<size_t>(word) < counts.size();
}
}  // namespace

void HintLogic::Start() { Wired(); }

bool HintLogic::Wired() {
  if (!mainLogic) mainLogic = Own<MainLogic>();
  if (!buttonWithText) buttonWithText = Own<CreateButtonWithText>();
  if (!buttonWithImage) buttonWithImage = Own<CreateButtonWithImage>();
  const bool own = refs_.Check("HintLogic", {{"tile", tile}, {"MainLogic", mainLogic}});
  // The board names its own missing references, its letter and picture parts included.
  return own && mainLogic->Wired();
}

std::vector<int> HintLogic::ShownPictureWords() const {
  std::vector<int> words;
  for (const platform::ObjectHandle& handle : buttonWithImage->ListGame) {
    platform::Object* picture = handle.Get();
    if (!picture || !picture->shownInTree()) continue;
    if (auto* proto = picture->FindComponent<ProtoComponents>()) words.push_back(proto->index);
  }
  return words;
}

void HintLogic::Charge(int price) {
  saves.MinusCoins(price);
  mainLogic->coinsText->text = saves.ShowCoins();
}

void HintLogic::SmallHint(bool buyed) {
  if (!Wired()) return;
  const size_t lang = Translation::Language().value_or(0);
  saves.LoadSave();
  const int price = Translation::ByLevel(Translation::smallcoi);
  if (!buyed && saves.coins < price) return;

  // Words a paid hint may start on: shown pictures of words that no hint has
  // touched yet.
  std::vector<int> candidates = ShownPictureWords();
  TakeOut(candidates, saves.bighint[lang]);
  TakeOut(candidates, saves.smallhint[lang]);

  auto& counts = saves.dopsmall[lang];
  // A word already under way comes before a fresh one, the lowest first.
  if (Translation::imageindex == -1) {
    for (size_t w = 0; w < counts.size(); ++w)
      if (counts[w] != 0 && counts[w] != -1) {
        Translation::imageindex = static_cast<int>(w);
        break;
      }
  }
  if (Translation::imageindex == -1 && !candidates.empty()) Translation::imageindex = Draw(candidates);

  const int target = Translation::imageindex != -1 ? Translation::imageindex : 0;
  // A picture without a word line has no count to go on.
  if (!HasCount(counts, target)) return;
  const int revealed = counts[static_cast<size_t>(target)];
  if (revealed == -1) {
    platform::Log::Debug("решено");
    return;
  }

  hints::ClearDisplay(tile);
  const int n = buyed ? revealed : revealed + 1;
  const int k = hints::MarkNextTiles(buttonWithText->ListGame, target, n);
  // Fewer of its tiles on the board than there are to show: nothing is bought.
  if (k < n) return;
  hints::MarkPicture(buttonWithImage->ListGame, target);
  if (buyed) return;

  if (revealed == 0) saves.smallhint[lang].push_back(target);
  if (n == k) {
    counts[static_cast<size_t>(target)] = -1;
    saves.bighint[lang].push_back(target);
    saves.ValueSave();
    Translation::imageindex = -1;
  } else {
    counts[static_cast<size_t>(target)] = n;
    saves.ValueSave();
  }
  Charge(price);
}

void HintLogic::BgHint() {
  if (!Wired()) return;
  const size_t lang = Translation::Language().value_or(0);
  saves.LoadSave();
  const int price = Translation::ByLevel(Translation::bigcoi);
  if (saves.coins < price) return;

  // Partly revealed words stay candidates: they can be revealed whole.
  std::vector<int> candidates = ShownPictureWords();
  TakeOut(candidates, saves.bighint[lang]);
  if (candidates.empty()) {
    platform::Log::Debug("нечего отгадывать");
    return;
  }
  // The draw is made even when a picked picture decides the word.
  int target = Draw(candidates);
  if (Translation::imageindex != -1) target = Translation::imageindex;

  hints::ClearDisplay(tile);
  hints::MarkWholeOrder(tile, target);
  Translation::imageindex = -1;

  saves.bighint[lang].push_back(target);
  saves.smallhint[lang].push_back(target);
  auto& counts = saves.dopsmall[lang];
  if (HasCount(counts, target)) counts[static_cast<size_t>(target)] = -1;
  saves.ValueSave();
  Charge(price);
}

void HintLogic::Shuffle() {
  // The board's own moves, always with the shuffle clip.
  if (Wired()) mainLogic->SuffleTransform(true);
}
