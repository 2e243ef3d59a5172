/*
 * Lists the levels and carries a tap on one of them through to the board screen. Start builds the
 * entries and, in the development build, begins loading the current level early. A tap stores the
 * level in Translation::LevelIndex and goes to StartContent, which adopts the early load, opens
 * the pack's file or asks the store, depending on the platform. The running load waits in
 * pending_; Update polls it through ContentIn, which moves the content into the shared state
 * before the board is loaded.
 */
#include "levels/LevelBuild.h"

#include "board/CreateButtonWithText.h"
#include "levels/ContentPack.h"
#include "levels/LevelProtoComponent.h"
#include "platform/app.h"
#include "platform/log.h"
#include "screens/SoundMain.h"
#include "texts/Translation.h"

namespace {
constexpr int kBoardScreen = 3;
// Serves both as the slider's maximum and as the mark of a finished level: MoveUp treats an entry
// below it as unfinished, so completed levels are given exactly this value.
constexpr float kFullSlider = 20;

// The per-language slot of the record for the current language.
size_t Lang() { return Translation::Language().value_or(0); }
}  // namespace

void LevelBuild::Start() {
  if (!Wired()) return;
  chooseLevel->text = Translation::Text(Translation::m_chooseLevel);
  pleaseWaitText->text = Translation::Text(Translation::please_wait);
  CreateButtonWithText::howmanytiles = 0;

  int pack = 0;
  for (int i = 0; i < colIndex; ++i) {
    const std::string caption = Translation::Text(Translation::m_level) + " " + std::to_string(i + 1);
    // A level without a thumbnail is listed with a blank one.
    platform::PictureRef thumbnail =
        i < static_cast<int>(level_sprite.size()) ? level_sprite[static_cast<size_t>(i)] : nullptr;
    CreateLevelClone(i, pack, caption, thumbnail);
    // Keeps pack in step with ContentPack::PackNumber: after index 4 the counter reaches 5 and
    // returns to 0, so index 5 is listed under pack 1. TakeAhead compares the two numbers, so they
    // have to agree.
    if (++pack_index == ContentPack::kLevelsPerPack) {
      pack_index = 0;
      ++pack;
    }
  }
  MoveUp();
  // Has to follow the listing, because CreateLevelClone reads the save from which LoadAhead takes
  // the current level.
  LoadAhead();
}

void LevelBuild::OnLeave() {
  // Only sets the stop flag and does not wait. A load that a tap took has already been moved out
  // of ahead_ and runs on.
  if (ahead_) ahead_->Stop();
}

void LevelBuild::LoadAhead() {
  if (platform::App().platform() != platform::PlatformKind::Development) return;
  const int current = saves.progress_ended_levels[Lang()];
  // When every listed level is completed, current equals colIndex or more and there is no level
  // left to prepare.
  if (current < 0 || current >= colIndex) return;
  const int pack = ContentPack::PackNumber(current);
  const std::string file = ContentPack::BundleFile(platform::App().dataFolder(), pack);
  // The stamp is taken before the load opens the file. If the file is replaced in between, the
  // older stamp no longer matches at the tap and the load is dropped.
  const std::optional<FileStamp> stamp = StampOf(file);
  if (!stamp) return;
  ahead_ = std::make_unique<LevelContentLoad>(file, current, object()->engine().mainThreadQueue());
  aheadPack_ = pack;
  aheadStamp_ = *stamp;
}

std::unique_ptr<LevelContentLoad> LevelBuild::TakeAhead(int level_index, int pack) {
  // Moved out first, so each early return below destroys the load, and its destructor stops it and
  // waits for its thread.
  std::unique_ptr<LevelContentLoad> ahead = std::move(ahead_);
  if (!ahead || ahead->level() != level_index || aheadPack_ != pack) return nullptr;
  // A file that has since disappeared gives no stamp, which also compares unequal.
  if (StampOf(ContentPack::BundleFile(platform::App().dataFolder(), pack)) != aheadStamp_) return nullptr;
  // A file that would not open is left to the tap to open and report.
  if (!ahead->Opened()) return nullptr;
  return ahead;
}

// The error_code overloads report a missing file without throwing; a failure of either query gives
// no stamp.
std::optional<LevelBuild::FileStamp> LevelBuild::StampOf(const std::string& file) {
  std::error_code error;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  stamp.changed = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  return stamp;
}

void LevelBuild::CreateLevelClone(int index, int pack, const std::string& leveltext, platform::PictureRef fullImage) {
  if (!Wired()) return;
  platform::Object* entry = object()->engine().Clone(*PrLevel, Tlevel);
  auto* proto = entry->FindComponent<LevelProtoComponent>();
  if (proto) {
    if (proto->levelText) proto->levelText->text = leveltext;
    if (proto->slider) proto->slider->maximum = kFullSlider;
    if (proto->fullImage) proto->fullImage->picture = std::move(fullImage);
    if (index >= 30 && proto->newText) proto->newText->object()->setShown(true);
  }

  saves.LoadSave();
  // With done at 3, entries 0 to 2 are completed, entry 3 is the one that can be tapped, and 4
  // onwards are locked.
  const int done = saves.progress_ended_levels[Lang()];
  auto* button = entry->FindComponent<platform::Button>();
  if (index == done) {
    if (button) button->enabled = true;
    if (proto && proto->slider) proto->slider->value = static_cast<float>(saves.indexSolvedWords[Lang()].size());
  } else if (index < done) {
    if (button) button->enabled = false;
    if (proto && proto->lockIm) proto->lockIm->object()->setShown(false);
    if (proto && proto->check) proto->check->object()->setShown(true);
    if (proto && proto->slider) proto->slider->value = kFullSlider;
  } else {
    if (button) button->enabled = false;
    if (proto && proto->lockIm) proto->lockIm->object()->setShown(true);
    if (proto && proto->check) proto->check->object()->setShown(false);
  }
  // Bound whatever the state: a disabled button does not react.
  if (button) button->clicks.Add([this, index, pack] { OnLevelTap(index, pack); });
  levelsList.push_back(entry);
}

void LevelBuild::MoveUp() {
  // Each move to index 0 pushes earlier moves back, so walking from the highest level down leaves
  // ascending order. With five levels and level 2 current, 4, 3 and 2 are moved in turn, giving 2,
  // 3, 4, 0, 1.
  levelsList = std::vector<platform::ObjectHandle>(levelsList.rbegin(), levelsList.rend());
  for (const platform::ObjectHandle& handle : levelsList) {
    platform::Object* entry = handle.Get();
    if (!entry) continue;
    auto* proto = entry->FindComponent<LevelProtoComponent>();
    if (proto && proto->slider && proto->slider->value < kFullSlider) entry->MoveToIndex(0);
  }
}

void LevelBuild::OnLevelTap(int index, int pack) {
  SoundMain::ClickSound();
  // Stored before loading starts, since on Android Update reads it back when the pack arrives to
  // know which level to load.
  Translation::LevelIndex = index;
  // Up until the board replaces the screen.
  if (!Wired()) return;
  pleaseWaitPanel->setShown(true);
  if (StartContent(index, pack)) level_on = true;
}

// Leaves level_on alone, so outside Android this call by itself does not make Update open the
// board.
void LevelBuild::ContentBundleStart(int level_index, int pack) { StartContent(level_index, pack); }

bool LevelBuild::StartContent(int level_index, int pack) {
  const platform::PlatformKind where = platform::App().platform();
  if (where == platform::PlatformKind::Development) {
    if (std::unique_ptr<LevelContentLoad> ahead = TakeAhead(level_index, pack)) {
      // Read before the next line moves the load away.
      contentBundle = ahead->bundle();
      pending_ = std::move(ahead);
      return true;
    }
    const std::string file = ContentPack::BundleFile(platform::App().dataFolder(), pack);
    std::string why;
    contentBundle = platform::OpenContentBundle(file, &why);
    if (!contentBundle) {
      // A missing or unreadable file: both loaders log their lines and the
      // shared content is left empty; the board does not open.
      TakeNoContent(level_index);
      platform::Log::Error(file + ": " + why);
      return false;
    }
    StartLoad(contentBundle, level_index);
    return true;
  }
  if (where == platform::PlatformKind::Android) {
    platform::AssetPacks* store = platform::Packs();
    // No store ends the same way as a refused request: a null request and false.
    auto request = store ? store->Request(ContentPack::PackName(pack)) : nullptr;
    // Refused while an earlier request for the pack is active: the poll
    // goes on reading the request it has.
    if (!request) return false;
    bundleRequest = std::move(request);
    return true;
  }
  // Nothing is pending here, so ContentIn answers true and the next Update opens the board.
  return true;
}

void LevelBuild::TakeNoContent(int level_index) {
  // Given no bundle, both loaders return empty lists, which replace whatever an earlier level left
  // in the shared state.
  Translation::sprite_asset = load.LoadBundles(nullptr, level_index);
  Translation::text_asset = load.LoadBundles_WordText(nullptr, level_index);
}

void LevelBuild::StartLoad(std::shared_ptr<platform::ContentBundle> bundle, int level_index) {
  // Replacing a load still held in pending_ destroys it, which waits for its thread to end.
  pending_ = std::make_unique<LevelContentLoad>(std::move(bundle), level_index, object()->engine().mainThreadQueue());
}

bool LevelBuild::ContentIn() {
  if (!pending_) return true;
  if (!pending_->Ready()) return false;
  // Take must precede the reset, which would otherwise discard the loaded content.
  pending_->Take();
  pending_.reset();
  return true;
}

void LevelBuild::Update() {
  if (platform::App().platform() == platform::PlatformKind::Android) {
    // A load under way: the waiting panel stays up until its content is in.
    if (pending_) {
      if (ContentIn()) object()->engine().LoadScreen(kBoardScreen);
      return;
    }
    if (!bundleRequest || loaded || bundleRequest->status() != platform::AssetPackStatus::Loaded) return;
    // The bundle belongs to the request; holding the request keeps it.
    contentBundle = std::shared_ptr<platform::ContentBundle>(bundleRequest, bundleRequest->bundle());
    // Set before the bundle is checked, so a request without a bundle is reported once and not on
    // every frame.
    loaded = true;
    if (!contentBundle) {
      // A loaded request without a bundle: the loaders log it, and the
      // board stays closed rather than opening on nothing.
      TakeNoContent(Translation::LevelIndex);
      platform::Log::Error("the store's request for level index " + std::to_string(Translation::LevelIndex) +
                           " loaded without a bundle");
      return;
    }
    StartLoad(contentBundle, Translation::LevelIndex);
    // A quick load opens the board in this same frame; a slower one is picked up by the pending_
    // branch above on later frames.
    if (ContentIn()) object()->engine().LoadScreen(kBoardScreen);
    return;
  }
  // level_on is tested first because ContentIn is also true when no load was ever started.
  if (level_on && ContentIn()) {
    level_on = false;
    object()->engine().LoadScreen(kBoardScreen);
  }
}

void LevelBuild::CloseInfoPanel() {
  if (Wired()) InportmantInfoPanel->setShown(false);
}

bool LevelBuild::Wired() {
  return refs_.Check("LevelBuild", {{"Tlevel", Tlevel},
                                    {"PrLevel", PrLevel},
                                    {"InportmantInfoPanel", InportmantInfoPanel},
                                    {"pleaseWaitPanel", pleaseWaitPanel},
                                    {"IInfoPtext", IInfoPtext},
                                    {"chooseLevel", chooseLevel},
                                    {"pleaseWaitText", pleaseWaitText}});
}
