#pragma once
// Shared helpers of the progress tests: a private persistent folder per
// test, the records the tests save, and a plain text form of a record that
// the .NET peer prints the same way.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/headless/headless.h"
#include "platform/log.h"
#include "progress/SaveValue.h"
#include "progress/SavesValuesData.h"
#include "progress/SavesXMLLogic.h"
#include "support/log_journal.h"

namespace progress_test {

using platform::MakeTempFolder;

// A fresh platform context whose persistent folder is a fresh temporary
// one; the store starts afresh under it.
class SaveFolder {
 public:
  SaveFolder() : root_(MakeTempFolder("picwords-progress-")) {
    persistent_ = root_ + "/persistent";
    std::filesystem::create_directories(persistent_);
    context_.services().setApp(
        std::make_shared<platform::DesktopAppServices>("org.picwords.game", root_, persistent_));
    fixture::Journal().Clear();
  }
  ~SaveFolder() {
    std::error_code ec;
    // Give back write permission that a test may have taken away.
    for (auto& e : std::filesystem::recursive_directory_iterator(root_, ec))
      if (e.is_directory(ec)) ::chmod(e.path().c_str(), 0755);
    ::chmod(root_.c_str(), 0755);
    std::filesystem::remove_all(root_, ec);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  const std::string& root() const { return root_; }
  const std::string& persistent() const { return persistent_; }
  std::string file() const { return persistent_ + "/save.plomex"; }

 private:
  platform::FreshServices context_;
  std::string root_, persistent_;
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline int ErrorLines(const std::string& text) { return fixture::Journal().Count(platform::LogLevel::Error, text); }

inline int AllErrorLines() { return static_cast<int>(fixture::Journal().Texts(platform::LogLevel::Error).size()); }

// A player some way into the game: Russian, level 3 of Russian in play with
// solved words and hints, other languages at other levels.
inline SaveValue PlayedRecord() {
  SaveValue s;
  s.lanindex = 2;
  s.coins = 1234;
  s.sound = false;
  s.rate = true;
  s.progress_ended_levels = {1, 0, 3, 0, 12, 0, 7};
  s.indexSolvedWords[2] = {4, 0, 11, 7};
  s.smallhint[2] = {5, 5, 9};
  s.bighint[2] = {5};
  s.dopsmall[2] = {0, 0, 0, 0, -1, -1, 0, -1, 0, 2, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};
  s.indexSolvedWords[4] = {19};
  s.dopsmall[4].clear();  // reset language: the board refills it
  s.dopsmall[6] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 3};
  s.smallhint[6] = {19};
  return s;
}

// One member per line, in file order, lists as comma-separated values.
inline std::string Text(const SavesValuesData& d) {
  std::ostringstream out;
  auto list = [&](const std::vector<int>& v) {
    for (std::size_t i = 0; i < v.size(); ++i) out << (i ? "," : "") << v[i];
  };
  out << "lanindex=" << d.lanindex << "\n";
  out << "coins=" << d.coins << "\n";
  out << "sound=" << (d.sound ? 1 : 0) << "\n";
  out << "rate=" << (d.rate ? 1 : 0) << "\n";
  out << "progress_ended_levels=";
  list(std::vector<int>(d.progress_ended_levels.begin(), d.progress_ended_levels.end()));
  out << "\n";
  auto lists = [&](const char* name, const LanguageLists& lls) {
    for (std::size_t l = 0; l < lls.size(); ++l) {
      out << name << "[" << l << "]=";
      list(lls[l]);
      out << "\n";
    }
  };
  lists("indexSolvedWords", d.indexSolvedWords);
  lists("smallhint", d.smallhint);
  lists("dopsmall", d.dopsmall);
  lists("bighint", d.bighint);
  return out.str();
}

inline std::string FixturePath(const std::string& name) {
  return std::string(PICWORDS_FIXTURES_DIR) + "/progress/" + name;
}

}  // namespace progress_test
