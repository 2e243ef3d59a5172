#include "board/CreateButtonWithText.h"

#include <algorithm>
#include <set>

#include "board/BoardColors.h"
#include "board/CreateButtonWithImage.h"
#include "board/MainLogic.h"
#include "board/ProtoComponents.h"
#include "board/WordFiles.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "screens/SoundMain.h"
#include "texts/Translation.h"

using platform::Object;

namespace {
// A word the board has marked solved is never dealt, even when the saved
// record does not list it (a save file put back behind the game's back):
// its marker would be cut into tiles that solve it again and pay again.
bool MarkedSolved(const std::u16string& entry) { return entry == MainLogic::kSolvedMarker; }
}  // namespace

CreateButtonWithText::CreateButtonWithText() = default;

void CreateButtonWithText::Start() {
  mainLogic = Own<MainLogic>();
  buttonWithImage = Own<CreateButtonWithImage>();
  Wired();
}

bool CreateButtonWithText::Wired() {
  return refs_.Check("CreateButtonWithText", {{"trText", trText}, {"prText", prText}});
}

void CreateButtonWithText::LoadTextFromResources(const std::u16string& langkey) {
  saves.LoadSave();
  const size_t lang = Translation::Language().value_or(0);
  auto& revealed = saves.dopsmall[lang];
  const bool wasEmpty = revealed.empty();
  const std::u16string longTag = platform::ToUtf16(Translation::Text(Translation::langKey2));
  for (const platform::TextItem& item : Translation::text_asset) {
    // One 0 per word file, also for a file that yields no word.
    if (wasEmpty) revealed.push_back(0);
    for (const std::u16string& word : WordFiles::WordsOfItem(item.text, langkey, longTag)) {
      textingame.push_back(word);
      textingame2.push_back(word);
      upperWords_.push_back(platform::ToUpper(word));
    }
  }
  saves.ValueSave();
}

void CreateButtonWithText::ReplaceWord(size_t i, const std::u16string& word) {
  if (i >= textingame.size()) return;
  textingame[i] = word;
  if (i < upperWords_.size()) upperWords_[i] = platform::ToUpper(word);
}

std::vector<std::u16string> CreateButtonWithText::SliceWords(const std::u16string& words, int getindex) {
  return WordFiles::SliceWords(words, getindex);
}

bool CreateButtonWithText::IsNumberChetnoe(const std::u16string& str) { return WordFiles::IsNumberChetnoe(str); }

void CreateButtonWithText::CreatorText() {
  LoadTextFromResources(platform::ToUtf16(Translation::Text(Translation::langKey)));
  for (size_t w = 0; w < textingame.size(); ++w) {
    // Pieces of the upper-cased word: a character cut in two halves between
    // two tiles is upper-cased whole, so the tiles join back to the very
    // form the word check compares with.
    ListString = SliceWords(upperWords_[w], -1);
    for (size_t k = 0; k < ListString.size(); ++k) {
      // The letter deal leaves room for the pictures of the words dealt so far.
      if (static_cast<int>(trText->childCount()) + static_cast<int>(w) > 19) {
        ListString.clear();
        return;
      }
      CreatButtonWithText(ListString[k], static_cast<int>(w), static_cast<int>(k), textingame2[w]);
    }
  }
  ListString.clear();
}

void CreateButtonWithText::CreatButtonWithText(const std::u16string& str, int ind, int hintind,
                                               const std::u16string& /*wordsolves*/) {
  Object* tile = object()->engine().Clone(*prText, trText);
  // Code units as they are: the piece may end in half of a surrogate pair.
  if (auto* letters = tile->FindComponent<platform::Label>()) letters->setUnits(platform::ToUpper(str));
  auto* proto = tile->Own<ProtoComponents>();
  if (proto) {
    proto->index = ind;
    proto->hintindex = hintind;
    proto->type = "text";
  }
  if (auto* button = tile->FindComponent<platform::Button>())
    button->clicks.Add([this, tile, proto] { LetterTap(tile, proto); });
  ++howmanytiles;
  ListGame.push_back(tile);
}

void CreateButtonWithText::LetterTap(Object* tile, ProtoComponents* proto) {
  // The word field belongs to the board's controller.
  if (!proto || !mainLogic || !mainLogic->Wired()) return;
  // A tile tapped while its leaving clip plays joins the selection that the
  // solve has just emptied; once the clip destroys it, it has no letters to
  // give, so it leaves the selection.
  platform::DropGone(atom);
  mainLogic->fildWords->setUnits({});
  SoundMain::ClickSound();
  if (proto->click) {
    proto->click = false;
    if (proto->textBut) proto->textBut->color = board::kLetterGrey;
    if (proto->fullImage) proto->fullImage->color = board::kWhite;
    std::erase(atom, platform::ObjectHandle(tile));
  } else {
    proto->click = true;
    if (proto->textBut) proto->textBut->color = board::kWhite;
    if (proto->fullImage) proto->fullImage->color = Translation::fullImCol[static_cast<size_t>(Translation::colind)];
    atom.push_back(tile);
  }
  std::u16string word;
  for (const platform::ObjectHandle& selected : atom)
    if (Object* tileObject = selected.Get())
      if (auto* letters = tileObject->FindComponent<platform::Label>()) word += letters->units();
  mainLogic->fildWords->setUnits(platform::Trim(word));
}

void CreateButtonWithText::CreatorTextMainLogic2(CreateButtonWithImage* create) {
  saves.LoadSave();
  const size_t lang = Translation::Language().value_or(0);
  // Words passed over: solved ones, and those whose picture tile is on the board.
  std::set<int> skip(saves.indexSolvedWords[lang].begin(),
                     saves.indexSolvedWords[lang].end());
  for (Object* child : trText->children()) {
    auto* proto = child->FindComponent<ProtoComponents>();
    if (proto && proto->type == "image" && proto->index >= 0 && proto->index <= 19) skip.insert(proto->index);
  }
  for (size_t w = 0; w < textingame.size(); ++w) {
    const int word = static_cast<int>(w);
    if (skip.count(word) || MarkedSolved(textingame[w])) continue;
    int onBoard = 0;
    for (Object* child : trText->children()) {
      if (!child->shownInTree()) continue;
      auto* proto = child->FindComponent<ProtoComponents>();
      if (proto && proto->type == "text" && proto->index == word) ++onBoard;
    }
    Translation::hintindex = onBoard;
    ListString = SliceWords(upperWords_[w], 2 * onBoard);
    for (const std::u16string& piece : ListString) {
      if (howmanytiles >= 20) {
        ListString.clear();
        return;
      }
      CreatButtonWithText(piece, word, Translation::hintindex, textingame2[w]);
      ++Translation::hintindex;
    }
    if (create) create->CreatorImageMainLogic(word);
  }
  ListString.clear();
}
