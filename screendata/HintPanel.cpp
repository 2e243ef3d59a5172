// The hint panel: a card with a title and one row per hint (verb, object,
// price) whose button buys the hint, a close button, and the clips that open
// and close it; and the board's hint button beside the coin label.

#include "screendata/HintPanel.h"

#include <functional>

#include "hints/HintLogic.h"
#include "hints/HintPanelWindow.h"
#include "hints/TrueScreenObject.h"
#include "screendata/Kit.h"

namespace screens {
using namespace platform;

namespace {
constexpr float kRowTop = 1.15f;
constexpr float kRowStep = 1.05f;

// One hint row: the whole row is the hint's button; the verb, the object and
// the price are its labels.
void AddRow(Object* card, HintPanelWindow* window, size_t row, std::function<void()> clicks) {
  const float y = kRowTop - kRowStep * static_cast<float>(row);
  auto* button = kit::AddButton(card, "Row" + std::to_string(row), {0, y, 0}, {4.4f, 0.9f}, kit::kAccent);
  button->clicks.Add(std::move(clicks));
  Object* o = button->object();
  const Color white{1, 1, 1, 1};
  window->BigText[row] = kit::AddLabel(o, "Verb", {-0.75f, 0.16f, 0}, {2.7f, 0.45f}, "", 0.3f, white);
  window->SmallText[row] = kit::AddLabel(o, "Object", {-0.75f, -0.2f, 0}, {2.7f, 0.35f}, "", 0.22f, white);
  window->CoinsText[row] = kit::AddLabel(o, "Price", {1.55f, 0, 0}, {1.1f, 0.6f}, "", 0.32f, white);
}
}  // namespace

void BuildHintPanel(Object* boardRoot, HintLogic* hints) {
  kit::PanelParts parts = kit::MakePanel(boardRoot, "HintPanel", {5.0f, 5.0f});
  auto* window = parts.panel->AddComponent<HintPanelWindow>();
  window->HintPanel = parts.panel;
  window->PanelText = kit::AddLabel(parts.card, "Title", {0, 2.0f, 0}, {4.4f, 0.6f}, "", 0.42f);
  AddRow(parts.card, window, 0, [hints] { hints->SmallHint(false); });
  AddRow(parts.card, window, 1, [hints] { hints->BgHint(); });
  AddRow(parts.card, window, 2, [hints] { hints->Shuffle(); });
  Label* cross = nullptr;
  auto* close = kit::AddButton(parts.card, "CloseButton", {0, -2.0f, 0}, {1.6f, 0.6f}, kit::kInk, &cross);
  cross->text = "X";
  close->clicks.Add([window] { window->CloseWithAnim(); });
  kit::AddPanelClips(parts, "HintPanel_start", "HintPanel_close", [window] { window->Close(); });

  // The hint button sits between the level label and the coin label.
  Label* caption = nullptr;
  auto* open = kit::AddButton(boardRoot, "HintButton", {0.35f, 4.55f, 0}, {1.1f, 0.55f}, kit::kAccent, &caption);
  caption->text = "?";
  auto* opener = open->object()->AddComponent<TrueScreenObject>();
  opener->game = parts.panel;
  open->clicks.Add([opener] { opener->SetActiveObject(true); });
  // Under the panel, so that the open panel's shade covers and shields it.
  open->object()->MoveToIndex(parts.panel->index());
}

}  // namespace screens
