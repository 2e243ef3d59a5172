// The log: which lines reach standard error at which setting, how much a
// journal keeps, and that nothing is kept without one.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/logjournal.h"
#include "support/log_journal.h"

namespace {

using platform::Log;
using platform::LogJournal;
using platform::LogLevel;

// Standard error as the echo writes it, for the life of the capture.
class StandardErrorCapture {
 public:
  // Members are initialised in declaration order, so text_ exists before its buffer is handed to
  // std::cerr. The rdbuf call returns the buffer that was in use, which previous_ keeps for the
  // destructor.
  StandardErrorCapture() : previous_(std::cerr.rdbuf(text_.rdbuf())) {}
  // The echo stops first, so a test that ends while echoing leaves none on for the next one.
  // std::cerr must get its old buffer back here, because text_ is destroyed straight after this
  // body and the stream would be left pointing at a dead buffer.
  ~StandardErrorCapture() {
    Log::StopEcho();
    std::cerr.rdbuf(previous_);
  }
  // A copy would put the old buffer back a second time, possibly while the other capture is still
  // in use.
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* previous_;
};

// One line for each level, lowest first. The tests compare exact text and order, so a change here
// has to be carried into their expected strings.
void WriteOneOfEach() {
  Log::Debug("загаданное слово - KIWI");
  Log::Warning("save.plomex: cannot be written: Is a directory");
  Log::Error("Файл сохранений не найден");
}

TEST(Log, EchoShowsTheLinesAtTheChosenLevelAndAbove) {
  const std::string debug = "загаданное слово - KIWI\n";
  const std::string warning = "warning: save.plomex: cannot be written: Is a directory\n";
  const std::string error = "error: Файл сохранений не найден\n";
  struct Case {
    const char* name;
    // With nullopt EchoFrom is not called at all, which is a different case from any level.
    std::optional<LogLevel> lowest;
    std::string printed;
  };
  const Case cases[] = {
      {"no echo asked for", std::nullopt, ""},
      {"the desktop's default", LogLevel::Warning, warning + error},
      {"verbose", LogLevel::Debug, debug + warning + error},
      {"errors only", LogLevel::Error, error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so the text starts empty and the previous case's echo has already
    // been stopped by its capture's destructor.
    StandardErrorCapture capture;
    if (c.lowest) Log::EchoFrom(*c.lowest);
    WriteOneOfEach();
    EXPECT_EQ(capture.text(), c.printed);
  }
}

TEST(Log, ASecondEchoSettingReplacesTheFirst) {
  StandardErrorCapture capture;
  Log::EchoFrom(LogLevel::Debug);
  // If the first echo stayed on beside this one, the debug line would show and the warning and
  // error would be printed twice. The exact comparison below catches both.
  Log::EchoFrom(LogLevel::Warning);
  WriteOneOfEach();
  EXPECT_EQ(capture.text(),
            "warning: save.plomex: cannot be written: Is a directory\nerror: Файл сохранений не найден\n");
  Log::StopEcho();
  Log::Error("after the echo stopped");
  EXPECT_EQ(capture.text().find("after the echo stopped"), std::string::npos);
}

TEST(Log, EveryLevelReachesTheJournalWhateverTheEcho) {
  StandardErrorCapture capture;
  // The echo is set to errors only, so the debug and warning lines found below can't have depended
  // on it.
  Log::EchoFrom(LogLevel::Error);
  // The journal is shared with other tests, so the count of three holds only after a clear.
  fixture::Journal().Clear();
  WriteOneOfEach();
  const std::vector<platform::LogLine> lines = fixture::Journal().Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Debug);
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[2].level, LogLevel::Error);
  // The journal holds the bare message; the "warning: " prefix seen in the echo tests is not part
  // of it.
  EXPECT_EQ(fixture::Journal().Texts(LogLevel::Warning),
            std::vector<std::string>{"save.plomex: cannot be written: Is a directory"});
  EXPECT_EQ(fixture::Journal().Count(LogLevel::Error, "Файл сохранений не найден"), 1);
  // The same text counts once under Error and not at all under Debug, so the level has to match as
  // well as the text.
  EXPECT_EQ(fixture::Journal().Count(LogLevel::Debug, "Файл сохранений не найден"), 0);
}

TEST(Log, AJournalKeepsOnlyTheNewestLinesItHasRoomFor) {
  struct Case {
    size_t capacity;
    int written;
  };
  // The pairs cover an empty journal, a part-filled one, an exactly full one, one line too many,
  // several times round, a single place and no room at all.
  const Case cases[] = {{8, 0}, {8, 5}, {8, 8}, {8, 9}, {8, 8 * 3 + 5}, {1, 4}, {0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.capacity) + " lines of room, " + std::to_string(c.written) + " written");
    // The test shares ownership, so the journal can still be read after Detach, which takes only
    // the raw pointer.
    auto journal = std::make_shared<LogJournal>(c.capacity);
    Log::Attach(journal);
    for (int i = 0; i < c.written; ++i) Log::Debug("line " + std::to_string(i));
    Log::Detach(journal.get());
    Log::Debug("after the journal was detached");

    const int kept = std::min(c.written, static_cast<int>(c.capacity));
    const auto lines = journal->Lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kept));
    for (int k = 0; k < kept; ++k) {
      EXPECT_EQ(lines[static_cast<size_t>(k)].text, "line " + std::to_string(c.written - kept + k));
    }
    if (c.written > kept) {
      EXPECT_EQ(journal->Count("line 0"), 0);
    }
  }
}

TEST(Log, AJournalClearedWhenFullFillsAgainInOrder) {
  LogJournal journal(3);
  // Four lines into three places, so the journal has already dropped one when it is cleared. Clear
  // must forget that state too, or "e" and "f" could come back out of order.
  for (const char* text : {"a", "b", "c", "d"}) journal.Take(LogLevel::Debug, text);
  journal.Clear();
  EXPECT_TRUE(journal.Lines().empty());
  for (const char* text : {"e", "f"}) journal.Take(LogLevel::Error, text);
  EXPECT_EQ(journal.Texts(LogLevel::Error), (std::vector<std::string>{"e", "f"}));
}

TEST(Log, ALongRunKeepsNoMoreThanTheTestJournalsRoom) {
  fixture::Journal().Clear();
  // Five times the room and 17 more, so the end does not fall on a multiple of the capacity unless
  // that divides 17.
  const int written = static_cast<int>(fixture::kJournalLines) * 5 + 17;
  for (int i = 0; i < written; ++i) Log::Debug(std::to_string(i));
  const auto lines = fixture::Journal().Lines();
  ASSERT_EQ(lines.size(), fixture::kJournalLines);
  EXPECT_EQ(lines.front().text, std::to_string(written - static_cast<int>(fixture::kJournalLines)));
  EXPECT_EQ(lines.back().text, std::to_string(written - 1));
}

TEST(Log, WithoutAJournalNoLineIsKept) {
  // The shipped game's state: no journal, so the lines are gone once written.
  Log::DropJournal();
  EXPECT_EQ(Log::Journal(), nullptr);
  for (int i = 0; i < 10000; ++i) Log::Debug("загаданное слово - KIWI");
  Log::Error("Файл сохранений не найден");

  LogJournal& later = Log::KeepJournal(16);
  EXPECT_EQ(Log::Journal(), &later);
  EXPECT_TRUE(later.Lines().empty()) << "lines written with no journal were kept somewhere";
  Log::Debug("now kept");
  EXPECT_EQ(later.Texts(LogLevel::Debug), std::vector<std::string>{"now kept"});
}

// The second call must ignore its capacity of 2 and return the journal already in place with its
// lines, so references taken earlier stay good.
TEST(Log, KeepingAJournalTwiceKeepsTheFirst) {
  LogJournal& first = fixture::Journal();
  Log::Debug("written before");
  LogJournal& again = Log::KeepJournal(2);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.capacity(), fixture::kJournalLines);
  EXPECT_TRUE(again.Contains("written before"));
}

TEST(Log, LinesFromManyThreadsAreKeptWholeAndEachThreadsInOrder) {
  // The 12000 lines written must at least fill the journal, as the size check below expects it
  // full. Raise these numbers if kJournalLines grows past that.
  constexpr int kThreads = 4, kEach = 3000;
  fixture::Journal().Clear();
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) Log::Debug(std::to_string(t) + ":" + std::to_string(i));
    });
  for (auto& w : writers) w.join();

  const auto lines = fixture::Journal().Lines();
  ASSERT_EQ(lines.size(), fixture::kJournalLines);
  // Starting at -1 lets index 0 pass as a thread's first line.
  std::vector<int> last(kThreads, -1);
  for (const auto& line : lines) {
    const size_t colon = line.text.find(':');
    ASSERT_NE(colon, std::string::npos) << line.text;
    const int t = std::stoi(line.text.substr(0, colon));
    const int i = std::stoi(line.text.substr(colon + 1));
    ASSERT_TRUE(t >= 0 && t < kThreads) << line.text;
    // Only a rise is asked for, not steps of one from zero: a thread's early lines may have been
    // dropped. A repeated line fails as well, since the index must be strictly greater.
    EXPECT_GT(i, last[static_cast<size_t>(t)]) << line.text;
    last[static_cast<size_t>(t)] = i;
  }
}

}  // namespace
