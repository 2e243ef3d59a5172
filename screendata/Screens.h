#pragma once
// The game's screens by index, built in code as a scene editor would hold them.

#include "platform/engine.h"

namespace screens {
inline constexpr int kLanguageChoice = 0;
inline constexpr int kMenu = 1;
inline constexpr int kLevelChoice = 2;
inline constexpr int kBoard = 3;

// Levels listed on the level choice when the data folder holds no level
// list (two content packs of five). The menu offers the progress reset once
// a player has completed all the levels listed.
inline constexpr int kLevelCount = 10;
// The number of levels the content has: the data folder's level list, else
// kLevelCount.
int LevelCount();

void BuildLanguageChoice(platform::Engine& engine);
void BuildMenu(platform::Engine& engine);
void BuildLevelChoice(platform::Engine& engine);
// Screen 3: the board with its tiles, panels and labels.
void BuildBoard(platform::Engine& engine);
// Registers every screen that exists with the engine.
void RegisterAll(platform::Engine& engine);
}  // namespace screens
