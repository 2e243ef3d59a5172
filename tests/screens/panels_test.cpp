// The board's three panels: opening, captions, praise, the store link and
// closing through the closing clip's end event.

#include <gtest/gtest.h>

#include <set>

#include "platform/animation.h"
#include "platform/headless/headless.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "scene.h"
#include "screens/LevelComletedPanelWindow.h"
#include "screens/Panels.h"
#include "screens/RatePanelWindow.h"
#include "screens/ReglasPanelWindow.h"
#include "texts/Translation.h"

using platform::Animation;
using platform::Object;
using Headless = scene::Session;
using platform::Label;

namespace {

// Builds the panels in a headless session and steps time through their clips, each half a second
// long. panels::Open shows a panel and requests its start clip; a close button calls
// CloseWithAnim, which only starts the closing clip, and the event at that clip's end calls Close,
// which hides the panel or, for the completed level, loads screen 2. Captions are set when a
// window starts, so the language must be chosen before the first frame in which its panel is
// shown. Translation::languageindex outlives a session, so tests that change it put it back to 0.
constexpr float kClip = 0.5f;

Object* AddButton(Object* parent, const std::string& name, platform::Vec3 pos, std::function<void()> clicks) {
  Object* b = parent->AddChild(name);
  b->setLocalPosition(pos);
  b->setSize({1.5f, 0.8f});
  b->AddComponent<platform::Image>();
  // The handler is moved into the button's click list; the returned object is what a test passes
  // to Tap.
  b->AddComponent<platform::Button>()->clicks.Add(std::move(clicks));
  return b;
}

// A hidden panel with a background that takes taps and, on a child, the
// animation holding its clips.
Object* AddPanel(Object* parent, const std::string& name, platform::Vec3 pos, platform::Vec2 size,
                     Animation** anim) {
  Object* p = parent->AddChild(name);
  p->setLocalPosition(pos);
  p->setSize(size);
  p->AddComponent<platform::Image>();
  *anim = p->AddChild("frame")->AddComponent<Animation>();
  // Hidden before a window component is added, so the window does not start with the screen but
  // only once its panel is opened.
  p->setShown(false);
  return p;
}

// The board screen's three panels as its screen data wires them.
struct Board {
  // The pointers are null until Build runs and refer to objects in the engine's scene. They serve
  // only while the board is loaded, so the test that moves on to screen 2 does not use them after
  // the change.
  Object* reglas = nullptr;
  Object* completed = nullptr;
  Object* rate = nullptr;
  Animation* reglasAnim = nullptr;
  Animation* completedAnim = nullptr;
  Animation* rateAnim = nullptr;
  ReglasPanelWindow* rules = nullptr;
  LevelComletedPanelWindow* done = nullptr;
  RatePanelWindow* rating = nullptr;
  Object *okButton = nullptr, *nextButton = nullptr, *rateButton = nullptr, *laterButton = nullptr;

  void Build(platform::Engine& e) {
    Object* root = e.CreateRoot("board");

    reglas = AddPanel(root, "ReglasPanel", {0, 0, 0}, {5, 8}, &reglasAnim);
    rules = reglas->AddComponent<ReglasPanelWindow>();
    rules->ReglasPanel = reglas;
    rules->PanelText = scene::AddLabel(reglas, "title");
    rules->ReglationText = scene::AddLabel(reglas, "rules");
    // The handler captures the window pointer by value instead of this, so a click does not depend
    // on the Board struct. The clip events below do the same.
    okButton = AddButton(reglas, "ok", {0, -3, 0}, [w = rules] { w->CloseWithAnim(); });
    rules->okTet = scene::AddLabel(okButton, "caption");
    reglasAnim->AddClip(scene::MakeClip("ReglasPanel_start", kClip));
    // The third argument runs when the clip ends. Without it the closing clip would play out and
    // leave the panel shown, since CloseWithAnim does not hide anything itself.
    reglasAnim->AddClip(scene::MakeClip("ReglasPanel_close", kClip, [w = rules] { w->Close(); }));

    completed = AddPanel(root, "LevelComletedPanel", {0, 0, 0}, {5, 8}, &completedAnim);
    done = completed->AddComponent<LevelComletedPanelWindow>();
    done->LevelComletedPanel = completed;
    done->bravoText = scene::AddLabel(completed, "bravo");
    nextButton = AddButton(completed, "next", {0, -3, 0}, [w = done] { w->CloseWithAnim(); });
    done->nextText = scene::AddLabel(nextButton, "caption");
    completedAnim->AddClip(scene::MakeClip("LevelComletedPanel_start", kClip));
    // This panel closes with the rules panel's clip name.
    completedAnim->AddClip(scene::MakeClip("ReglasPanel_close", kClip, [w = done] { w->Close(); }));

    // At height 2 and 3 units tall, this panel reaches no lower than -1, so it leaves the next
    // button at -3 free when both panels are open.
    rate = AddPanel(root, "RatePanel", {0, 2, 0}, {4, 3}, &rateAnim);
    rating = rate->AddComponent<RatePanelWindow>();
    rating->RatePanel = rate;
    rating->panelText = scene::AddLabel(rate, "title");
    rating->fullText = scene::AddLabel(rate, "invitation");
    rateButton = AddButton(rate, "rate", {-1, -0.8f, 0}, [w = rating] { w->OpenUrl(); });
    rating->rateText = scene::AddLabel(rateButton, "caption");
    // The two buttons stand 2 units apart and are 1.5 wide, so they do not overlap and a tap on
    // one cannot land on the other.
    laterButton = AddButton(rate, "later", {1, -0.8f, 0}, [w = rating] { w->CloseWithAnim(); });
    rating->laterText = scene::AddLabel(laterButton, "caption");
    rateAnim->AddClip(scene::MakeClip("RatePanel_start", kClip));
    rateAnim->AddClip(scene::MakeClip("RatePanel_close", kClip, [w = rating] { w->Close(); }));
  }
};

// Screen 3 is the board above, screen 2 a stand-in for the level choice.
struct BoardPanels : ::testing::Test {
  void SetUp() override {
    Translation::languageindex = 0;
    h.engine().RegisterScreen(2, [](platform::Engine& e) { e.CreateRoot("levelchoice"); });
    h.engine().RegisterScreen(3, [this](platform::Engine& e) { board.Build(e); });
    // Opening screen 3 runs the builder registered above, which fills in board. Test bodies read
    // those pointers straight away, so this has to happen here.
    h.Open(3);
    h.Frame();
  }
  Headless h;
  Board board;
};

using Requests = std::vector<std::string>;

}  // namespace

TEST(Panels, OpenShowsThePanelAndPlaysOnItsFirstShownAnimation) {
  Headless h;
  Object* root = h.engine().CreateRoot("board");

  // No animation on the panel itself: the first shown child's, depth first.
  Object* panel = root->AddChild("HintPanel");
  // Comes first among the children but is hidden, so a search that ignored visibility would
  // wrongly choose it.
  Object* hiddenChild = panel->AddChild("a");
  auto* hiddenAnim = hiddenChild->AddComponent<Animation>();
  hiddenChild->setShown(false);
  // Two levels down, while d below is a direct child. A search level by level would find d first;
  // going depth first finds this one.
  auto* childAnim = panel->AddChild("b")->AddChild("c")->AddComponent<Animation>();
  auto* laterAnim = panel->AddChild("d")->AddComponent<Animation>();
  panel->setShown(false);
  panels::Open(panel, "HintPanel_start");
  EXPECT_TRUE(panel->shown());
  EXPECT_EQ(childAnim->playRequests(), Requests{"HintPanel_start"});
  EXPECT_TRUE(hiddenAnim->playRequests().empty());
  EXPECT_TRUE(laterAnim->playRequests().empty());

  // An animation on the panel itself comes first.
  Object* own = root->AddChild("ResetProgressPanel");
  auto* ownAnim = own->AddComponent<Animation>();
  // A second animation beneath the panel must stay idle: exactly one receives the request.
  auto* belowAnim = own->AddChild("frame")->AddComponent<Animation>();
  own->setShown(false);
  panels::Open(own, "ResetProgressPanel_start");
  EXPECT_EQ(ownAnim->playRequests(), Requests{"ResetProgressPanel_start"});
  EXPECT_TRUE(belowAnim->playRequests().empty());

  // Without any animation the panel is only shown; without a panel nothing.
  Object* bare = root->AddChild("bare");
  bare->setShown(false);
  panels::Open(bare, "bare_start");
  EXPECT_TRUE(bare->shown());
  // The check is that both calls return without touching the null panel.
  panels::Open(nullptr, "x_start");
  panels::PlayClip(nullptr, "x_close");
}

TEST(Panels, RulesCaptionsInEveryLanguage) {
  struct Case {
    int lang;
    std::string ok, title;
  };
  // The Russian button text is written with escapes because its Cyrillic letters look just like
  // the Latin OK but compare as different strings.
  const std::vector<Case> cases = {
      {0, "OK", "RULES"},  {1, "OK", "RÈGLEMENTS"}, {2, "\u041E\u041A", "ПРАВИЛА"}, {3, "OK", "REGLAS"},
      {4, "OK", "REGRAS"}, {5, "OK", "REGELN"},     {6, "OK", "REGOLAMENTO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    Translation::languageindex = c.lang;
    Headless h;
    Board b;
    // Built straight into the engine instead of through a registered screen, as no screen change
    // is needed here.
    b.Build(h.engine());
    h.Frame();
    // The window sits on the hidden panel; opening starts it before the
    // frame is drawn.
    EXPECT_FALSE(b.rules->started());
    panels::Open(b.reglas, "ReglasPanel_start");
    h.Frame();
    EXPECT_EQ(b.rules->okTet->text, c.ok);
    EXPECT_EQ(b.rules->PanelText->text, c.title);
    // Compares with the same table the window draws from, so this proves only that the right
    // language was picked; the wording itself is pinned for English in the next test.
    EXPECT_EQ(b.rules->ReglationText->text, Translation::m_helpText[c.lang]);
    EXPECT_EQ(b.reglasAnim->playRequests(), Requests{"ReglasPanel_start"});
  }
  Translation::languageindex = 0;
}

TEST(Panels, RulesTextIsTheHelpText) {
  Translation::languageindex = 0;
  Headless h;
  Board b;
  b.Build(h.engine());
  panels::Open(b.reglas, "ReglasPanel_start");
  h.Frame();
  EXPECT_EQ(b.rules->ReglationText->text,
            "Find all words using photos as hints.\n\nTap any photo to zoom in for a closer look.");
}

TEST_F(BoardPanels, ClosingClipPlaysWhileThePanelStaysAndItsEndHidesIt) {
  struct Case {
    const char* what;
    Object* panel;
    Animation* anim;
    Object* closeButton;
    std::string openClip, closeClip;
  };
  // The level-completed panel is not in this table because its closing ends in a screen change,
  // tested separately below. Both cases can share one board, as the first ends with its panel
  // hidden again.
  const std::vector<Case> cases = {
      {"rules", board.reglas, board.reglasAnim, board.okButton, "ReglasPanel_start", "ReglasPanel_close"},
      {"rating", board.rate, board.rateAnim, board.laterButton, "RatePanel_start", "RatePanel_close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panels::Open(c.panel, c.openClip);
    // 0.6 seconds outlast the 0.5 second start clip, so the tap comes when the panel has finished
    // opening.
    h.Advance(kClip + 0.1);
    ASSERT_TRUE(h.Tap(c.closeButton));
    // Requests accumulate, so the list holds the opening clip as well as the closing one.
    EXPECT_EQ(c.anim->playRequests(), (Requests{c.openClip, c.closeClip}));
    EXPECT_EQ(c.anim->playingClip(), c.closeClip);
    EXPECT_TRUE(c.panel->shown());
    h.Advance(kClip / 2);
    EXPECT_TRUE(c.panel->shown());
    // 0.25 + 0.3 = 0.55 seconds since the tap, just past the clip's 0.5. At 0.25 the panel still
    // had to be visible, so hiding it comes from the end event and not from the tap.
    h.Advance(kClip / 2 + 0.05);
    EXPECT_FALSE(c.panel->shown());
    EXPECT_EQ(h.engine().activeScreen(), 3);
  }
}

TEST_F(BoardPanels, RatingPanelClosedWithoutRatingLeavesRateFalse) {
  scene::Seed([](SaveValue& s) { s.coins = 500; });
  panels::Open(board.rate, "RatePanel_start");
  h.Advance(kClip + 0.1);
  ASSERT_TRUE(h.Tap(board.laterButton));
  h.Advance(kClip + 0.1);
  EXPECT_FALSE(board.rate->shown());
  // The later button shares a panel with the rate button but must neither open the store nor set
  // rate.
  EXPECT_TRUE(h.openedUrls().empty());
  EXPECT_FALSE(scene::Saved().rate);
}

TEST_F(BoardPanels, LevelCompletedClosesWithTheRulesClipAndItsEndLoadsTheLevelChoice) {
  scene::Seed([](SaveValue& s) { s.rate = false; });
  // Level completion opens both panels.
  panels::Open(board.completed, "LevelComletedPanel_start");
  panels::Open(board.rate, "RatePanel_start");
  h.Advance(kClip + 0.1);

  ASSERT_TRUE(h.Tap(board.nextButton));
  EXPECT_EQ(board.completedAnim->playRequests(), (Requests{"LevelComletedPanel_start", "ReglasPanel_close"}));
  EXPECT_EQ(board.completedAnim->playingClip(), "ReglasPanel_close");
  EXPECT_TRUE(board.completed->shown());
  // The clip name belongs to the rules panel, yet it must play on the completed panel's own
  // animation.
  EXPECT_TRUE(board.reglasAnim->playRequests().empty());

  h.Advance(kClip / 2);
  // Halfway through the clip the board is still the active screen; the change waits for the end
  // event, which falls within the next 0.3 seconds.
  EXPECT_EQ(h.engine().activeScreen(), 3);
  h.Advance(kClip / 2 + 0.05);
  EXPECT_EQ(h.engine().activeScreen(), 2);
  EXPECT_NE(h.Find("levelchoice"), nullptr);
  // The rating panel went with the board, unrated.
  EXPECT_EQ(h.FindAny("board"), nullptr);
  EXPECT_FALSE(scene::Saved().rate);
}

TEST_F(BoardPanels, RateButtonOpensTheStorePageAndStoresRateOnly) {
  scene::Seed([](SaveValue& s) {
    s.coins = 345;
    s.progress_ended_levels[0] = 7;
    s.indexSolvedWords[0] = {1, 4};
  });
  panels::Open(board.rate, "RatePanel_start");
  h.Advance(kClip + 0.1);
  // A credit through another record after the panel opened.
  scene::Seed([](SaveValue& s) {
    s.coins = 777;
    s.progress_ended_levels[0] = 7;
    s.indexSolvedWords[0] = {1, 4};
  });

  ASSERT_TRUE(h.Tap(board.rateButton));
  EXPECT_EQ(h.openedUrls(), std::vector<std::string>{"market://details?id=org.picwords.game"});
  SaveValue saved = scene::Saved();
  EXPECT_TRUE(saved.rate);
  EXPECT_EQ(saved.coins, 777);
  EXPECT_EQ(saved.progress_ended_levels[0], 7);
  EXPECT_EQ(saved.indexSolvedWords[0], (std::vector<int>{1, 4}));
  EXPECT_TRUE(saved.sound);
  // The panel stays open.
  h.Advance(kClip + 0.1);
  EXPECT_TRUE(board.rate->shown());
  // Still the opening request alone: rating starts no closing clip.
  EXPECT_EQ(board.rateAnim->playRequests(), Requests{"RatePanel_start"});
}

TEST(Panels, RateButtonUsesTheInstalledAppsIdentifier) {
  platform::HeadlessOptions o;
  // The identifier is handed to the session at construction and must turn up unchanged in the
  // store address, in place of the default seen in the previous test.
  o.identifier = "com.example.wordpics";
  Headless h(o);
  Board b;
  b.Build(h.engine());
  panels::Open(b.rate, "RatePanel_start");
  h.Frame();
  // Called directly rather than by a tap, after a frame has let the window start.
  b.rating->OpenUrl();
  EXPECT_EQ(h.openedUrls(), std::vector<std::string>{"market://details?id=com.example.wordpics"});
  EXPECT_TRUE(scene::Saved().rate);
}

TEST(Panels, RatingCaptions) {
  struct Case {
    int lang;
    std::string rate, close, invitation;
  };
  const std::vector<Case> cases = {
      {0, "RATE", "CLOSE", "If you like this game,\nplease rate it!"},
      {2, "ОТЗЫВ", "ЗАКРЫТЬ", "Если игра понравилась, напиши отзыв!"},
      {5, "BEWERTEN", "SCHLIESSEN", "Wenn Ihnen dieses Spiel spass macht, bewerten Sie es!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    Translation::languageindex = c.lang;
    Headless h;
    Board b;
    b.Build(h.engine());
    panels::Open(b.rate, "RatePanel_start");
    h.Frame();
    // The title and the rate button share one text, so a change to that text shows in both places.
    EXPECT_EQ(b.rating->panelText->text, c.rate);
    EXPECT_EQ(b.rating->rateText->text, c.rate);
    EXPECT_EQ(b.rating->laterText->text, c.close);
    EXPECT_EQ(b.rating->fullText->text, c.invitation);
  }
  Translation::languageindex = 0;
}

namespace {
// Indexed by language, then by the drawn number. The order inside a list matters:
// PraiseEntryByDraw expects draw 4 of language 5 to give the fifth entry, and the last test
// compares the lists whole.
const std::array<std::vector<std::string>, 7> kPraise = {{
    {"Excellent!", "Perfect!", "Well done!", "Good job!"},
    {"Excellent!", "Parfait!", "Félicitation!", "Bravo!"},
    {"Отлично!", "Замечательно!", "Успех!", "Браво!"},
    {"¡Excelente!", "¡Correcto!", "¡Perfecto!", "¡Muy bien!", "¡Qué bien!"},
    {"Excelente!", "Correto!", "Perfeito!", "Muito bem!", "Bravo!"},
    {"Ausgezeichnet!", "Richtig!", "Perfekt!", "Gut gemacht!", "Good job!"},
    {"Eccellente!", "Perfetto!", "Congratulazione!", "Brava!"},
}};

// Starts `count` level-completed windows at once; their praise texts.
std::vector<std::string> DrawPraise(Headless& h, int count, std::string* next = nullptr) {
  std::vector<LevelComletedPanelWindow*> windows;
  Object* root = h.engine().CreateRoot("many");
  for (int i = 0; i < count; ++i) {
    // Not hidden, unlike the panels of Board, so these windows start at the next frame without
    // being opened.
    Object* panel = root->AddChild("LevelComletedPanel");
    auto* w = panel->AddComponent<LevelComletedPanelWindow>();
    w->LevelComletedPanel = panel;
    w->bravoText = scene::AddLabel(panel, "bravo");
    w->nextText = scene::AddLabel(panel, "next");
    windows.push_back(w);
  }
  // One frame starts all the windows, and each picks its praise then; the labels have to be read
  // after it.
  h.Frame();
  std::vector<std::string> out;
  for (auto* w : windows) out.push_back(w->bravoText->text);
  // Every window has the same language, so the first one's caption speaks for all. With a count of
  // 0 the string is left as it was.
  if (next && !windows.empty()) *next = windows.front()->nextText->text;
  return out;
}
}  // namespace

TEST(Panels, PraiseCoversEveryEntryOfTheLanguagesListIncludingTheLast) {
  for (int lang = 0; lang < 7; ++lang) {
    SCOPED_TRACE(lang);
    Translation::languageindex = lang;
    Headless h;
    const std::vector<std::string>& list = kPraise[lang];
    // Guards the expected table itself: languages 3, 4 and 5 have five entries, the others four.
    EXPECT_EQ(list.size(), (lang == 3 || lang == 4 || lang == 5) ? 5u : 4u);
    // With even draws, 200 windows miss a given entry of five with a chance of 0.8 to the power
    // 200, about 4 in 10^20, so a missing entry means it cannot be drawn. The set comparison also
    // catches a text from outside the list.
    std::vector<std::string> drawn = DrawPraise(h, 200);
    std::set<std::string> seen(drawn.begin(), drawn.end());
    EXPECT_EQ(seen, std::set<std::string>(list.begin(), list.end()));
  }
  Translation::languageindex = 0;
}

TEST(Panels, PraiseEntryByDraw) {
  struct Case {
    int lang;
    int draw;
    std::string praise, next;
  };
  const std::vector<Case> cases = {
      {5, 4, "Good job!", "NÄCHSTE"},   {1, 0, "Excellent!", "SUIVANT"}, {0, 3, "Good job!", "NEXT"},
      {3, 4, "¡Qué bien!", "SIGUIENTE"}, {2, 3, "Браво!", "ДАЛЬШЕ"},      {6, 2, "Congratulazione!", "CONTINUARE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    Translation::languageindex = c.lang;
    Headless h;
    // Decides the draw made when the single window starts, so it must be queued before DrawPraise
    // runs its frame. For language 0, draw 3 is the last of four entries, "Good job!".
    platform::Random::QueueValues({c.draw});
    std::string next;
    EXPECT_EQ(DrawPraise(h, 1, &next), std::vector<std::string>{c.praise});
    EXPECT_EQ(next, c.next);
  }
  Translation::languageindex = 0;
}

TEST(Panels, PraiseListsAreEmptyUntilStartAndWholeAfterEveryStart) {
  Translation::languageindex = 4;
  Headless h;
  Object* panel = h.engine().CreateRoot("LevelComletedPanel");
  auto* w = panel->AddComponent<LevelComletedPanelWindow>();
  // Adding the component fills nothing; the lists come with the start in the frame below.
  for (const auto& list : w->m_bravoText) EXPECT_TRUE(list.empty());
  h.Frame();
  // All seven lists are filled, not just the one for language 4.
  EXPECT_EQ(w->m_bravoText, kPraise);
  // Without labels set on the screen the start still fills the lists.
  Translation::languageindex = 0;
}
