#pragma once
// The layout of a content pack: five levels a pack, the pack's name, the
// asset paths of a level's pictures and word files inside its bundle, and
// the order in which a level's word numbers are looked for. The level choice
// and the content-pack builder both take their names from here.

#include <array>
#include <string>

class ContentPack {
 public:
  static constexpr int kLevelsPerPack = 5;
  // Word numbers 1 to 20 in the order of their decimal texts. Pictures and
  // word files found in this order are paired by position.
  static constexpr std::array<int, 20> kProbeOrder = {1,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                                      19, 2,  20, 3,  4,  5,  6,  7,  8,  9};

  // Levels 0 to 4 are pack 0, 5 to 9 pack 1, and so on.
  static int PackNumber(int levelIndex) { return levelIndex / kLevelsPerPack; }
  // "level_1" for pack 1: the store's pack name and the bundle's file name.
  static std::string PackName(int packNumber) { return "level_" + std::to_string(packNumber); }
  // "Assets/Resources/level_7/image/1.jpg", by level index (not pack number).
  static std::string ImagePath(int levelIndex, int wordNumber) {
    return "Assets/Resources/level_" + std::to_string(levelIndex) + "/image/" + std::to_string(wordNumber) + ".jpg";
  }
  static std::string TextPath(int levelIndex, int wordNumber) {
    return "Assets/Resources/level_" + std::to_string(levelIndex) + "/text/" + std::to_string(wordNumber) + ".txt";
  }
  // The desktop's bundle file of a pack under the app's data folder. Built
  // from the number alone, so it always names a file inside that folder.
  static std::string BundleFile(const std::string& dataFolder, int packNumber) {
    return dataFolder + "/ContentBundles/" + PackName(packNumber);
  }
};
