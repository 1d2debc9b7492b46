// One PNG with every atlas the build made (icons, UI art, background
// thumbnails) on a checker board, for reviewing the art at a glance.
// Usage: orv_contactsheet ATLAS_DIR OUT.png
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"

// Loads each named atlas it can find, sizes one canvas to stack them in a column, paints the
// checker board, then blends the atlases over it. An atlas that fails to load is reported and
// skipped without changing the exit code.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orv_contactsheet ATLAS_DIR OUT.png\n");
    return 2;
  }
  auto codec = engine::MakeMediaCodec();
  std::vector<engine::Bitmap> sheets;
  for (const char* name : {"tiles", "ui", "board", "dialogs", "wheel", "bgthumbs"}) {
    engine::Bitmap b;
    if (codec->LoadImage((std::filesystem::path(argv[1]) / (std::string(name) + ".png")).string(), b))
      sheets.push_back(std::move(b));
    else
      std::fprintf(stderr, "contactsheet: no %s atlas\n", name);
  }
  constexpr int kGap = 24;
  int width = 0, height = kGap;
  // Heights 100 and 200 give 24 + 124 + 224 = 372.
  for (const auto& s : sheets) width = std::max(width, s.width + 2 * kGap), height += s.height + kGap;
  engine::Bitmap out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = out.At(x, y);
      const std::uint8_t v = ((x / 16 + y / 16) % 2) ? 70 : 95;  // shows transparency
      p[0] = v, p[1] = std::uint8_t(v + 10), p[2] = std::uint8_t(v + 30), p[3] = 255;
    }
  int top = kGap;
  for (const auto& s : sheets) {
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        const std::uint8_t* src = s.At(x, y);
        std::uint8_t* dst = out.At(kGap + x, top + y);
        const float a = src[3] / 255.f;
        // Alpha 0 keeps the board and 255 replaces it; the loop stops before channel 3, so the
        // canvas stays opaque.
        for (int c = 0; c < 3; ++c) dst[c] = std::uint8_t(src[c] * a + dst[c] * (1 - a));
      }
    // Must advance by the same step the height sum used, or later sheets would be written outside
    // the canvas.
    top += s.height + kGap;
  }
  return codec->SavePng(out, argv[2]) ? 0 : 1;
}
