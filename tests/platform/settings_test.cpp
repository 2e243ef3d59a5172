// The settings file: what is read, what is refused and what the log says
// about it (line numbers and key names, never a value).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "support/log_journal.h"

using platform::Settings;

namespace {

// Forty-eight hexadecimal digits in both cases, which the loader accepts. Cutting or adding a
// digit gives the refused keys in the table.
const std::string kKey = "0123456789abcdefABCDEF0123456789abcdef0123456789";

std::string Invalid(int line, const std::string& key) {
  return "settings: line " + std::to_string(line) + ": invalid value for \"" + key + "\", the default is used";
}

// What Get must return for a key the file leaves out or gives an invalid value. Each case lays its
// own accepted values over this map.
std::map<std::string, std::string> Defaults() {
  return {{Settings::kAdAppKey, std::string(48, '0')},
          {Settings::kDeveloperPage, ""},
          {Settings::kAppIdentifier, "org.picwords.game"},
          {Settings::kDesktopFont, ""}};
}

// Every value written in the file, and every line without "=" (which may be
// a value on its own), as the log must never show them.
std::vector<std::string> WrittenValues(const std::string& text) {
  // The key is looked for in every case, even one whose text doesn't contain it.
  std::vector<std::string> out{kKey};
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    size_t eq = line.find('=');
    // Cut at the first "=" only, so a value with its own "=" such as "dev?id=7#top" stays whole.
    std::string v = eq == std::string::npos ? line : line.substr(eq + 1);
    size_t b = v.find_first_not_of(" \t\r");
    if (b == std::string::npos) continue;
    // Spaces, tabs and carriage returns are trimmed from both ends, since a log line could show
    // the value without them and the search would miss it.
    v = v.substr(b, v.find_last_not_of(" \t\r") - b + 1);
    // Very short values are left out, as they could turn up in a message by chance; "../x" has
    // exactly four bytes and is still checked. Comment lines are not values.
    if (v.size() >= 4 && v[0] != '#') out.push_back(v);
  }
  return out;
}

// Each test gets its own folder. The settings outlive a test, so TearDown resets them and later
// tests don't see what was loaded here.
struct SettingsFile : ::testing::Test {
  std::string dir = platform::MakeTempFolder("picwords-settings-");
  void TearDown() override {
    Settings::Reset();
    std::filesystem::remove_all(dir);
  }
};

}  // namespace

TEST_F(SettingsFile, ReadsWhatItAcceptsAndLogsEachRefusedLineWithoutItsValue) {
  // Text writes a file, Folder puts a directory at the path, and Missing creates nothing there.
  enum class Source { Text, Folder, Missing };
  struct Case {
    const char* what;
    std::string text;
    std::map<std::string, std::string> values;  // what differs from the defaults
    std::vector<std::string> log;
    Source source = Source::Text;
    // This is also the offset at which `text` is written, so `text` has to begin with a newline to
    // end the long line.
    size_t hugeLine = 0;  // bytes of a first line written before `text`
  };
  // Some rules shown by the rows: a refused line also cancels an earlier good one for its key, so
  // "org.example.first" followed by "../x" gives the default. A "#" after a value belongs to the
  // value, which makes the ad key invalid. An unknown key is quoted only if it looks like a key
  // name, since it might be a secret put on the wrong side. The capped line has 14 bytes before
  // its 4096 letters, 4110 in all.
  const std::vector<Case> cases = {
      {"a whole file: comments, blank lines, CRLF, spaces, a '#' inside a value, no last newline",
       "# build settings\r\n\r\n  app.identifier = com.example.word_game-2 \r\n"
       "store.developer_page=https://store.example/dev?id=7#top\r\nads.app_key\t=\t" +
           kKey + "\r\n   # an indented comment\r\ndesktop.font = /opt/fonts/My Font.ttf",
       {{Settings::kAppIdentifier, "com.example.word_game-2"},
        {Settings::kDeveloperPage, "https://store.example/dev?id=7#top"},
        {Settings::kAdAppKey, kKey},
        {Settings::kDesktopFont, "/opt/fonts/My Font.ttf"}},
       {}},
      {"an identifier climbing out of the data folder", "app.identifier = ../../../../tmp/x\n", {},
       {Invalid(1, "app.identifier")}},
      {"an empty identifier", "\napp.identifier =\n", {}, {Invalid(2, "app.identifier")}},
      {"identifiers that are not reverse-domain names",
       "app.identifier = org..game\napp.identifier = .org.game\napp.identifier = org.game.\n"
       "app.identifier = org/picwords.game\napp.identifier = picwords\napp.identifier = org.picw\xC3\xB6rds\n"
       "app.identifier = org.picwords game\n",
       {},
       {Invalid(1, "app.identifier"), Invalid(2, "app.identifier"), Invalid(3, "app.identifier"),
        Invalid(4, "app.identifier"), Invalid(5, "app.identifier"), Invalid(6, "app.identifier"),
        Invalid(7, "app.identifier")}},
      {"a byte-order mark before the first key", "\xEF\xBB\xBF" "ads.app_key = " + kKey + "\n",
       {{Settings::kAdAppKey, kKey}}, {}},
      {"a comment after a value", "ads.app_key = " + kKey + " # the live key\n", {}, {Invalid(1, "ads.app_key")}},
      {"ad keys that are not 48 hexadecimal digits",
       "ads.app_key = " + kKey.substr(1) + "\nads.app_key = " + kKey + "0\nads.app_key = " + kKey.substr(1) +
           "g\nads.app_key =\n",
       {},
       {Invalid(1, "ads.app_key"), Invalid(2, "ads.app_key"), Invalid(3, "ads.app_key"), Invalid(4, "ads.app_key")}},
      {"a valid value, then an invalid one for the same key",
       "app.identifier = org.example.first\napp.identifier = ../x\n", {}, {Invalid(2, "app.identifier")}},
      {"misspelt keys", "ads.appkey = " + kKey + "\nApp.Identifier = org.example.other\n", {},
       {"settings: line 1: unknown key \"ads.appkey\", ignored",
        "settings: line 2: unknown key \"App.Identifier\", ignored"}},
      {"a key that is no key name is not shown", kKey + " = store\n", {},
       {"settings: line 1: unknown key, ignored"}},
      {"lines without a key or an \"=\"", "app.identifier org.example.spaced\n" + kKey + "\n= orphan-value\n", {},
       {"settings: line 1: no \"=\" in the line, ignored", "settings: line 2: no \"=\" in the line, ignored",
        "settings: line 3: no key before \"=\", ignored"}},
      {"a line over the length cap, then a good line",
       "ads.app_key = " + std::string(Settings::kMaxLineBytes, 'a') + "\nstore.developer_page = https://store.example/dev\n",
       {{Settings::kDeveloperPage, "https://store.example/dev"}},
       {"settings: line 1: longer than 4096 bytes, ignored"}},
      {"a 200 MB line, then a good line", "\napp.identifier = org.example.after\n",
       {{Settings::kAppIdentifier, "org.example.after"}},
       {"settings: line 1: longer than 4096 bytes, ignored"}, Source::Text, 200u << 20},
      {"a folder given as the file", "", {}, {"settings: the settings file cannot be read"}, Source::Folder},
      {"no such file", "", {}, {"settings: the settings file cannot be read"}, Source::Missing},
  };

  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new name for each case, so no file or folder from an earlier one is in the way.
    const std::string path = dir + "/settings" + std::to_string(++n) + ".conf";
    if (c.source == Source::Folder) std::filesystem::create_directory(path);
    if (c.source == Source::Text) {
      // Binary mode keeps the line endings and the byte-order mark exactly as the table spells
      // them.
      std::ofstream out(path, std::ios::binary);
      if (c.hugeLine) {
        // The line's bulk is a hole in the file: 200 MB to read, none on disk.
        out << "ads.app_key = ";
        out.seekp(static_cast<std::streamoff>(c.hugeLine));
      }
      out << c.text;
      ASSERT_TRUE(out.good());
    }
    // Something set before the load must not survive it.
    Settings::Set(Settings::kDeveloperPage, "https://left.over/page");
    // Cleared right before the load, so the comparison below sees nothing logged earlier.
    fixture::Journal().Clear();

    // The result tells only whether the file could be read. A file whose every line is refused
    // still gives true; the folder and the missing file give false.
    EXPECT_EQ(Settings::Load(path), c.source == Source::Text);

    std::map<std::string, std::string> expected = Defaults();
    for (const auto& [key, value] : c.values) expected[key] = value;
    // All four keys are checked in each case, so a value that changed without being named in the
    // row fails, as does the leftover page when loading fails.
    for (const auto& [key, value] : expected) EXPECT_EQ(Settings::Get(key), value) << key;
    std::vector<std::string> log;
    for (const auto& line : fixture::Journal().Lines()) log.push_back(line.text);
    // The whole list is compared, so an extra, missing or reordered message fails too.
    EXPECT_EQ(log, c.log);
    // Looks for each written value anywhere inside each logged line, which would also catch a leak
    // in a message that the row itself expects.
    for (const std::string& value : WrittenValues(c.text))
      for (const std::string& line : log) EXPECT_EQ(line.find(value), std::string::npos) << line;
  }
}
