// The whole-word hint and the free shuffle, used through the hint panel.

#include <gtest/gtest.h>

#include "hint_board.h"
#include "platform/random.h"

using hintboard::HintBoard;
using hintboard::kOneTile;
using hintboard::kOneWord;
using hintboard::kShuffle;
using hintboard::Lang;

namespace {

TEST(WholeWordHint, ThePickedWordWinsOverTheDrawWhichStillHappens) {
  fixture::LoadLevel({"apple", "kiwi", "fig"});
  HintBoard b;
  b.OpenBoard();
  b.TapPicture(2);
  b.OpenHints();
  platform::Random::QueueValues({0});  // would be apple
  const long draws = platform::Random::draws();

  b.Use(kOneWord);

  EXPECT_EQ(platform::Random::draws() - draws, 1);
  EXPECT_EQ(b.LabelsOf(2), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(b.Tile(b.PictureTileOf(2))->poriadokText->text, "0");
  EXPECT_EQ(b.Tile(b.PictureTileOf(2))->border->color, hintboard::Highlight());
  EXPECT_EQ(b.Highlighted(), 3);  // FI, G and the picture; apple and kiwi grey
  for (int other : {0, 1})
    for (auto* t : b.LetterTilesOf(other)) EXPECT_EQ(b.Tile(t)->poriadokText->text, "");
  EXPECT_EQ(Translation::imageindex, -1);
  SaveValue s = b.Saved();
  EXPECT_EQ(s.bighint[Lang()], std::vector<int>{2});
  EXPECT_EQ(s.smallhint[Lang()], std::vector<int>{2});
  EXPECT_EQ(s.dopsmall[Lang()][2], -1);
  EXPECT_EQ(s.coins, 50);
  EXPECT_EQ(b.CoinLabel(), "50");
}

TEST(WholeWordHint, APartlyRevealedWordIsShownWholeAndStandsInSmallhintTwice) {
  fixture::LoadLevel({"kiwi", "avocado", "fig"});
  HintBoard b;
  b.Save([](SaveValue& s) { s.coins = 270; });
  b.OpenBoard();
  b.TapPicture(1);
  b.Use(kOneTile);
  b.Use(kOneTile);
  ASSERT_EQ(b.LabelsOf(1), (std::vector<std::string>{"1", "2", "", ""}));

  b.Use(kOneWord);

  EXPECT_EQ(b.LabelsOf(1), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(b.Tile(b.PictureTileOf(1))->poriadokText->text, "0");
  EXPECT_EQ(b.Highlighted(), 5);
  SaveValue s = b.Saved();
  EXPECT_EQ(s.dopsmall[Lang()][1], -1);
  EXPECT_EQ(s.bighint[Lang()], std::vector<int>{1});
  EXPECT_EQ(s.smallhint[Lang()], (std::vector<int>{1, 1}));
  EXPECT_EQ(s.coins, 0);
  EXPECT_EQ(Translation::imageindex, -1);

  // Revealed whole, the word is no candidate any more; the next-tile hint
  // finds nothing picked and nothing under way and starts on kiwi or fig.
  b.Use(kOneTile);
  EXPECT_EQ(b.Saved().dopsmall[Lang()][1], -1);
}

TEST(WholeWordHint, PartlyHintedWordsStayCandidatesRevealedOnesDoNot) {
  fixture::LoadLevel({"apple", "kiwi", "fig"});
  HintBoard b;
  b.Save([](SaveValue& s) {
    s.dopsmall[Lang()] = std::vector<int>(20, 0);
    s.dopsmall[Lang()][0] = -1;
    s.bighint[Lang()] = {0};
    s.dopsmall[Lang()][1] = 1;
    s.smallhint[Lang()] = {1};
  });
  b.OpenBoard();
  b.OpenHints();
  // Candidates kiwi and fig; the first is drawn.
  platform::Random::QueueValues({0});
  b.Use(kOneWord);
  EXPECT_EQ(b.LabelsOf(1), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(b.Saved().bighint[Lang()], (std::vector<int>{0, 1}));
}

// Per tile object (not by place): outline and order label.
std::vector<std::string> Marks(const HintBoard& b) {
  std::vector<std::string> out;
  for (auto* list : {&b.letters->ListGame, &b.pictures->ListGame})
    for (auto* t : fixture::Objects(*list)) {
      auto* p = HintBoard::Tile(t);
      out.push_back((p->border->color == hintboard::Highlight() ? "*" : "-") + p->poriadokText->text);
    }
  return out;
}

size_t ShuffleClips(platform::Object* tile) {
  auto& requests = tile->FindComponent<platform::Animation>()->playRequests();
  return static_cast<size_t>(std::count(requests.begin(), requests.end(), "tile_shuffle"));
}

TEST(ShuffleHint, FourteenLetterAndSixPictureTilesMoveWithinTheLetterCountAndKeepEverythingElse) {
  fixture::LoadLevel({"apple", "kiwi", "fig", "lime", "melon", "pear"});
  HintBoard b;
  b.OpenBoard();
  ASSERT_EQ(b.letters->ListGame.size(), 14u);
  ASSERT_EQ(b.pictures->ListGame.size(), 6u);
  b.TapPicture(1);
  b.Use(kOneTile);  // something on the board to keep: kiwi's first tile
  const std::vector<std::string> marks = Marks(b);
  const hintboard::FileState file = b.SaveFile();
  ASSERT_FALSE(b.main->anim);

  // Every draw asks for more than the range holds: each tile goes to the
  // range's top, 12, never to 13, and the last tile moved stays there.
  std::deque<int> high(20, 1000);
  platform::Random::QueueValues(high);
  const long draws = platform::Random::draws();
  b.Use(kShuffle);

  EXPECT_EQ(platform::Random::draws() - draws, 20);
  EXPECT_EQ(b.pictures->ListGame.back().Get()->index(), 12);
  for (auto* list : {&b.letters->ListGame, &b.pictures->ListGame})
    for (auto* t : fixture::Objects(*list)) EXPECT_EQ(ShuffleClips(t), 1u);
  EXPECT_EQ(Marks(b), marks);
  EXPECT_EQ(b.SaveFile(), file);
  EXPECT_EQ(b.CoinLabel(), "140");
  // The board's own flag for its shuffle clip is left as it was.
  EXPECT_FALSE(b.main->anim);
}

TEST(ShuffleHint, WithASingleLetterTileEveryTileGoesFirstSoTheLastMovedEndsFirst) {
  fixture::LoadLevel({"ox"}, 3);
  HintBoard b;
  b.OpenBoard();
  ASSERT_EQ(b.letters->ListGame.size(), 1u);
  ASSERT_EQ(b.pictures->ListGame.size(), 3u);

  b.Use(kShuffle);

  EXPECT_EQ(b.Layout(), "P2 P1 P0 0.0");
  for (auto* t : b.ShownTiles()) EXPECT_EQ(ShuffleClips(t), 1u);
}

TEST(ShuffleHint, AHiddenTileIsPassedOverWithoutAClipOrADraw) {
  fixture::LoadLevel({"apple", "kiwi"});
  HintBoard b;
  b.OpenBoard();
  platform::Object* hidden = b.LetterTilesOf(1)[0];
  hidden->setShown(false);
  const long draws = platform::Random::draws();

  b.Use(kShuffle);

  EXPECT_EQ(platform::Random::draws() - draws, 6);
  auto* anim = hidden->Own<platform::Animation>();
  EXPECT_TRUE(std::find(anim->playRequests().begin(), anim->playRequests().end(), "tile_shuffle") ==
              anim->playRequests().end());
  for (auto* t : b.ShownTiles()) EXPECT_EQ(ShuffleClips(t), 1u);
}

}  // namespace

namespace {

TEST(HintDisplay, EachRevealingHintClearsTheMarksOfTheOneBefore) {
  fixture::LoadLevel({"ox", "kiwi", "fig"});
  HintBoard b;
  b.Save([](SaveValue& s) { s.coins = 1000; });
  b.OpenBoard();
  b.TapPicture(0);
  b.Use(kOneTile);  // ox has one tile: revealed, nothing picked any more
  ASSERT_EQ(b.Tile(b.LetterTilesOf(0)[0])->poriadokText->text, "1");
  ASSERT_EQ(Translation::imageindex, -1);

  platform::Random::QueueValues({0});  // candidates kiwi, fig: kiwi
  b.Use(kOneWord);
  EXPECT_EQ(b.LabelsOf(0), std::vector<std::string>{""});
  EXPECT_EQ(b.Tile(b.PictureTileOf(0))->border->color, board::kOutlineGrey);
  EXPECT_EQ(b.LabelsOf(1), (std::vector<std::string>{"1", "2"}));

  platform::Random::QueueValues({0});  // candidates fig only
  b.Use(kOneTile);
  EXPECT_EQ(b.LabelsOf(1), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(b.Tile(b.PictureTileOf(1))->poriadokText->text, "");
  EXPECT_EQ(b.LabelsOf(2), (std::vector<std::string>{"1", ""}));
  EXPECT_EQ(b.Highlighted(), 2);  // FI and fig's picture
}

}  // namespace
