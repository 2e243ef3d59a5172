// build_content_pack <authoring folder> <output folder>
//
// Builds the game's content packs from a level author's folder. Every level
// folder <authoring>/Resources/Level_<N> (N 0..59) holds up to twenty
// pictures image/<i>.jpg and word files text/<i>.txt (i 1..20). Five levels
// make a pack: levels 0 to 4 pack 0, 5 to 9 pack 1, and so on. Each pack
// with at least one level folder becomes the zip archive
// <output>/ContentBundles/level_<p>, whose entries are
// "Assets/Resources/level_<N>/image/<i>.jpg" and
// "Assets/Resources/level_<N>/text/<i>.txt".
//
// The level list <output>/LevelList (a zip archive too) gets one thumbnail
// per level, "level_<N>.jpg": the level folder's thumbnail.jpg, or without
// one the level's first picture.
//
// The word files must be scrambled already (scramble_words does that); a
// plain one is refused. A level the board could never complete is refused
// (tools/level_check.h says what that is), with the level, the file and the
// language named. Every picture is decoded once the pack is written, with
// the game's own loader, so a pack that builds is a pack the game reads.
//
// Warnings (the build goes on): files in image/ or text/ that the game never
// looks for (such as "01.jpg" or "21.txt"), and a level folder with nothing
// in it. Anything else in a level folder, such as the picture/ sources that
// rasterize_pictures reads, is neither packed nor warned about.
//
// Exit code: 0 when every pack was written, 1 when a file could not be read,
// a word file is plain, a level cannot be completed, a picture cannot be
// decoded, a pack could not be written, or there is no level folder at all;
// 2 on bad usage or a missing authoring folder.

#include <zip.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "level_check.h"
#include "levels/ContentPack.h"
#include "levels/LevelList.h"
#include "platform/bundles.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevelFolders = 60;
constexpr int kWordNumbers = 20;

struct Entry {
  std::string assetPath;  // the entry's name in its archive
  std::string sourcePath;
  bool picture = false;
  std::vector<std::uint8_t> bytes;
};

void Usage(std::ostream& out) {
  out << "usage: build_content_pack <authoring folder> <output folder>\n"
         "Packs <authoring>/Resources/Level_<N>/{image/<i>.jpg,text/<i>.txt} (N 0..59, i 1..20)\n"
         "into <output>/ContentBundles/level_<N/5>. Word files must be scrambled first\n"
         "(scramble_words <authoring folder>).\n";
}

// True when the name is "<i>.<ext>" with i a word number the game looks for.
bool IsWordNumberFile(const std::string& name, const std::string& ext) {
  for (int i = 1; i <= kWordNumbers; ++i)
    if (name == std::to_string(i) + ext) return true;
  return false;
}

void WarnStrayFiles(const std::string& folder, const std::string& ext, const std::string& levelName) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& item : fs::directory_iterator(folder, ec)) {
    const std::string name = item.path().filename().string();
    if (!IsWordNumberFile(name, ext))
      std::cerr << "build_content_pack: warning: " << levelName << ": " << item.path().string()
                << " is not looked for by the game (names are 1" << ext << " to 20" << ext << ")\n";
  }
}

// A scrambled word file holds no ASCII colon: the key lifts every ASCII
// character out of ASCII, and each language line of a plain file has one.
bool LooksPlain(const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t b : bytes)
    if (b == ':') return true;
  return false;
}

// Writes the pack's archive; libzip writes beside it and renames at close,
// so an earlier pack of the same name stays whole until the new one is done.
bool WritePack(const std::string& path, std::vector<Entry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    std::cerr << "build_content_pack: cannot create " << path << ": " << zip_error_strerror(&ze) << "\n";
    zip_error_fini(&ze);
    return false;
  }
  for (Entry& e : entries) {
    zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
    zip_int64_t index =
        source ? zip_file_add(archive, e.assetPath.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      std::cerr << "build_content_pack: cannot add " << e.assetPath << " to " << path << ": " << zip_strerror(archive)
                << "\n";
      zip_discard(archive);
      return false;
    }
    // JPEG is compressed already.
    if (e.picture) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) {
    std::cerr << "build_content_pack: cannot write " << path << ": " << zip_strerror(archive) << "\n";
    zip_discard(archive);
    return false;
  }
  return true;
}

// Reads the written pack back as the game does.
bool CheckPack(const std::string& path, const std::vector<Entry>& entries) {
  auto bundle = platform::OpenContentBundle(path);
  if (!bundle) {
    std::cerr << "build_content_pack: the written pack " << path << " cannot be opened\n";
    return false;
  }
  for (const Entry& e : entries) {
    const bool ok = e.picture ? bundle->LoadPicture(e.assetPath) != nullptr : bundle->LoadText(e.assetPath).has_value();
    if (!ok) {
      std::cerr << "build_content_pack: " << e.sourcePath
                << (e.picture ? " is not a JPEG picture the game can decode (at most 4096x4096)\n"
                              : " cannot be read back from the pack\n");
      return false;
    }
  }
  return true;
}

// The level list's entry for a level: its thumbnail.jpg, else the picture
// of its lowest word number.
std::optional<Entry> Thumbnail(const std::string& folder, int firstPicture, int level) {
  std::string source = folder + "/thumbnail.jpg";
  if (!platform::Files::FileExists(source)) source = folder + "/image/" + std::to_string(firstPicture) + ".jpg";
  auto bytes = platform::Files::ReadAllBytes(source);
  if (!bytes) {
    std::cerr << "build_content_pack: cannot read " << source << "\n";
    return std::nullopt;
  }
  return Entry{LevelList::ThumbnailPath(level), source, true, std::move(*bytes)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    Usage(std::cout);
    return 0;
  }
  if (argc != 3 || argv[1][0] == '\0' || argv[2][0] == '\0') {
    Usage(std::cerr);
    return 2;
  }
  std::string authoring = argv[1], output = argv[2];
  while (authoring.size() > 1 && authoring.back() == '/') authoring.pop_back();
  while (output.size() > 1 && output.back() == '/') output.pop_back();
  if (!platform::Files::DirectoryExists(authoring)) {
    std::cerr << "build_content_pack: no such folder: " << authoring << "\n";
    return 2;
  }

  // Pack number -> its entries, in level and probe order.
  std::map<int, std::vector<Entry>> packs;
  std::map<int, int> levelsInPack;
  std::vector<Entry> listEntries;
  for (int level = 0; level < kLevelFolders; ++level) {
    const std::string levelName = "Level_" + std::to_string(level);
    const std::string folder = authoring + "/Resources/" + levelName;
    if (!platform::Files::DirectoryExists(folder)) continue;
    const int pack = ContentPack::PackNumber(level);
    ++levelsInPack[pack];
    std::vector<Entry>& entries = packs[pack];
    WarnStrayFiles(folder + "/image", ".jpg", levelName);
    WarnStrayFiles(folder + "/text", ".txt", levelName);

    std::set<int> pictures, words;
    std::vector<level_check::WordFile> wordFiles;
    for (int n : ContentPack::kProbeOrder) {
      for (bool picture : {true, false}) {
        const std::string source =
            folder + (picture ? "/image/" : "/text/") + std::to_string(n) + (picture ? ".jpg" : ".txt");
        if (!platform::Files::FileExists(source)) continue;
        auto bytes = platform::Files::ReadAllBytes(source);
        if (!bytes) {
          std::cerr << "build_content_pack: cannot read " << source << "\n";
          return 1;
        }
        if (!picture && LooksPlain(*bytes)) {
          std::cerr << "build_content_pack: " << source << " is a plain word file; scramble the folder first "
                    << "(scramble_words " << authoring << ")\n";
          return 1;
        }
        (picture ? pictures : words).insert(n);
        if (!picture) wordFiles.push_back({n, source, std::string(bytes->begin(), bytes->end())});
        entries.push_back({picture ? ContentPack::ImagePath(level, n) : ContentPack::TextPath(level, n), source,
                           picture, std::move(*bytes)});
      }
    }
    if (pictures.empty() && words.empty()) {
      std::cerr << "build_content_pack: warning: " << levelName << " holds no pictures and no word files\n";
      continue;
    }
    if (auto problem = level_check::Problem(folder, wordFiles, pictures)) {
      std::cerr << "build_content_pack: " << levelName << " can never be completed: " << *problem << "\n";
      return 1;
    }
    if (auto thumbnail = Thumbnail(folder, *pictures.begin(), level)) {
      listEntries.push_back(std::move(*thumbnail));
    } else {
      return 1;
    }
  }
  if (packs.empty()) {
    std::cerr << "build_content_pack: no level folders " << authoring << "/Resources/Level_<0..59>\n";
    return 1;
  }

  const std::string bundles = output + "/ContentBundles";
  if (!platform::Files::CreateDirectories(bundles)) {
    std::cerr << "build_content_pack: cannot create " << bundles << "\n";
    return 1;
  }
  for (auto& [pack, entries] : packs) {
    const std::string path = bundles + "/" + ContentPack::PackName(pack);
    if (!WritePack(path, entries)) return 1;
    if (!CheckPack(path, entries)) {
      // A pack the game cannot read must not be shipped.
      std::error_code ec;
      fs::remove(path, ec);
      return 1;
    }
    int pictureCount = 0;
    for (const Entry& e : entries) pictureCount += e.picture ? 1 : 0;
    const size_t wordFiles = entries.size() - static_cast<size_t>(pictureCount);
    std::cout << ContentPack::PackName(pack) << ": " << levelsInPack[pack]
              << (levelsInPack[pack] == 1 ? " level, " : " levels, ") << pictureCount
              << (pictureCount == 1 ? " picture, " : " pictures, ") << wordFiles
              << (wordFiles == 1 ? " word file\n" : " word files\n");
  }
  const std::string list = LevelList::File(output);
  if (!WritePack(list, listEntries)) return 1;
  if (!CheckPack(list, listEntries)) {
    std::error_code ec;
    fs::remove(list, ec);
    return 1;
  }
  std::cout << "LevelList: " << listEntries.size() << (listEntries.size() == 1 ? " level\n" : " levels\n");
  return 0;
}
