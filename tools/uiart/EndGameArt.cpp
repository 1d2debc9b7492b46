// The pieces of the end of a game: the pause dialog's switches and buttons,
// the empty key slot of the victory dialog, the game-over face.
#include "tools/uiart/Art.h"

namespace orv::uiart {

namespace {
// Greys a picture and lets it fade back: an "off" state that still shows its shape.
void Mute(Bitmap& b, float light, float alpha) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      std::uint8_t* px = b.At(x, y);
      const float lum = (0.3f * px[0] + 0.59f * px[1] + 0.11f * px[2]) / 255;
      const auto g = std::uint8_t(std::lround(std::clamp(light + 0.35f * lum, 0.f, 1.f) * 255));
      px[0] = px[1] = px[2] = g;
      px[3] = std::uint8_t(std::lround(px[3] * alpha));
    }
}

// A red bar from top left to bottom right over the picture: "switched off".
void Slash(Bitmap& b) {
  const float w = float(b.width), h = float(b.height);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const float u = (float(x) + 0.5f) / w - 0.5f, v = (float(y) + 0.5f) / h - 0.5f;
      const float along = (u + v) * 0.7071f, across = (u - v) * 0.7071f;
      const float d = std::max(std::abs(across) * w - 5, std::abs(along) * w - w * 0.42f);
      Rgba px = {b.At(x, y)[0] / 255.f, b.At(x, y)[1] / 255.f, b.At(x, y)[2] / 255.f, b.At(x, y)[3] / 255.f};
      px = Over(px, Col(0xffffff, Fill(d - 3)));
      px = Over(px, Col(0xe5534b, Fill(d)));
      std::uint8_t* out = b.At(x, y);
      out[0] = std::uint8_t(std::lround(px.r * 255)), out[1] = std::uint8_t(std::lround(px.g * 255));
      out[2] = std::uint8_t(std::lround(px.b * 255)), out[3] = std::uint8_t(std::lround(px.a * 255));
    }
}

// Off, for every switch alike: the on picture greyed, struck through.
Piece Off(Piece p) {
  p.post = [](Bitmap& b) {
    Mute(b, 0.35f, 0.8f);
    Slash(b);
  };
  return p;
}
}  // namespace

std::vector<Piece> EndGamePieces() {
  std::vector<Piece> p;
  p.push_back(Emoji("icon_home", 96, "\xF0\x9F\x8F\xA0"));
  p.push_back(Emoji("icon_replay", 96, "\xF0\x9F\x94\x81"));
  p.push_back(Emoji("icon_theme", 96, "\xF0\x9F\x8E\xA8"));
  p.push_back(Emoji("icon_wheel", 96, "\xF0\x9F\x8E\xA1"));
  p.push_back(Emoji("icon_music_on", 96, "\xF0\x9F\x8E\xB5"));
  p.push_back(Off(Emoji("icon_music_off", 96, "\xF0\x9F\x8E\xB5")));
  p.push_back(Emoji("icon_sound_on", 96, "\xF0\x9F\x94\x8A"));
  p.push_back(Off(Emoji("icon_sound_off", 96, "\xF0\x9F\x94\x8A")));
  p.push_back(Emoji("face_over", 128, "\xF0\x9F\x98\xB5"));
  // An empty key slot: the key's own shape, sunk and grey.
  Piece slot = Emoji("key_off", 96, "\xF0\x9F\x94\x91");
  slot.post = [](Bitmap& b) { Mute(b, 0.42f, 0.55f); };
  p.push_back(std::move(slot));
  return p;
}

}  // namespace orv::uiart
