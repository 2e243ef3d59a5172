// Finding the labels' font at run time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/desktop/FontLocator.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/settings.h"

namespace {
using platform::desktop::FindFont;

struct Fonts : ::testing::Test {
  std::string dir = platform::MakeTempFolder("picwords-fonts-");
  // These paths are built from dir, which must stay declared above them because members are
  // initialised in the order of declaration.
  std::string a = dir + "/a.ttf", b = dir + "/b.ttf", c = dir + "/c.ttf";
  void SetUp() override {
    // A font named in the environment of whoever runs the tests would win over everything set
    // here.
    unsetenv(platform::desktop::kFontEnvironment);
    // The files hold only a word, so FindFont is seen to go by whether a file exists and not by
    // its content.
    for (auto& f : {a, b, c}) ASSERT_TRUE(platform::Files::WriteAllText(f, "font"));
  }
  void TearDown() override {
    unsetenv(platform::desktop::kFontEnvironment);
    // Settings outlive the fixture, and a later test must not be pointed into the folder removed
    // below.
    platform::Settings::Set(platform::desktop::kFontSetting, "");
    std::filesystem::remove_all(dir);
  }
};

TEST_F(Fonts, TheEnvironmentComesFirstThenTheSettingThenTheCandidates) {
  const std::string missing = dir + "/missing.ttf";
  EXPECT_EQ(FindFont({missing, c}), c);
  platform::Settings::Set(platform::desktop::kFontSetting, b);
  EXPECT_EQ(FindFont({c}), b);
  setenv(platform::desktop::kFontEnvironment, a.c_str(), 1);
  // The setting still names b here, so getting a shows that the environment outranks it.
  EXPECT_EQ(FindFont({c}), a);
  // A named font that is not there does not stop the search.
  setenv(platform::desktop::kFontEnvironment, missing.c_str(), 1);
  platform::Settings::Set(platform::desktop::kFontSetting, missing);
  EXPECT_EQ(FindFont({missing, c}), c);
  // With nothing left to find the result is an empty string, which callers have to check for.
  EXPECT_EQ(FindFont({missing}), "");
}

TEST_F(Fonts, TheDefaultFontOfThisMachineIsDejaVuSans) {
  // fonts-dejavu-core is a dependency of the build.
  std::string found = FindFont();
  ASSERT_FALSE(found.empty());
  // Only the file name is compared, since the folder may differ between systems.
  EXPECT_NE(found.find("DejaVuSans.ttf"), std::string::npos);
}
}  // namespace

#include "texts/Translation.h"

namespace {
// This runs without the fixture, so a font named by the environment or the setting is the one
// examined.
TEST(FontCoverage, TheDefaultFontHasEveryLetterOfTheGamesTexts) {
  std::string font = platform::desktop::FindFont();
  ASSERT_FALSE(font.empty());
  EXPECT_TRUE(platform::desktop::FontCovers(font, platform::desktop::kNeededLetters));
  for (const LangTable* table : {&Translation::m_helpText, &Translation::m_rules, &Translation::m_rateInvitationStart,
                                 &Translation::m_eraseWarning, &Translation::language, &Translation::m_solved,
                                 &Translation::m_level, &Translation::please_wait, &Translation::ourgame})
    for (const std::string& text : *table) EXPECT_TRUE(platform::desktop::FontCovers(font, text)) << text;
}

TEST(FontCoverage, AFileThatIsNoFontCoversNothing) {
  std::string dir = platform::MakeTempFolder("picwords-fonts-");
  // If this write failed, the first check would only repeat the case of the missing file.
  ASSERT_TRUE(platform::Files::WriteAllText(dir + "/broken.ttf", "not a font"));
  EXPECT_FALSE(platform::desktop::FontCovers(dir + "/broken.ttf", "A"));
  EXPECT_FALSE(platform::desktop::FontCovers(dir + "/missing.ttf", "A"));
  std::filesystem::remove_all(dir);
}
}  // namespace
