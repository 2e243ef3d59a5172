#pragma once
// LevelBuild: the level choice (screen 2). Lists the levels of the current
// language as current, completed or locked; a tap on the current level
// records it, shows the waiting panel and starts loading its content pack;
// the per-frame poll opens the board once the content is in the shared state.
// The pictures and word files load off the main thread: the frame that takes
// them waits a little for them (platform::ContentWait), and a load that runs
// longer leaves the waiting panel up while later frames look again.
//
// On the desktop the content of the level the player can open starts loading
// as soon as the levels are listed, so that the tap usually finds it in; the
// shared state changes only when the tap takes it, and leaving the level
// choice without a tap drops it.
//
// Where the content comes from depends on the platform, read on each use:
// on Android the app store delivers the pack (platform::Packs()); on the
// desktop the pack's bundle file is read from the data folder at once;
// elsewhere nothing is loaded and the board opens with what the shared state
// already holds.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelContentLoad.h"
#include "levels/LoadFromFileExample.h"
#include "platform/assetpacks.h"
#include "platform/bundles.h"
#include "platform/engine.h"
#include "screens/ScreenRefs.h"
#include "platform/ui.h"
#include "progress/SaveValue.h"

class LevelBuild : public platform::Component {
 public:
  LevelBuild() = default;

  // Lists the levels, then loads the current level's content ahead.
  void Start() override;
  // Stops a load made ahead that no tap took.
  void OnLeave() override;
  // Opens the board once the chosen level's content is in place.
  void Update() override;

  // One entry for the zero-based level `index` of pack `pack_index`.
  void CreateLevelClone(int index, int pack_index, const std::string& leveltext, platform::PictureRef fullImage);
  // Lists the entries that are not finished (slider below 20) first, in
  // ascending order, then the others in ascending order.
  void MoveUp();
  // The tap on an entry (only the current level's button is enabled).
  void OnLevelTap(int index, int pack_index);
  // Starts loading the content of `level_index` from pack `pack_index`.
  void ContentBundleStart(int level_index, int pack_index);
  // Hides the information panel.
  void CloseInfoPanel();

  std::vector<platform::ObjectHandle> levelsList;
  LoadFromFileExample load;
  SaveValue saves;
  std::shared_ptr<platform::AssetPackRequest> bundleRequest;
  std::shared_ptr<platform::ContentBundle> contentBundle;

  // Set on the screen.
  platform::Object* Tlevel = nullptr;       // parent of the entries
  const platform::Template* PrLevel = nullptr;  // the entry template
  platform::Object* InportmantInfoPanel = nullptr;
  platform::Object* pleaseWaitPanel = nullptr;
  platform::Label* IInfoPtext = nullptr;
  platform::Label* chooseLevel = nullptr;  // the title
  platform::Label* pleaseWaitText = nullptr;
  std::vector<platform::PictureRef> level_sprite;  // thumbnails by level index
  int colIndex = 0;                                // how many levels are listed

  int pack_index = 0;     // position within the current group of five while listing
  bool loaded = false;    // Android: the pack has been taken and the board requested
  bool level_on = false;  // other platforms: the board is to be opened by the next poll

 private:
  // ContentBundleStart; false when it ended early (the desktop bundle file
  // could not be opened, the store refused the request or there is none).
  bool StartContent(int level_index, int pack_index);
  // Empties the shared content for a bundle that is not there, with the
  // loaders' lines.
  void TakeNoContent(int level_index);
  // Starts loading the level's assets from `bundle` off the main thread.
  void StartLoad(std::shared_ptr<platform::ContentBundle> bundle, int level_index);
  // True once the content started by StartLoad is in the shared state; it
  // is taken only once.
  bool ContentIn();

  // The desktop: starts loading the current level's content before the tap,
  // quietly (a bundle that is not there is left to the tap to report).
  void LoadAhead();
  // The load made ahead when it is for this level and pack and its bundle
  // file has not changed since; otherwise it is dropped and nothing returned.
  std::unique_ptr<LevelContentLoad> TakeAhead(int level_index, int pack);

  // A bundle file's size and time of change: a file replaced while the
  // level choice is open is read again at the tap.
  struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed{};
    bool operator==(const FileStamp&) const = default;
  };
  static std::optional<FileStamp> StampOf(const std::string& file);

  std::unique_ptr<LevelContentLoad> pending_;
  std::unique_ptr<LevelContentLoad> ahead_;
  int aheadPack_ = -1;
  FileStamp aheadStamp_;
  // True when the screen set every reference; the first call logs what is missing.
  bool Wired();
  screens::ScreenRefs refs_;
};
