// The layering check (scripts/check_layers.sh) on small trees made for each
// case, and on the game's own tree.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

// PICWORDS_SOURCE_DIR is set at build time, so the script is found whatever folder the tests are
// run from.
const std::string kScript = std::string(PICWORDS_SOURCE_DIR) + "/scripts/check_layers.sh";

// Naming bash as the program means the script file needs no execute permission; the tree to check
// is its only argument.
fixture::ProgramRun Check(const std::string& root) { return fixture::RunProgram("bash", {kScript, root}); }

// A fresh folder of this process (builds may run their tests side by side).
fs::path FreshFolder(const std::string& name) {
  // The process id keeps parallel test processes apart, and the name keeps the trees of one
  // process apart. Two callers using the same name would delete each other's files through the
  // next line.
  const fs::path root = fs::path(::testing::TempDir()) / ("layers_" + std::to_string(getpid()) + "_" + name);
  // A run that died before its own cleanup can leave files under a reused process id, and the
  // check would read them as part of the new tree.
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

// A project of two layers, "low" below "high", plus the files of a case
// (relative path to text; a case may replace the root file).
fs::path MakeTree(const std::string& name, const std::map<std::string, std::string>& files) {
  const fs::path root = FreshFolder(name);
  // These defaults pass the check as they stand. The second add_subdirectory sits indented inside
  // an if block, so the order "low high" comes out right only if the script reads nested entries
  // too.
  std::map<std::string, std::string> all = {
      {"CMakeLists.txt", "project(x)\nadd_subdirectory(low)\nif(TESTS)\n  add_subdirectory(high)\nendif()\n"},
      {"low/CMakeLists.txt", "picwords_library(low)\n"},
      {"low/a.h", "#pragma once\n"},
      {"high/CMakeLists.txt", "picwords_library(high DEPS picwords_low)\n"},
      {"high/c.h", "#pragma once\n#include \"low/a.h\"\n"},
  };
  // Assignment replaces a default of the same path; insert would silently keep the default and the
  // case would test nothing.
  for (const auto& [path, text] : files) all[path] = text;
  for (const auto& [path, text] : all) {
    fs::create_directories((root / path).parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the script starts.
    std::ofstream(root / path) << text;
  }
  return root;
}

struct Case {
  const char* name;
  std::map<std::string, std::string> files;
  // 0 when nothing points upward, 1 when something does; a tree with no root file gives 2 and has
  // its own test below.
  int exitCode;
  const char* says;  // a line the check prints
};

}  // namespace

TEST(LayeringCheck, FindsEveryIncludeAndLinkThatGoesUpward) {
  const Case cases[] = {
      {"downward only", {{"low/b.cpp", "#include \"low/a.h\"\n#include <vector>\n"}}, 0,
       "check_layers: every folder depends only on those before it: low high"},
      {"upward include", {{"low/b.cpp", "#include \"low/a.h\"\n\n#include \"high/c.h\"\n"}}, 1,
       "low/b.cpp:3: low includes high/c.h, of high, which comes after it"},
      {"upward include in a subfolder, bracketed and spaced", {{"low/deep/d.h", "  #  include <high/c.h>\n"}}, 1,
       "low/deep/d.h:1: low includes high/c.h, of high, which comes after it"},
      {"a later folder named in a comment", {{"low/b.cpp", "// was in \"high/c.h\" before\n"}}, 0,
       "check_layers: every folder depends only on those before it: low high"},
      {"upward link in the folder", {{"low/CMakeLists.txt", "picwords_library(low DEPS picwords_high)\n"}}, 1,
       "low/CMakeLists.txt:1: low links picwords_high, of high, which comes after it"},
      {"upward link declared in the root, over two lines",
       {{"CMakeLists.txt",
         "add_subdirectory(low)\nadd_subdirectory(high)\ntarget_link_libraries(picwords_low PUBLIC  # why\n"
         "  picwords_high)\ntarget_link_libraries(picwords_high PUBLIC picwords_low)\n"}},
       1, "CMakeLists.txt:3: low links picwords_high, of high, which comes after it"},
      {"a library whose name only starts like a later folder's",
       {{"low/CMakeLists.txt", "picwords_library(low DEPS picwords_highway)\n"}}, 0,
       "check_layers: every folder depends only on those before it: low high"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's position in the array serves as folder name, because the descriptions hold spaces
    // and commas. This needs c to be a reference into the array, not a copy.
    const fs::path root = MakeTree(std::to_string(&c - cases), c.files);
    const fixture::ProgramRun run = Check(root.string());
    // Removed before the checks below; the output is already held in run.
    fs::remove_all(root);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_EQ(run.Count(c.says), 1) << run.output;
  }
}

// Two includes and one link make the 3. high/e.h is never created, so an include counts by its
// path alone.
TEST(LayeringCheck, CountsEveryProblemAndNamesTheOrder) {
  const fs::path root = MakeTree("several", {{"low/b.cpp", "#include \"high/c.h\"\n#include \"high/e.h\"\n"},
                                             {"low/CMakeLists.txt", "picwords_library(low DEPS picwords_high)\n"}});
  const fixture::ProgramRun run = Check(root.string());
  fs::remove_all(root);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.Count("check_layers: 3 upward dependencies; the order is: low high"), 1) << run.output;
}

TEST(LayeringCheck, ATreeWithoutARootFileIsAnError) {
  // MakeTree can't be used here, since it always writes a root file.
  const fs::path root = FreshFolder("empty");
  const fixture::ProgramRun run = Check(root.string());
  fs::remove_all(root);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.Says("no CMakeLists.txt")) << run.output;
}

// The game itself: its subsystems depend one way, in the root file's order.
TEST(LayeringCheck, TheGameDependsOneWay) {
  // This root is the real source tree, so unlike the other tests nothing is removed afterwards.
  const fixture::ProgramRun run = Check(PICWORDS_SOURCE_DIR);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Adding, renaming or moving a subsystem in the root file means changing this list as well.
  EXPECT_TRUE(run.Says("platform texts progress screens board hints levels ads screendata")) << run.output;
}
