// The scrambling tool, run as the real scramble_words program on a temporary
// data folder, and StartOperation.StartCoding in-process where the log is read.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board/StartOperation.h"
#include "board/WordFiles.h"
#include "platform/app.h"
#include "platform/headless/headless.h"
#include "platform/log.h"
#include "platform/text.h"
#include "support/log_journal.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kFile = "e:apple\nf:pomme\nr:яблоко\ns:manzana\np:maçã\ng:Apfel\ni:mela";
const std::string kOtherFile = "e:kiwi\r\nf:kiwi\r\nr:киви\r\ns:kiwi\r\np:quivi\r\ng:Kiwi\r\ni:kiwi";

using ToolRun = fixture::ProgramRun;

ToolRun RunTool(const std::vector<std::string>& args) { return fixture::RunProgram(SCRAMBLE_WORDS_PROGRAM, args); }

// The plain text a word file holds once it is unscrambled.
std::string Unscrambled(const std::string& bytes) {
  return platform::ToUtf8(StartOperation::Preobras(platform::ToUtf16(bytes), WordFiles::kScramblingKey));
}

bool IsUtf8(const std::string& bytes) { return platform::ToUtf8(platform::ToUtf16(bytes)) == bytes; }

class ScrambleTool : public ::testing::Test {
 public:
  void SetUp() override {
    data = platform::MakeTempFolder("picwords-words-");
    ASSERT_FALSE(data.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(data, ec);  // does not follow the symbolic links some tests make
  }

  std::string Path(const std::string& relative) const { return data + "/" + relative; }
  static std::string TextPath(int level, const std::string& file) {
    return "Resources/Level_" + std::to_string(level) + "/text/" + file;
  }
  void Write(const std::string& relative, const std::string& bytes) const {
    fs::create_directories(fs::path(Path(relative)).parent_path());
    std::ofstream(Path(relative), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Link(const std::string& relative, const std::string& target) const {
    fs::create_directories(fs::path(Path(relative)).parent_path());
    fs::create_symlink(target, Path(relative));
  }

  std::string data;
};

TEST_F(ScrambleTool, ScramblesEveryWordFileInPlaceAsUtf8WithoutBom) {
  // Files the pass must rewrite: folders 0 to 59, files 1 to 20.
  const std::vector<std::pair<std::string, std::string>> sources = {
      {TextPath(0, "1.txt"), " \r\n\t" + kFile + "\n\n  "},
      {TextPath(0, "20.txt"), kOtherFile},
      {TextPath(59, "7.txt"), "\xC2\xA0" + kFile + "\xE3\x80\x80"},  // Unicode white space at the ends
  };
  // Files it must leave alone.
  const std::vector<std::string> others = {
      TextPath(60, "1.txt"), TextPath(0, "21.txt"), TextPath(0, "0.txt"), TextPath(0, "01.txt"),
      "Resources/Level_00/text/1.txt", "Resources/level_1/text/1.txt", "Resources/Level_1/1.txt",
      "Resources/Level_1/text/1.TXT",
  };
  for (const auto& [path, text] : sources) Write(path, text);
  for (const auto& path : others) Write(path, kFile);
  fs::create_directories(Path(TextPath(3, "2.txt")));  // a folder, not a word file: skipped

  const ToolRun run = RunTool({data});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.Count("done"), 60) << run.output;
  EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;

  for (const auto& [path, text] : sources) {
    SCOPED_TRACE(path);
    const std::string bytes = Read(path);
    EXPECT_NE(bytes.substr(0, 3), kBom);
    EXPECT_TRUE(IsUtf8(bytes));
    EXPECT_EQ(Unscrambled(bytes), platform::ToUtf8(platform::Trim(platform::ToUtf16(text))));
    EXPECT_EQ(bytes.find("apple"), std::string::npos);
    EXPECT_EQ(bytes.find("kiwi"), std::string::npos);
  }
  // The board reads what the tool wrote.
  EXPECT_EQ(WordFiles::WordsOfItem(Read(TextPath(0, "1.txt")), u"e:", u"en:"), std::vector<std::u16string>{u"apple"});
  EXPECT_EQ(WordFiles::WordsOfItem(Read(TextPath(0, "20.txt")), u"r:", u"ru:"), std::vector<std::u16string>{u"киви"});
  for (const auto& path : others) EXPECT_EQ(Read(path), kFile) << path;
  EXPECT_TRUE(fs::is_directory(Path(TextPath(3, "2.txt"))));
}

TEST_F(ScrambleTool, SecondPassRestoresThePlainText) {
  Write(TextPath(0, "1.txt"), "\n" + kFile + "\n");
  Write(TextPath(12, "13.txt"), kOtherFile);

  ASSERT_EQ(RunTool({data}).exitCode, 0);
  const std::string scrambled = Read(TextPath(0, "1.txt"));
  const ToolRun second = RunTool({data});
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.Count("done"), 60);

  EXPECT_EQ(Read(TextPath(0, "1.txt")), kFile);  // trimmed, byte for byte
  EXPECT_EQ(Read(TextPath(12, "13.txt")), kOtherFile);
  // A third pass scrambles it the same way again.
  ASSERT_EQ(RunTool({data}).exitCode, 0);
  EXPECT_EQ(Read(TextPath(0, "1.txt")), scrambled);
}

TEST_F(ScrambleTool, DropsAByteOrderMark) {
  Write(TextPath(5, "4.txt"), kBom + kFile);
  ASSERT_EQ(RunTool({data}).exitCode, 0);
  const std::string bytes = Read(TextPath(5, "4.txt"));
  EXPECT_NE(bytes.substr(0, 3), kBom);
  EXPECT_EQ(Unscrambled(bytes), kFile);
  EXPECT_EQ(WordFiles::WordsOfItem(bytes, u"e:", u"en:"), std::vector<std::u16string>{u"apple"});
}

TEST_F(ScrambleTool, WritesDoneSixtyTimesWithNoFolderAtAll) {
  platform::Services::current().setApp(std::make_shared<platform::DesktopAppServices>("org.picwords.game", Path("nothing-here")));
  fixture::Journal().Clear();
  StartOperation operation;
  EXPECT_TRUE(operation.StartCoding());
  EXPECT_EQ(fixture::Journal().Count("done"), 60);
  EXPECT_EQ(fixture::Journal().Lines().size(), 60u);
}

struct FailingFile {
  const char* name;
  std::function<void(const ScrambleTool&, const std::string&)> make;  // makes the file at a relative path
  std::string message;                                                 // the error line, before the path
  std::string suffix;                                                  // the error line, after the path
};

// A file that cannot be handled ends the pass there: the files before it
// stay scrambled, it and the files after it stay as they were.
TEST_F(ScrambleTool, AFileThatCannotBeHandledEndsThePassNamingIt) {
  const std::vector<FailingFile> cases = {
      // Reading it fails (root reads any file, but not this one).
      {"unreadable", [](const ScrambleTool& t, const std::string& p) { t.Link(p, "/proc/self/mem"); },
       "error: Cannot read word file ", ""},
      // Read fine, but nothing can be written where it lies.
      {"unwritable", [](const ScrambleTool& t, const std::string& p) { t.Link(p, "/proc/self/status"); },
       "error: Cannot write word file ", ""},
      {"not UTF-8", [](const ScrambleTool& t, const std::string& p) { t.Write(p, "e:caf\xE9"); }, "error: Word file ",
       " is not UTF-8 text"},
      // U+B300 scrambles to a lone surrogate, which UTF-8 cannot hold.
      {"a character the key cannot keep",
       [](const ScrambleTool& t, const std::string& p) { t.Write(p, "e:\xEB\x8C\x80"); }, "error: Word file ",
       " holds characters that the scrambling key cannot keep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Write(TextPath(0, "1.txt"), kFile);
    Write(TextPath(2, "1.txt"), kOtherFile);
    c.make(*this, TextPath(2, "2.txt"));
    Write(TextPath(2, "3.txt"), kFile);
    Write(TextPath(4, "1.txt"), kFile);
    const bool isLink = fs::is_symlink(Path(TextPath(2, "2.txt")));
    const std::string failingBefore = isLink ? "" : Read(TextPath(2, "2.txt"));

    const ToolRun run = RunTool({data});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.Count(c.message + Path(TextPath(2, "2.txt")) + c.suffix), 1) << run.output;
    EXPECT_EQ(run.Count("done"), 2) << run.output;  // folders 0 and 1 only

    EXPECT_EQ(Unscrambled(Read(TextPath(0, "1.txt"))), kFile);
    EXPECT_EQ(Unscrambled(Read(TextPath(2, "1.txt"))), platform::ToUtf8(platform::Trim(platform::ToUtf16(kOtherFile))));
    if (isLink)
      EXPECT_TRUE(fs::is_symlink(Path(TextPath(2, "2.txt"))));
    else
      EXPECT_EQ(Read(TextPath(2, "2.txt")), failingBefore);
    EXPECT_EQ(Read(TextPath(2, "3.txt")), kFile);
    EXPECT_EQ(Read(TextPath(4, "1.txt")), kFile);
  }
}

TEST_F(ScrambleTool, BadUsageExitsWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {data, data}, {""}, {Path("no-such-folder")},
  };
  Write(TextPath(0, "1.txt"), kFile);
  for (const auto& args : cases) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.Count("done"), 0) << run.output;
  }
  EXPECT_EQ(RunTool({}).output.rfind("usage: scramble_words <data folder>", 0), 0u);
  EXPECT_EQ(Read(TextPath(0, "1.txt")), kFile);
}

}  // namespace
