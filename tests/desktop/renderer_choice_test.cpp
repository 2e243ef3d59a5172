// Which renderer the window asks SDL for: the one the user names, else the
// accelerated one where a GPU can be opened, else SDL's software renderer.
// The device folder is a made-up one, laid out as /dev is.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/RendererChoice.h"
#include "platform/headless/headless.h"

namespace {

namespace fs = std::filesystem;
using platform::desktop::ChooseRenderer;
using platform::desktop::RendererKind;

// Describes one fake device folder, which Lay turns into real entries on disk. The cases fill it
// by position, so the order of the three lists matters: files, folders, dead links.
struct Layout {
  std::vector<std::string> files;     // plain files standing in for device nodes
  std::vector<std::string> folders;   // not openable for drawing
  std::vector<std::string> deadLinks; // symbolic links to nothing, as a stale node leaves
};

// One row of the table: the request and the devices go in, the kind and the reason are expected
// back. The reason holds "DEV" because the folder's real path is known only at run time.
struct Case {
  const char* what;
  const char* asked;  // SDL_RENDER_DRIVER; null: unset
  Layout devices;
  RendererKind kind;
  std::string reason;  // with "DEV" for the device folder
};

// Gives each test its own temporary folder and removes it with everything laid out inside.
struct RendererChoiceTest : ::testing::Test {
  std::string root = platform::MakeTempFolder("picwords-devices-");
  void TearDown() override { fs::remove_all(root); }

  // Builds the layout in a subfolder of root and returns its path, ready to pass to
  // ChooseRenderer. Parent folders are made first, since names such as "dri/renderD128" contain
  // one.
  std::string Lay(const std::string& name, const Layout& layout) const {
    const fs::path dev = fs::path(root) / name;
    fs::create_directories(dev);
    for (const auto& f : layout.files) {
      fs::create_directories((dev / f).parent_path());
      std::ofstream(dev / f) << "";
    }
    // A folder bearing a node's name cannot be opened for writing, even by root, which permission
    // bits would not guarantee.
    for (const auto& d : layout.folders) fs::create_directories(dev / d);
    for (const auto& l : layout.deadLinks) {
      fs::create_directories((dev / l).parent_path());
      // No layout creates "gone", so the link is present in the folder but opening it fails.
      fs::create_symlink(dev / "gone", dev / l);
    }
    return dev.string();
  }
};

// Replaces the first occurrence only; a text without it, such as "no GPU render device", comes
// back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  if (size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(RendererChoiceTest, TheUsersRendererFirstThenAnOpenableGpuElseSoftware) {
  const Layout none{};
  const Layout renderNode{{"dri/renderD128"}, {}, {}};
  // The row with two render nodes lists 129 before 128 and expects 128, so the order of creation
  // cannot decide the result.
  const Case cases[] = {
      {"nothing asked, no GPU", nullptr, none, RendererKind::Software, "no GPU render device"},
      {"asked for nothing (empty), no GPU", "", none, RendererKind::Software, "no GPU render device"},
      {"nothing asked, a render node", nullptr, renderNode, RendererKind::Accelerated,
       "GPU render device DEV/dri/renderD128"},
      {"empty, a render node", "", renderNode, RendererKind::Accelerated, "GPU render device DEV/dri/renderD128"},
      {"the proprietary driver's node", nullptr, {{"nvidia0"}, {}, {}}, RendererKind::Accelerated,
       "GPU render device DEV/nvidia0"},
      {"render nodes in their order", nullptr, {{"dri/renderD129", "dri/renderD128"}, {}, {}},
       RendererKind::Accelerated, "GPU render device DEV/dri/renderD128"},
      {"a display node is no render node", nullptr, {{"dri/card0"}, {}, {}}, RendererKind::Software,
       "no GPU render device"},
      {"a stale node is skipped", nullptr, {{"dri/renderD129"}, {}, {"dri/renderD128"}}, RendererKind::Accelerated,
       "GPU render device DEV/dri/renderD129"},
      {"only stale nodes", nullptr, {{}, {}, {"dri/renderD128", "nvidia0"}}, RendererKind::Software,
       "no GPU render device"},
      {"a node that cannot be opened", nullptr, {{}, {"dri/renderD128"}, {}}, RendererKind::Software,
       "no GPU render device"},
      {"opengl asked, no GPU", "opengl", none, RendererKind::Named, "SDL_RENDER_DRIVER asks for opengl"},
      {"software asked, a GPU", "software", renderNode, RendererKind::Named, "SDL_RENDER_DRIVER asks for software"},
      {"opengl asked, a GPU", "opengl", renderNode, RendererKind::Named, "SDL_RENDER_DRIVER asks for opengl"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new folder for every case (dev1, dev2 and so on) keeps one case's nodes out of the next.
    const std::string dev = Lay("dev" + std::to_string(++n), c.devices);
    const auto choice = ChooseRenderer(c.asked, dev);
    EXPECT_EQ(choice.kind, c.kind) << c.what;
    EXPECT_EQ(choice.reason, Replace(c.reason, "DEV", dev)) << c.what;
    // Only a Named choice carries a name. Rows with a null request expect another kind, so null is
    // never compared as text.
    EXPECT_EQ(choice.named, c.kind == RendererKind::Named ? c.asked : "") << c.what;
  }
}

// The path lies inside the test's own folder, where nothing creates it. FindGpuRenderDevice
// reports no device as an empty string.
TEST_F(RendererChoiceTest, AMissingDeviceFolderMeansNoGpu) {
  const auto choice = ChooseRenderer(nullptr, root + "/no-such-folder");
  EXPECT_EQ(choice.kind, RendererKind::Software);
  EXPECT_EQ(platform::desktop::FindGpuRenderDevice(root + "/no-such-folder"), "");
}

}  // namespace
