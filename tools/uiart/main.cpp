// Paints the UI atlas: white shapes that layouts tint into any colour, the
// game's own pieces (tray, time bar, stars, wheel, chest, badges ...) and a
// few icons taken from the colour emoji font.
// Usage: orv_uiart OUT_DIR EMOJI_FONT  (writes OUT_DIR/ui.png and ui.json, and
// likewise board, dialogs and the lucky wheel's wheel)
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "tools/common/Paint.h"
#include "tools/uiart/Art.h"
#include "tools/uiart/ShopArt.h"
#include "tools/uiart/SettingsArt.h"

namespace {
using namespace orv::uiart;

// The home screen and the board, the screens a player rests on, hold only
// their own art: "ui" has what the home screen draws (and what every screen
// does), "board" what the board draws and the home screen does not, and
// "dialogs" what only dialogs show.
const std::set<std::string> kBoard = {
    "badge_plate", "blast", "chest_closed", "coin_small", "prop_hint", "prop_refresh", "prop_undo", "star_off",
    "star_on", "timebar_fill", "timebar_frame", "tray",
};
const std::set<std::string> kDialogsOnly = {
    "check", "chest_open", "clock", "close", "coin_bag", "face_over", "gift_chest_closed", "gift_chest_open",
    "glow", "hand", "hand_pressed", "icon_help", "icon_home", "icon_language", "icon_music", "icon_music_off",
    "icon_music_on", "icon_privacy", "icon_rate", "icon_replay", "icon_sound", "icon_sound_off",
    "icon_sound_on", "icon_wheel", "key", "key_off", "lock", "ring", "signin_cell", "signin_disc",
    "signin_today", "switch_off", "switch_on", "tab", "tick",
};

std::vector<Piece> Pieces() {
  std::vector<Piece> p;
  p.push_back(Panel("panel", 112, 28, 6));
  p.push_back(Panel("button", 96, 22, 5));
  p.push_back(Shape("circle", 96, 96, [](float x, float y) { return Rgba{1, 1, 1, Fill(std::hypot(x - 48, y - 48) - 47)}; }));
  p.push_back(Shape("white", 8, 8, [](float, float) { return Rgba{1, 1, 1, 1}; }));
  // The tray: a dark rounded bar with eight sunken slots.
  p.push_back(Shape("tray", 680, 112, [](float x, float y) {
    Rgba px = Col(0x000000, 0.25f * Fill(RoundBox(x - 340, y - 59, 336, 52, 26)));
    px = Over(px, Col(0x6b4a2f, Fill(RoundBox(x - 340, y - 55, 334, 50, 24))));
    px = Over(px, Col(0x8a6442, Fill(RoundBox(x - 340, y - 58, 328, 44, 20))));
    for (int i = 0; i < 8; ++i) {
      const float cx = 340 - 3.5f * 80 + float(i) * 80;
      px = Over(px, Col(0x4e3520, 0.6f * Fill(RoundBox(x - cx, y - 56, 35, 36, 10))));
    }
    return px;
  }));
  // Time bar: a frame (9-slice) and a white fill to tint.
  p.push_back(Shape("timebar_frame", 96, 40, [](float x, float y) {
    Rgba px = Col(0x3d2a1a, Fill(RoundBox(x - 48, y - 20, 46, 18, 17)));
    return Over(px, Col(0x000000, 0.55f * Fill(RoundBox(x - 48, y - 20, 42, 14, 13))));
  }, {20, 20, 20, 20}));
  p.push_back(Shape("timebar_fill", 64, 28, [](float x, float y) {
    const float t = std::clamp(y / 28, 0.f, 1.f);
    const float s = 1.f - 0.15f * t;
    return Rgba{s, s, s, Fill(RoundBox(x - 32, y - 14, 31, 13, 12))};
  }, {14, 14, 14, 14}));
  // The home screen's wheel button: six sectors in turn and a rim, painted
  // at twice the button's 88 px (drawn in a 400 px frame, distances scaled back).
  p.push_back(Shape("wheel", 176, 176, [](float x, float y) {
    constexpr float k = 400.f / 176;
    const float dx = (x - 88) * k, dy = (y - 88) * k, d = std::hypot(dx, dy);
    static const unsigned kColors[] = {0xf2c14e, 0xf78154, 0x5fad56, 0x4d9de0, 0xb56dc9, 0xe15554};
    const float a = std::atan2(dy, dx) + kPi;
    const int sector = std::min(5, int(a / (kPi / 3)));
    Rgba px = Col(0x6b3f1d, Fill((d - 198) / k));
    px = Over(px, Col(kColors[sector], Fill((d - 184) / k)));
    const float edge = std::abs(std::fmod(a, kPi / 3) - kPi / 6) - kPi / 6;  // near a sector line
    px = Over(px, Col(0xffffff, 0.5f * Fill((-edge * d + 1.5f) / k) * Fill((d - 184) / k)));
    return Over(px, Col(0xfff4e2, Fill((d - 26) / k)));
  }));
  // Chest closed and open, painted: a lid and a box with a band.
  auto chest = [](bool open) {
    return [open](float x, float y) {
      Rgba px = Col(0x000000, 0.25f * Fill(RoundBox(x - 64, y - 92, 52, 26, 8)));
      px = Over(px, Col(0x8a5a2b, Fill(RoundBox(x - 64, y - 86, 52, 28, 8))));
      if (open) {
        px = Over(px, Col(0xffe27a, 0.9f * Fill(RoundBox(x - 64, y - 58, 44, 8, 4))));
        px = Over(px, Col(0x8a5a2b, Fill(RoundBox(x - 64, y - 30, 50, 18, 8))));
      } else {
        px = Over(px, Col(0xa66d35, Fill(RoundBox(x - 64, y - 52, 54, 20, 10))));
      }
      px = Over(px, Col(0xf2c14e, Fill(RoundBox(x - 64, y - (open ? 80 : 66), 7, open ? 20 : 34, 3))));
      return px;
    };
  };
  p.push_back(Shape("chest_closed", 128, 128, chest(false)));
  p.push_back(Shape("chest_open", 128, 128, chest(true)));
  // A burst of light for rewards (tinted and turned by the game).
  p.push_back(Shape("light", 256, 256, [](float x, float y) {
    const float dx = x - 128, dy = y - 128, d = std::hypot(dx, dy);
    const float rays = SmoothStep(0.2f, 0.9f, std::cos(std::atan2(dy, dx) * 10));
    return Rgba{1, 0.95f, 0.7f, (0.35f * rays + 0.4f * (1 - SmoothStep(0, 60, d))) * (1 - SmoothStep(60, 126, d))};
  }));
  // The blast when three tiles vanish: a ring of sparks.
  p.push_back(Shape("blast", 128, 128, [](float x, float y) {
    const float dx = x - 64, dy = y - 64, d = std::hypot(dx, dy);
    const float spikes = SmoothStep(0.5f, 1, std::cos(std::atan2(dy, dx) * 8));
    return Rgba{1, 1, 1, std::max(spikes * (1 - SmoothStep(20, 62, d)) * SmoothStep(8, 20, d), 0.8f * Fill(std::abs(d - 40) - 3))};
  }));
  // Badges on prop buttons: add (+), video (play) and their coin price plate.
  p.push_back(Shape("badge_add", 48, 48, [](float x, float y) {
    Rgba px = Over(Col(0x2f7d3a, Fill(std::hypot(x - 24, y - 24) - 23)), Col(0x5cc26f, Fill(std::hypot(x - 24, y - 25) - 20)));
    const float plus = std::min(RoundBox(x - 24, y - 24, 12, 3, 2), RoundBox(x - 24, y - 24, 3, 12, 2));
    return Over(px, Col(0xffffff, Fill(plus)));
  }));
  p.push_back(Shape("badge_video", 48, 48, [](float x, float y) {
    Rgba px = Over(Col(0x9c2a22, Fill(std::hypot(x - 24, y - 24) - 23)), Col(0xe8523f, Fill(std::hypot(x - 24, y - 25) - 20)));
    const float tri = std::max(-(x - 18), std::abs(y - 24) - (34 - x) * 0.65f);
    return Over(px, Col(0xffffff, Fill(tri)));
  }));
  p.push_back(Shape("badge_plate", 96, 40, [](float x, float y) {
    return Over(Col(0x3d2a1a, Fill(RoundBox(x - 48, y - 20, 46, 18, 17))), Col(0xfff4e2, Fill(RoundBox(x - 48, y - 20, 43, 15, 14))));
  }, {20, 20, 20, 20}));
  // Check mark, a small tick, the close button and a tab.
  auto check = [](float scale) {
    return [scale](float x, float y) {
      x /= scale, y /= scale;
      auto seg = [](float px, float py, float ax, float ay, float bx, float by) {
        const float vx = bx - ax, vy = by - ay, t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
        return std::hypot(px - ax - vx * t, py - ay - vy * t);
      };
      const float d = std::min(seg(x, y, 18, 50, 38, 70), seg(x, y, 38, 70, 78, 26)) - 8;
      return Over(Col(0x1e6b2c, Fill(d * scale)), Col(0x5cc26f, Fill((d + 3) * scale)));
    };
  };
  p.push_back(Shape("check", 96, 96, check(1)));
  p.push_back(Shape("tick", 48, 48, check(0.5f)));
  p.push_back(Shape("close", 72, 72, [](float x, float y) {
    Rgba px = Over(Col(0x9c2a22, Fill(std::hypot(x - 36, y - 37) - 34)), Col(0xe8523f, Fill(std::hypot(x - 36, y - 36) - 30)));
    const float u = (x - 36 + y - 36) * 0.7071f, v = (x - 36 - y + 36) * 0.7071f;
    const float cross = std::min(RoundBox(u, v, 17, 4, 3), RoundBox(u, v, 4, 17, 3));
    return Over(px, Col(0xffffff, Fill(cross)));
  }));
  p.push_back(Shape("tab", 96, 64, [](float x, float y) {
    const float d = RoundBox(x - 48, y - 40, 46, 38, 18);
    const float shade = 0.95f + 0.05f * (1 - y / 64);
    return Rgba{shade, shade, shade, Fill(d) * (y < 62 ? 1.f : 0.f)};
  }, {24, 4, 24, 24}));
  // Taken from the emoji font.
  p.push_back(Emoji("key", 96, "\xF0\x9F\x94\x91"));
  p.push_back(Emoji("lock", 96, "\xF0\x9F\x94\x92"));
  p.push_back(Emoji("gift", 96, "\xF0\x9F\x8E\x81"));
  p.push_back(Emoji("hand", 112, "\xF0\x9F\x91\x86"));
  p.push_back(Emoji("hand_pressed", 100, "\xF0\x9F\x91\x86"));
  p.push_back(Emoji("prop_undo", 96, "\xE2\x86\xA9\xEF\xB8\x8F"));
  p.push_back(Emoji("prop_hint", 96, "\xF0\x9F\x92\xA1"));
  p.push_back(Emoji("prop_refresh", 96, "\xF0\x9F\x94\x84"));
  for (Piece& piece : GoldPieces()) p.push_back(std::move(piece));
  AddRewardArt(p);
  for (Piece& piece : EndGamePieces()) p.push_back(std::move(piece));
  for (Piece& piece : ThemePieces()) p.push_back(std::move(piece));
  AddShopArt(p);
  AddSettingsArt(p);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orv_uiart OUT_DIR EMOJI_FONT\n");
    return 2;
  }
  const std::string out = argv[1], emojiFont = argv[2];
  auto codec = engine::MakeMediaCodec();
  std::vector<Piece> pieces = Pieces();
  for (Piece& piece : pieces)
    if (kDialogsOnly.count(piece.name)) piece.sheet = "dialogs";
    else if (kBoard.count(piece.name)) piece.sheet = "board";
  std::vector<Bitmap> images;
  for (const Piece& piece : pieces) {
    if (!piece.emoji.empty()) {
      auto image = orv::tools::Emoji(*codec, emojiFont, piece.emoji, piece.w, 4, piece.name);
      if (!image) return 1;
      if (piece.post) piece.post(*image);
      images.push_back(std::move(*image));
      continue;
    }
    Bitmap b(piece.w, piece.h);
    for (int y = 0; y < piece.h; ++y)
      for (int x = 0; x < piece.w; ++x) {
        const Rgba c = piece.paint(x + 0.5f, y + 0.5f);
        std::uint8_t* px = b.At(x, y);
        px[0] = std::uint8_t(std::lround(std::clamp(c.r, 0.f, 1.f) * 255));
        px[1] = std::uint8_t(std::lround(std::clamp(c.g, 0.f, 1.f) * 255));
        px[2] = std::uint8_t(std::lround(std::clamp(c.b, 0.f, 1.f) * 255));
        px[3] = std::uint8_t(std::lround(std::clamp(c.a, 0.f, 1.f) * 255));
      }
    if (piece.post) piece.post(b);
    images.push_back(std::move(b));
  }
  // Shelf packing into atlases at most 1024 wide, tallest first so that a shelf wastes
  // little under its shorter pieces, two pixels of air around each piece.
  constexpr int kWidth = 1024, kAir = 2;
  std::vector<std::size_t> order(pieces.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pieces[a].h > pieces[b].h; });
  std::vector<std::string> sheets;
  for (const Piece& piece : pieces)
    if (std::find(sheets.begin(), sheets.end(), piece.sheet) == sheets.end()) sheets.push_back(piece.sheet);
  for (const std::string& sheet : sheets) {
    std::vector<std::array<int, 2>> at(pieces.size());
    int x = kAir, y = kAir, shelf = 0, width = 0;
    for (std::size_t i : order) {
      if (pieces[i].sheet != sheet) continue;
      if (x + pieces[i].w + kAir > kWidth) x = kAir, y += shelf + kAir, shelf = 0;
      at[i] = {x, y};
      x += pieces[i].w + kAir;
      shelf = std::max(shelf, pieces[i].h);
      width = std::max(width, x);
    }
    Bitmap atlas(width, y + shelf + kAir);
    nlohmann::json sprites = nlohmann::json::object();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (pieces[i].sheet != sheet) continue;
      for (int py = 0; py < images[i].height; ++py)
        for (int px = 0; px < images[i].width; ++px) std::copy_n(images[i].At(px, py), 4, atlas.At(at[i][0] + px, at[i][1] + py));
      nlohmann::json def = {{"rect", {at[i][0], at[i][1], pieces[i].w, pieces[i].h}}};
      if (!pieces[i].border.empty()) def["border"] = pieces[i].border;
      sprites[pieces[i].name] = def;
    }
    if (!codec->SavePng(atlas, out + "/" + sheet + ".png")) return 1;
    std::ofstream(out + "/" + sheet + ".json") << nlohmann::json{{"image", sheet + ".png"}, {"sprites", sprites}}.dump(1) << "\n";
  }
  std::printf("uiart: %zu pieces\n", pieces.size());
  return 0;
}
