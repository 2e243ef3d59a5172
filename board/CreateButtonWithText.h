#pragma once
// The board's letter tiles: reading the level's word files into the word
// list, dealing and refilling letter tiles, and the letter tap that builds the
// word under construction.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "progress/SaveValue.h"

#include "screens/ScreenRefs.h"

class MainLogic;
class CreateButtonWithImage;
class ProtoComponents;

class CreateButtonWithText : public platform::Component {
 public:
  CreateButtonWithText();
  void Start() override;
  // True when the screen set the board panel and the tile template; the
  // first call logs what is missing.
  bool Wired();

  // The start deal of letter tiles; reads the word files first.
  void CreatorText();
  // The refill: the remaining tiles of unsolved words, each word's picture
  // tile after its letters, while the board holds fewer than twenty tiles.
  void CreatorTextMainLogic2(CreateButtonWithImage* create);

  platform::Object* trText = nullptr;         // the board panel
  const platform::Template* prText = nullptr;     // the letter-tile template
  std::vector<platform::ObjectHandle> ListGame;  // letter tiles in dealing order
  std::vector<platform::ObjectHandle> atom;      // the selection, in tapping order
  std::vector<std::u16string> textingame;         // the word list
  // The word list in upper case, entry by entry, made once as the words are
  // read: what the tiles show and what the per-frame word check compares with.
  const std::vector<std::u16string>& UpperWords() const { return upperWords_; }
  // Puts `word` in place of entry i of the word list, in both forms.
  void ReplaceWord(size_t i, const std::u16string& word);
  // Tiles on the board, letter and picture tiles, for the whole process.
  static inline int howmanytiles = 0;

 private:
  void LoadTextFromResources(const std::u16string& langkey);
  static std::vector<std::u16string> SliceWords(const std::u16string& words, int getindex);
  static bool IsNumberChetnoe(const std::u16string& str);
  void CreatButtonWithText(const std::u16string& str, int ind, int hintind, const std::u16string& wordsolves);
  void LetterTap(platform::Object* tile, ProtoComponents* proto);

  SaveValue saves;
  MainLogic* mainLogic = nullptr;
  CreateButtonWithImage* buttonWithImage = nullptr;
  std::vector<std::u16string> ListString;
  std::vector<std::u16string> textingame2;
  std::vector<std::u16string> upperWords_;
  screens::ScreenRefs refs_;
};
