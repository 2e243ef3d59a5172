// Calls into a higher subsystem go through what the screens wire: a component
// built without that wiring says so once in the error log and still starts;
// the game's own screens leave nothing unwired.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/CreateButtonWithImage.h"
#include "board/MainLogic.h"
#include "platform/log.h"
#include "screens/LanguageButton.h"
#include "support/board_fixture.h"
#include "support/log_journal.h"

namespace {

std::vector<std::string> Errors() { return fixture::Journal().Texts(platform::LogLevel::Error); }

struct Case {
  const char* name;
  const char* component;  // the error names it
  std::function<void(fixture::Board&)> build;
};

}  // namespace

TEST(Wiring, AnUnwiredComponentLogsOneErrorNamingItself) {
  const Case cases[] = {
      {"board without an ad manager", "MainLogic",
       [](fixture::Board& b) {
         fixture::LoadLevel({"apple", "pear"});
         b.h.Open(screens::kBoard);
         b.h.FindAny("Board")->Own<MainLogic>()->admediaManager = nullptr;
       }},
      {"picture tiles without hints beside them", "CreateButtonWithImage",
       [](fixture::Board& b) { b.h.engine().CreateRoot("Pictures")->AddComponent<CreateButtonWithImage>(); }},
      {"language choice without the tile count reset", "LanguageButton",
       [](fixture::Board& b) { b.h.engine().CreateRoot("Chooser")->AddComponent<LanguageButton>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Translation::languageindex = 0;  // the language choice may leave -1
    fixture::Board b;
    b.Save([](SaveValue&) {});  // a player who has played before: no missing-file line
    fixture::Journal().Clear();
    c.build(b);
    b.h.RunFrames(3);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(errors[0].rfind(std::string(c.component) + ": ", 0), 0u) << errors[0];
  }
}

TEST(Wiring, TheGamesScreensWireEverything) {
  for (int screen : {screens::kLanguageChoice, screens::kBoard}) {
    SCOPED_TRACE(screen);
    // Screen 0 takes the saved language, -1 for a record that has none yet.
    Translation::languageindex = 0;
    fixture::Board b;
    b.Save([](SaveValue&) {});
    fixture::LoadLevel({"apple", "pear"});
    fixture::Journal().Clear();
    b.h.Open(screen);
    b.h.RunFrames(3);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
  }
}
