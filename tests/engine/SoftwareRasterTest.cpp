#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/RenderSystem.h"

// A large turned sprite from far down a tall texture (the turning wheel from
// the foot of the UI atlas) draws as itself in software: the rasterizer
// crashed on such triangles drawn whole.
TEST(SoftwareRaster, ALargeTurnedSpriteFromTheFootOfATallTextureDrawsWhole) {
  auto system = engine::MakeSoftwareRenderSystem({720, 1280}, {});
  ASSERT_TRUE(system);
  engine::RenderDevice& device = system->Device();
  constexpr int kW = 1024, kH = 1640, kTop = 1020, kSize = 600;
  engine::Bitmap texture(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint8_t* px = texture.At(x, y);
      const bool sprite = y >= kTop && y < kTop + kSize && x < kSize;
      px[0] = sprite ? 240 : 0, px[1] = sprite ? 160 : 0, px[2] = sprite ? 40 : 255, px[3] = 255;
    }
  const engine::TextureId id = device.CreateTexture(texture);
  const float u1 = float(kSize) / kW, v0 = float(kTop) / kH, v1 = float(kTop + kSize) / kH, half = kSize / 2.f;
  for (const float degrees : {17.f, 45.f, 133.f, 301.f}) {
    SCOPED_TRACE(degrees);
    const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    auto corner = [&](float x, float y, float u, float v) {
      return engine::Vertex{360 + x * c - y * s, 640 + x * s + y * c, {1, 1, 1, 1}, u, v};
    };
    const engine::Vertex quad[4] = {corner(-half, -half, 0, v0), corner(half, -half, u1, v0), corner(half, half, u1, v1),
                                    corner(-half, half, 0, v1)};
    engine::DrawList list;
    list.AddQuad(id, quad);
    device.Render(list, {0, 0, 0, 1});
    engine::Bitmap out;
    ASSERT_TRUE(device.ReadPixels(out));
    // Inside the turned square only the sprite's colour; outside only black.
    int wrong = 0;
    for (int y = 0; y < out.height; y += 7)
      for (int x = 0; x < out.width; x += 7) {
        const float dx = float(x) - 360, dy = float(y) - 640;
        const float lx = dx * c + dy * s, ly = -dx * s + dy * c;
        const std::uint8_t* px = out.At(x, y);
        if (std::abs(lx) < half - 4 && std::abs(ly) < half - 4)
          wrong += std::abs(px[0] - 240) > 24 || std::abs(px[1] - 160) > 24 || px[2] > 80;
        else if (std::abs(lx) > half + 4 || std::abs(ly) > half + 4)
          wrong += px[0] + px[1] + px[2] > 0;
      }
    EXPECT_EQ(wrong, 0);
  }
}
