// The hint panel: its captions and prices in the player's language, its
// opener on the board, and its closing.

#include <gtest/gtest.h>

#include "hint_board.h"
#include "hints/TrueScreenObject.h"
#include "platform/headless/headless.h"

using hintboard::HintBoard;

namespace {

// One language and level with the text the panel must show for them. The three lists are read by
// row number from 0 to 2, top to bottom, so each needs three entries; a shorter list would be read
// past its end.
struct CaptionCase {
  const char* name;
  int language;
  // Counted from zero: the case named EnglishLevel58 passes 57.
  int level;
  std::string title;
  std::vector<std::string> verbs;
  std::vector<std::string> objects;
  std::vector<std::string> prices;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, and shows the
// case's name instead of a dump of its bytes. The constraint limits it to types that have a `name`
// member.
template <class Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class HintPanelCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(HintPanelCaptions, TheHintButtonOpensThePanelWithEveryCaptionAndPrice) {
  const CaptionCase& c = GetParam();
  // Set before the level is loaded and the board opened, so that both run in the case's language.
  Translation::languageindex = c.language;
  fixture::LoadLevel({"apple", "kiwi"}, -1, c.level);
  HintBoard b;
  b.OpenBoard();
  ASSERT_FALSE(b.HintPanel()->shownInTree());
  // Seven empty lists: the panel has been hidden since the board opened, so its window has not
  // started and filled them yet.
  EXPECT_EQ(b.Window()->m_hbBigText, std::vector<std::vector<std::string>>(7));

  b.OpenHints();
  b.h.Advance(0.5);

  EXPECT_TRUE(b.HintPanel()->shownInTree());
  EXPECT_EQ(b.HintPanel()->FindPath("Card/Title")->Own<platform::Label>()->text, c.title);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(b.RowLabel(row, "Verb")->text, c.verbs[static_cast<size_t>(row)]);
    EXPECT_EQ(b.RowLabel(row, "Object")->text, c.objects[static_cast<size_t>(row)]);
    EXPECT_EQ(b.RowLabel(row, "Price")->text, c.prices[static_cast<size_t>(row)]);
  }
}

// ByName turns each `name` into the test's suffix, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Languages, HintPanelCaptions,
    ::testing::Values(CaptionCase{"English",
                                  0,
                                  1,
                                  "HELP",
                                  {"REVEAL", "REVEAL", "SHUFFLE"},
                                  {"one square", "one word", "all squares"},
                                  {"60", "150", "free"}},
                      CaptionCase{"Russian",
                                  2,
                                  1,
                                  "ПОДСКАЗКА",
                                  {"ПОКАЗАТЬ", "ПОКАЗАТЬ", "ПЕРЕТАСОВАТЬ"},
                                  {"одну клетку", "одно слово", "все клетки"},
                                  {"60", "150", "даром"}},
                      // Past the end of the price tables: their last entries.
                      CaptionCase{"EnglishLevel58",
                                  0,
                                  57,
                                  "HELP",
                                  {"REVEAL", "REVEAL", "SHUFFLE"},
                                  {"one square", "one word", "all squares"},
                                  {"60", "150", "free"}}),
    hintboard::ByName());

TEST(HintPanel, FrenchCaptionsUseThePrecomposedE) {
  Translation::languageindex = 1;
  fixture::LoadLevel({"apple", "kiwi"});
  HintBoard b;
  b.OpenBoard();
  b.OpenHints();
  // The bytes C3 89 are U+00C9 in UTF-8, a single É. The strings are compared byte by byte, so a
  // plain E followed by a combining accent would fail. The hex escape ends by itself because V,
  // like the L below, is not a hex digit.
  EXPECT_EQ(b.RowLabel(0, "Verb")->text, "D\xC3\x89VOILER");
  EXPECT_EQ(b.RowLabel(2, "Verb")->text, "M\xC3\x89LANGER");
  EXPECT_EQ(b.RowLabel(2, "Object")->text, "toutes les tuiles");
}

TEST(HintPanel, OpensClosesAndOpensAgainAndStaysOpenWhileHintsAreUsed) {
  fixture::LoadLevel({"apple", "kiwi"});
  HintBoard b;
  b.OpenBoard();
  b.OpenHints();
  EXPECT_EQ(b.PanelAnimation()->playingClip(), "HintPanel_start");
  b.h.Advance(0.5);

  // Use taps the board's hint button only when the panel is hidden, so with the panel still open
  // both calls go straight to their rows.
  b.Use(hintboard::kShuffle);
  b.Use(hintboard::kOneTile);
  b.h.Advance(0.5);
  EXPECT_TRUE(b.HintPanel()->shownInTree());

  b.CloseHints();
  EXPECT_FALSE(b.HintPanel()->shownInTree());
  // Closed, it no longer shields the board.
  EXPECT_TRUE(b.h.Tap(b.LetterTilesOf(1)[0]));

  // Counted after the closing clip was requested, so the one extra request below can only come
  // from the second opening.
  const size_t requests = b.PanelAnimation()->playRequests().size();
  b.OpenHints();
  EXPECT_EQ(b.PanelAnimation()->playRequests().size(), requests + 1);
  EXPECT_EQ(b.PanelAnimation()->playRequests().back(), "HintPanel_start");
  EXPECT_EQ(b.RowLabel(0, "Price")->text, "60");
}

TEST(HintPanel, CloseWithAnimOnlyPlaysTheClosingClipTheClipsEndHidesIt) {
  fixture::LoadLevel({"apple", "kiwi"});
  HintBoard b;
  b.OpenBoard();
  b.OpenHints();
  b.h.Advance(0.5);

  b.Window()->CloseWithAnim();
  EXPECT_TRUE(b.HintPanel()->shownInTree());
  EXPECT_EQ(b.PanelAnimation()->playingClip(), "HintPanel_close");
  // A single frame is too short to finish the clip, so the panel must still be visible here; the
  // longer wait below carries the clip past its end.
  b.h.Frame();
  EXPECT_TRUE(b.HintPanel()->shownInTree());
  b.h.Advance(0.3);
  EXPECT_FALSE(b.HintPanel()->shownInTree());
}

// A panel on its own, with clips that call nothing at their end.
// The row labels every hint panel carries, here on plain children of `parent`.
void AddRowLabels(platform::Object* parent, HintPanelWindow* window) {
  // The labels are assigned by index, so the window's lists must already have three slots. Both
  // callers do this before running a frame, so the labels are in place when the window starts.
  for (size_t row = 0; row < 3; ++row) {
    const std::string r = std::to_string(row);
    window->BigText[row] = parent->AddChild("Verb" + r)->AddComponent<platform::Label>();
    window->SmallText[row] = parent->AddChild("Object" + r)->AddComponent<platform::Label>();
    window->CoinsText[row] = parent->AddChild("Price" + r)->AddComponent<platform::Label>();
  }
}

// The pointers lead into the object tree of `h` and are not freed here. The opener and the window
// are both wired to the same panel object, as the tests drive it from either side.
struct BarePanel {
  platform::Headless h;
  platform::Object* panel = nullptr;
  platform::Animation* anim = nullptr;
  HintPanelWindow* window = nullptr;
  TrueScreenObject* opener = nullptr;

  BarePanel() {
    platform::Object* root = h.engine().CreateRoot("Screen");
    panel = root->AddChild("HintPanel");
    anim = panel->AddComponent<platform::Animation>();
    anim->AddClip({"HintPanel_start", 0.2f, {}, {}});
    anim->AddClip({"HintPanel_close", 0.2f, {}, {}});
    window = panel->AddComponent<HintPanelWindow>();
    window->HintPanel = panel;
    window->PanelText = panel->AddChild("Title")->AddComponent<platform::Label>();
    AddRowLabels(panel, window);
    // Hidden before the constructor's frame, so that the frame does not start the window. A test
    // therefore begins with a closed panel whose caption lists are still empty.
    panel->setShown(false);
    opener = root->AddChild("HintButton")->AddComponent<TrueScreenObject>();
    opener->game = panel;
    h.Frame();
  }
};

TEST(HintPanel, CloseWithAnimAloneLeavesThePanelShownOnlyCloseHidesIt) {
  BarePanel p;
  p.opener->SetActiveObject(true);
  p.h.Advance(0.5);
  p.window->CloseWithAnim();
  // Five times the clip's 0.2 seconds, so the clip is over and the panel is still shown. Close
  // then hides it at once, with no frame in between.
  p.h.Advance(1.0);
  EXPECT_TRUE(p.panel->shownInTree());
  EXPECT_EQ(p.anim->playRequests().back(), "HintPanel_close");
  p.window->Close();
  EXPECT_FALSE(p.panel->shownInTree());
}

TEST(HintPanel, WhenTheWindowStartsItShowsThePanelAndPlaysItsOpeningClip) {
  // The window on an object of its own that is shown from the start.
  platform::Headless h;
  platform::Object* root = h.engine().CreateRoot("Screen");
  platform::Object* panel = root->AddChild("HintPanel");
  auto* anim = panel->AddComponent<platform::Animation>();
  anim->AddClip({"HintPanel_start", 0.2f, {}, {}});
  panel->setShown(false);
  // The window sits on the visible root instead of the hidden panel, so the first frame starts it
  // and the window itself has to show the panel.
  auto* window = root->AddComponent<HintPanelWindow>();
  window->HintPanel = panel;
  window->PanelText = root->AddChild("Title")->AddComponent<platform::Label>();
  AddRowLabels(root, window);

  h.Frame();

  EXPECT_TRUE(panel->shownInTree());
  // Comparing the whole list also proves that the clip was requested exactly once.
  EXPECT_EQ(anim->playRequests(), std::vector<std::string>{"HintPanel_start"});
  // HELP is the title for language index 0, which must be in force here.
  EXPECT_EQ(window->PanelText->text, "HELP");
}

TEST(TrueScreenObject, SetActiveObjectFalseHidesAndStillAsksForTheOpeningClip) {
  BarePanel p;
  p.opener->SetActiveObject(true);
  p.h.Advance(0.5);
  // Opening has already added requests, so the test checks the growth from here, not a total.
  const size_t before = p.anim->playRequests().size();

  p.opener->SetActiveObject(false);

  EXPECT_FALSE(p.panel->shown());
  ASSERT_EQ(p.anim->playRequests().size(), before + 1);
  EXPECT_EQ(p.anim->playRequests().back(), "HintPanel_start");
}

TEST(TrueScreenObject, ActiveObjectShowsAndHidesWithoutAClip) {
  BarePanel p;
  const size_t before = p.anim->playRequests().size();
  // No frame runs between showing and hiding, so the window gets no chance to start, which the
  // last check relies on.
  p.opener->ActiveObject(true);
  EXPECT_TRUE(p.panel->shown());
  p.opener->ActiveObject(false);
  EXPECT_FALSE(p.panel->shown());
  EXPECT_EQ(p.anim->playRequests().size(), before);
  // Not shown through its opener's clip, the window has not started either.
  EXPECT_EQ(p.window->m_hbSmallText, std::vector<std::vector<std::string>>(7));
}

}  // namespace

TEST(HintPanelScreen, TheOpenPanelShieldsItsOwnButton) {
  fixture::LoadLevel({"apple", "kiwi"});
  fixture::Board b;
  b.Open();
  platform::Object* button = b.h.Find("Board/HintButton");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(b.h.Tap(button));
  b.h.Advance(0.5);
  // Tap reports false because the open panel now covers the button that the same call reached a
  // moment ago.
  EXPECT_FALSE(b.h.Tap(button));
}
