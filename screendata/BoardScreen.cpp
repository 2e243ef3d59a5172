// Screen 3, the board: the board object with its controllers, the labels, the
// tile panel with its grid, the tile templates, the enlarged picture and the
// panels that lie over the board.

#include "ads/AdmediaManagerADS.h"
#include "board/BoardColors.h"
#include "board/CreateButtonWithImage.h"
#include "board/CreateButtonWithText.h"
#include "board/MainLogic.h"
#include "board/ProtoComponents.h"
#include "hints/HintLogic.h"
#include "platform/sound.h"
#include "screendata/AdsButton.h"
#include "screendata/BackKey.h"
#include "screendata/HintPanel.h"
#include "screendata/Kit.h"
#include "screendata/Screens.h"
#include "screens/LevelComletedPanelWindow.h"
#include "screens/RatePanelWindow.h"
#include "screens/SoundMain.h"
#include "screens/ReglasPanelWindow.h"
#include "screens/WinSound.h"

namespace screens {
using namespace platform;

namespace {
// Cell side and gap in world units. Four columns take 4 * 1.25 + 3 * 0.08 = 5.24 of the 5.625-wide
// screen, so a fifth column would not fit at this size.
constexpr float kCell = 1.25f;
constexpr float kGap = 0.08f;
constexpr int kColumns = 4;
constexpr int kRows = 5;

// The tile's clips: leaving shrinks it away and takes it off the board;
// shuffling pops it back into its new place.
void AddTileClips(Object& tile, ProtoComponents* proto) {
  auto* anim = tile.AddComponent<Animation>();
  Clip leave{"tile_leave", 0.3f, {{"", TrackProperty::Scale, {{0, {1, 1, 1}}, {0.3f, {0, 0, 1}}}}}, {}};
  // Both events stand at 0.3, the clip's full length, so they come due only when the tile has
  // shrunk to nothing. Keep them level with the last key if the duration changes.
  leave.events.push_back({0.3f, [proto] { proto->Close(); }});
  leave.events.push_back({0.3f, [proto] { proto->SET_ACTIVE(); }});
  anim->AddClip(std::move(leave));
  anim->AddClip({"tile_shuffle", 0.25f, {{"", TrackProperty::Scale, {{0, {0.7f, 0.7f, 1}}, {0.25f, {1, 1, 1}}}}}, {}});
  // Index 0 is the leaving clip and index 1 the shuffling one; the strings have to equal the clip
  // names given above.
  proto->nameAnim = {"tile_leave", "tile_shuffle"};
}

// Adds what both kinds of tile share and hands back the component, so that each template can fill
// in its own image and labels before it calls AddTileClips.
ProtoComponents* TileBase(Object& tile) {
  auto* proto = tile.AddComponent<ProtoComponents>();
  proto->tileBut = &tile;
  proto->border = tile.AddComponent<Outline>();
  proto->border->color = board::kOutlineGrey;
  proto->border->width = 0.06f;
  tile.AddComponent<Button>();
  return proto;
}

// The function-local static is built on the first call and lives until the program ends, so the
// address BuildBoard stores in prText stays valid.
const Template& LetterTile() {
  static const Template t{"LetterTile", {}, {1, 1, 1}, {kCell, kCell}, [](Object& tile) {
                            ProtoComponents* proto = TileBase(tile);
                            proto->fullImage = kit::AddImage(kit::Node(&tile, "Fill", {}, {kCell - 0.1f, kCell - 0.1f}),
                                                             board::kWhite);
                            proto->textBut = kit::AddLabel(&tile, "Letters", {}, {kCell, kCell}, "", 0.5f, board::kLetterGrey);
                            // The centre at 0.42 plus half the size, 0.2, reaches 0.62, just
                            // inside the tile's half width of 0.625.
                            proto->poriadokText =
                                kit::AddLabel(&tile, "Order", {0.42f, 0.42f, 0}, {0.4f, 0.4f}, "", 0.22f, kit::kAccent);
                            AddTileClips(tile, proto);
                          }};
  return t;
}

// Unlike LetterTile, this does not set textBut, so code that handles both kinds of tile cannot
// count on that label.
const Template& PictureTile() {
  static const Template t{"PictureTile", {}, {1, 1, 1}, {kCell, kCell}, [](Object& tile) {
                            ProtoComponents* proto = TileBase(tile);
                            proto->fullImage = kit::AddImage(kit::Node(&tile, "Picture", {}, {kCell - 0.1f, kCell - 0.1f}),
                                                             board::kWhite);
                            proto->poriadokText =
                                kit::AddLabel(&tile, "Order", {0.42f, 0.42f, 0}, {0.4f, 0.4f}, "", 0.22f, kit::kAccent);
                            AddTileClips(tile, proto);
                          }};
  return t;
}

void AddSound(Object* parent, const std::string& name, const std::string& clip) {
  kit::Node(parent, name)->AddComponent<SoundSource>()->sound = clip;
}
}  // namespace

// Adds the logic components to the root first, then creates the objects and stores their pointers
// in those components as it goes. Later children of the root lie over earlier ones, so the order
// of the blocks below decides what covers what.
void BuildBoard(Engine& engine) {
  Object* root = kit::ScreenRoot(engine, "Board");

  auto* mainLogic = root->AddComponent<MainLogic>();
  auto* letters = root->AddComponent<CreateButtonWithText>();
  auto* pictures = root->AddComponent<CreateButtonWithImage>();
  auto* hints = root->AddComponent<HintLogic>();
  auto* win = root->AddComponent<WinSound>();
  root->AddComponent<SoundMain>();
  AddBackKey(root);

  // The level label spans x from -2.7 to -0.5 and the coin label from 1.2 to 2.6; the gap between
  // them holds the hint button that BuildHintPanel adds.
  mainLogic->levelindexText = kit::AddLabel(root, "LevelText", {-1.6f, 4.55f, 0}, {2.2f, 0.5f}, "", 0.32f);
  mainLogic->coinsText = kit::AddLabel(root, "CoinsText", {1.9f, 4.55f, 0}, {1.4f, 0.5f}, "", 0.32f, kit::kAccent);
  mainLogic->fildWords = kit::AddLabel(root, "WordField", {0, 3.35f, 0}, {5.2f, 0.7f}, "", 0.5f);
  mainLogic->progresText = kit::AddLabel(root, "ProgressText", {0, 2.8f, 0}, {5.2f, 0.4f}, "", 0.26f);

  const float boardW = kColumns * kCell + (kColumns - 1) * kGap;
  const float boardH = kRows * kCell + (kRows - 1) * kGap;
  // The position is the panel's centre, so half the height is taken off to pin the top edge at
  // 2.45. With boardH = 5 * 1.25 + 4 * 0.08 = 6.57 the bottom edge falls at -4.12, just above the
  // ad button, whose top is at -4.3.
  Object* panel = kit::Node(root, "TilePanel", {0, 2.45f - boardH / 2, 0}, {boardW, boardH});
  auto* grid = panel->AddComponent<GridLayout>();
  grid->cellSize = {kCell, kCell};
  grid->spacing = {kGap, kGap};
  grid->columns = kColumns;
  // One panel serves the main logic, both tile builders and the hints, so they all work on the
  // same object.
  mainLogic->panelfortiles = panel;
  letters->trText = panel;
  letters->prText = &LetterTile();
  pictures->trImage = panel;
  pictures->prImage = &PictureTile();
  hints->tile = panel;

  // The enlarged picture: always shown so that its close button is found at
  // start-up; it sits at scale 0 until a picture is tapped, and its panel
  // takes no taps of its own.
  Object* bigPanel = kit::Node(root, "BigImagePanel", {}, {kit::kScreenWidth, kit::kScreenHeight});
  Object* big = kit::Node(bigPanel, "bigimage", {0, 0.6f, 0}, {4.6f, 4.6f});
  big->setLocalScale({0, 0, 0});
  pictures->bigimage = kit::AddImage(big, board::kWhite);
  big->AddComponent<Button>();
  Object* bigTarget = kit::Node(bigPanel, "bigImageposition", {0, 0.6f, 0}, {0.1f, 0.1f});
  pictures->bigImageposition = kit::AddImage(bigTarget, {1, 1, 1, 0}, false);
  pictures->BigImagePanel = bigPanel;
  auto* bigAnim = bigPanel->AddComponent<Animation>();
  bigAnim->AddClip({"resizeImage_start", 0.3f, {{"bigimage", TrackProperty::Scale, {{0, {0, 0, 1}}, {0.3f, {1, 1, 1}}}}}, {}});
  // No event or Active track hides the panel here: the image ends at scale 0 and the panel stays
  // shown, ready for the next start.
  bigAnim->AddClip({"resizeImage_end", 0.3f, {{"bigimage", TrackProperty::Scale, {{0, {1, 1, 1}}, {0.3f, {0, 0, 1}}}}}, {}});

  // The ad manager and its button lie under the panels, which shield it.
  Object* ads = kit::Node(root, "AdsManager");
  auto* manager = ads->AddComponent<AdmediaManagerADS>();
  // The two hold each other's pointers, and BuildAdsButton needs the manager to exist, since it
  // stores the button in it and captures it in the tap handler.
  manager->mainLogic = mainLogic;
  mainLogic->admediaManager = manager;
  BuildAdsButton(root, manager);

  BuildHintPanel(root, hints);

  // The rules panel.
  {
    kit::PanelParts parts = kit::MakePanel(root, "ReglasPanel", {5.0f, 5.6f});
    auto* window = parts.panel->AddComponent<ReglasPanelWindow>();
    window->ReglasPanel = parts.panel;
    window->PanelText = kit::AddLabel(parts.card, "Title", {0, 2.3f, 0}, {4.6f, 0.6f}, "", 0.42f);
    window->ReglationText = kit::AddLabel(parts.card, "Rules", {0, 0.3f, 0}, {4.4f, 3.2f}, "", 0.3f);
    auto* ok = kit::AddButton(parts.card, "OkButton", {0, -2.1f, 0}, {2.2f, 0.7f}, kit::kAccent, &window->okTet);
    // The tap calls CloseWithAnim, while Close is bound to the closing clip's last event, so the
    // card can shrink before Close runs.
    ok->clicks.Add([window] { window->CloseWithAnim(); });
    kit::AddPanelClips(parts, "ReglasPanel_start", "ReglasPanel_close", [window] { window->Close(); });
    mainLogic->ReglasPanel = parts.panel;
  }
  // The level-completed panel; it closes with the rules panel's closing clip name.
  {
    kit::PanelParts parts = kit::MakePanel(root, "LevelComletedPanel", {4.8f, 3.6f});
    auto* window = parts.panel->AddComponent<LevelComletedPanelWindow>();
    window->LevelComletedPanel = parts.panel;
    window->bravoText = kit::AddLabel(parts.card, "Bravo", {0, 0.7f, 0}, {4.4f, 1.0f}, "", 0.55f, kit::kAccent);
    auto* next = kit::AddButton(parts.card, "NextButton", {0, -1.1f, 0}, {2.4f, 0.7f}, kit::kAccent, &window->nextText);
    next->clicks.Add([window] { window->CloseWithAnim(); });
    // Each panel has an Animation of its own, so this closing clip and the rules panel's can bear
    // the same name and still call different windows.
    kit::AddPanelClips(parts, "LevelComletedPanel_start", "ReglasPanel_close", [window] { window->Close(); });
    mainLogic->LevelComletedPanel = parts.panel;
  }
  // The rating panel lies over the level-completed panel when both open.
  {
    kit::PanelParts parts = kit::MakePanel(root, "RatePanel", {4.8f, 4.4f});
    auto* window = parts.panel->AddComponent<RatePanelWindow>();
    window->RatePanel = parts.panel;
    window->panelText = kit::AddLabel(parts.card, "Title", {0, 1.7f, 0}, {4.4f, 0.6f}, "", 0.42f);
    window->fullText = kit::AddLabel(parts.card, "Invitation", {0, 0.5f, 0}, {4.4f, 1.4f}, "", 0.3f);
    auto* rate = kit::AddButton(parts.card, "RateButton", {-1.1f, -1.4f, 0}, {2.0f, 0.7f}, kit::kAccent, &window->rateText);
    rate->clicks.Add([window] {
      window->OpenUrl();
      window->CloseWithAnim();
    });
    auto* later = kit::AddButton(parts.card, "LaterButton", {1.1f, -1.4f, 0}, {2.0f, 0.7f}, kit::kInk, &window->laterText);
    later->clicks.Add([window] { window->CloseWithAnim(); });
    kit::AddPanelClips(parts, "RatePanel_start", "RatePanel_close", [window] { window->Close(); });
    mainLogic->RatePanel = parts.panel;
  }

  // Sounds: the click of every tap, and the win sound's listener.
  kit::AddClickSound(root);
  AddSound(root, "winsound", "win");
  Object* winObj = root->FindChild("winsound");
  // The source is looked up on each call, so a missing component means no sound rather than a null
  // access.
  win->sou.Add([winObj] {
    if (auto* src = winObj->FindComponent<SoundSource>()) src->Emit();
  });

}



}  // namespace screens
