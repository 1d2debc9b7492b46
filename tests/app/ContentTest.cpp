#include <gtest/gtest.h>

#include <fstream>

#include "app/Content.h"
#include "tests/ScratchPath.h"

namespace fs = std::filesystem;

// The game reads the assets that travel with it, wherever it is put.
TEST(AssetRoot, IsFoundFromTheExecutableOnly) {
  const fs::path top = ScratchPath("orv-asset-root");
  struct Case {
    const char* executable;
    const char* assets;  // where the assets are; null: nowhere
    const char* found;
  };
  const Case cases[] = {
      {"game/orvtiles", "game/assets", "game/assets"},                    // copied with its folder
      {"build/app/orvtiles", "build/assets", "build/assets"},             // the build tree
      {"usr/bin/orvtiles", "usr/share/orvtiles", "usr/share/orvtiles"},   // installed
      {"usr/bin/orvtiles", nullptr, ""},
      {"half/bin/orvtiles", "half/assets/atlases", ""},                   // no layouts: not the game's
  };
  for (const Case& c : cases) {
    fs::remove_all(top);
    fs::create_directories((top / c.executable).parent_path());
    if (c.assets) {
      fs::create_directories(top / c.assets / "atlases");
      if (fs::path(c.assets).filename() != "atlases") fs::create_directories(top / c.assets / "layouts");
    }
    const fs::path found = orv::FindAssetRoot(top / c.executable);
    EXPECT_EQ(found, *c.found ? top / c.found : fs::path()) << c.executable;
  }
  fs::remove_all(top);
}
