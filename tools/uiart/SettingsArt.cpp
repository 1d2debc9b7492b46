#include "tools/uiart/SettingsArt.h"

namespace orv::uiart {

namespace {
// A switch: a sunken pill and a knob; on is green with the knob right, off is
// tan with the knob left, so the two differ in more than colour.
Piece Switch(const char* name, bool on) {
  return Shape(name, 128, 72, [on](float x, float y) {
    Rgba px = Col(0x000000, 0.22f * Fill(RoundBox(x - 64, y - 40, 58, 29, 29) - 1));
    px = Over(px, Col(on ? 0x4fb36a : 0xc9b29a, Fill(RoundBox(x - 64, y - 37, 58, 29, 29))));
    px = Over(px, Col(on ? 0x5cc26f : 0xd9c4ad, Fill(RoundBox(x - 64, y - 39, 54, 25, 25))));
    const float kx = on ? 92 : 36;
    px = Over(px, Col(0x000000, 0.25f * Fill(std::hypot(x - kx, y - 40) - 25)));
    px = Over(px, Col(0xffffff, Fill(std::hypot(x - kx, y - 36) - 24)));
    // A mark on the knob: a bar for on, a ring for off.
    if (on) return Over(px, Col(0x5cc26f, Fill(RoundBox(x - kx, y - 36, 3, 10, 2))));
    return Over(px, Col(0xb59c82, Fill(std::abs(std::hypot(x - kx, y - 36) - 8) - 2.5f)));
  });
}
}  // namespace

void AddSettingsArt(std::vector<Piece>& p) {
  p.push_back(Switch("switch_on", true));
  p.push_back(Switch("switch_off", false));
  p.push_back(Emoji("icon_settings", 80, "\xE2\x9A\x99\xEF\xB8\x8F"));   // gear
  p.push_back(Emoji("icon_music", 80, "\xF0\x9F\x8E\xB5"));               // note
  p.push_back(Emoji("icon_sound", 80, "\xF0\x9F\x94\x8A"));               // speaker
  p.push_back(Emoji("icon_help", 80, "\xE2\x9D\x93"));                    // question mark
  p.push_back(Emoji("icon_rate", 80, "\xE2\xAD\x90"));                    // star
  p.push_back(Emoji("icon_language", 80, "\xF0\x9F\x8C\x90"));            // globe
  p.push_back(Emoji("icon_theme", 80, "\xF0\x9F\x8E\xA8"));               // palette
  p.push_back(Emoji("icon_privacy", 80, "\xF0\x9F\x9B\xA1\xEF\xB8\x8F"));  // shield
}

}  // namespace orv::uiart
