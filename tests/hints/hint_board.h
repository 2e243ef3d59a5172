#pragma once
// A board with its hint panel, played as a player plays it: the hint button
// opens the panel, a row's button buys that hint, the close button and the
// closing clip put the panel away again.

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardColors.h"
#include "hints/HintLogic.h"
#include "hints/HintPanelWindow.h"
#include "platform/animation.h"
#include "platform/files.h"
#include "support/board_fixture.h"

namespace hintboard {

inline size_t Lang() { return static_cast<size_t>(Translation::languageindex); }
inline platform::Color Highlight() { return Translation::borderImCol[static_cast<size_t>(Translation::colind)]; }

// Names parameterized cases by their `name` field.
struct ByName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
    return param.param.name;
  }
};

// The panel's rows, top to bottom.
enum Row { kOneTile = 0, kOneWord = 1, kShuffle = 2 };

// What the save file is on disk: its bytes, and which file it is (an atomic
// write puts a new file in place, so a write shows even when the bytes match).
struct FileState {
  std::string bytes;
  ino_t inode = 0;
  long mtimeNs = 0;
  friend bool operator==(const FileState&, const FileState&) = default;
};

struct HintBoard : fixture::Board {
  HintLogic* hints = nullptr;

  // Every board is opened from the level choice, which empties the board's
  // tile count; nothing is picked yet.
  HintBoard() {
    CreateButtonWithText::howmanytiles = 0;
    Translation::imageindex = -1;
  }

  void OpenBoard() {
    Open();
    hints = root->Own<HintLogic>();
  }
  // Leaves the board and comes back to it, as after a trip to the level list.
  void Reopen() {
    CreateButtonWithText::howmanytiles = 0;
    OpenBoard();
  }

  platform::Object* HintPanel() const { return h.FindAny("Board/HintPanel"); }
  platform::Object* HintButton() const { return h.FindAny("Board/HintButton"); }
  HintPanelWindow* Window() const { return HintPanel()->Own<HintPanelWindow>(); }
  platform::Animation* PanelAnimation() const { return HintPanel()->Own<platform::Animation>(); }
  platform::Label* RowLabel(int row, const std::string& name) const {
    return HintPanel()->FindPath("Card/Row" + std::to_string(row) + "/" + name)->Own<platform::Label>();
  }

  // Opens the panel with the board's hint button unless it is open.
  void OpenHints() {
    if (HintPanel()->shownInTree()) return;
    ASSERT_TRUE(h.Tap(HintButton())) << "the hint button could not be tapped";
    ASSERT_TRUE(HintPanel()->shownInTree());
  }
  // Buys (or for the shuffle, uses) the hint of one row of the panel.
  void Use(Row row) {
    OpenHints();
    ASSERT_TRUE(h.Tap(HintPanel()->FindPath("Card/Row" + std::to_string(row)))) << "row " << row;
  }
  // The close button, then the closing clip to its end.
  void CloseHints() {
    if (!HintPanel()->shownInTree()) return;
    ASSERT_TRUE(h.Tap(HintPanel()->FindPath("Card/CloseButton")));
    h.Advance(0.3);
    ASSERT_FALSE(HintPanel()->shownInTree());
  }
  // Taps a word's picture, then closes the enlarged picture again.
  void TapPicture(int word) {
    CloseHints();
    ASSERT_NE(PictureTileOf(word), nullptr) << "no picture of word " << word;
    ASSERT_TRUE(h.Tap(PictureTileOf(word)));
    h.Advance(0.5);
    ASSERT_TRUE(h.Tap(pictures->bigimage->object()));
    h.Advance(0.5);
  }

  // The hint display of the board, tile by tile in child order: "w.k" for a
  // letter tile ("Pw" for a picture tile), "*" when highlighted, and its
  // order label after a colon when it has one.
  std::string Display() const {
    std::string s;
    for (auto* t : ShownTiles()) {
      auto* p = Tile(t);
      if (!s.empty()) s += ' ';
      s += p->type == "image" ? "P" + std::to_string(p->index)
                              : std::to_string(p->index) + "." + std::to_string(p->hintindex);
      if (p->border->color == Highlight()) s += "*";
      else if (!(p->border->color == board::kOutlineGrey)) s += "?";
      if (!p->poriadokText->text.empty()) s += ":" + p->poriadokText->text;
    }
    return s;
  }
  // The order labels of a word's letter tiles, in word order.
  std::vector<std::string> LabelsOf(int word) const {
    std::vector<std::string> out;
    for (auto* t : LetterTilesOf(word)) out.push_back(Tile(t)->poriadokText->text);
    return out;
  }
  // How many tiles carry the highlight outline.
  int Highlighted() const {
    int n = 0;
    for (auto* t : ShownTiles()) n += Tile(t)->border->color == Highlight();
    return n;
  }

  std::string SavePath() const { return h.keptFolder() + "/save.plomex"; }
  FileState SaveFile() const {
    FileState f;
    f.bytes = platform::Files::ReadAllText(SavePath()).value_or("");
    struct stat st {};
    if (stat(SavePath().c_str(), &st) == 0) {
      f.inode = st.st_ino;
      f.mtimeNs = st.st_mtim.tv_sec * 1000000000L + st.st_mtim.tv_nsec;
    }
    return f;
  }
  int Coins() { return Saved().coins; }
  std::string CoinLabel() const { return main->coinsText->text; }
};

}  // namespace hintboard
