#include "engine/platform/web/WebMedia.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"

namespace engine {

// clang-format off
EM_JS(void, orv_load_font, (const char* familyPtr, const char* pathPtr), {
  const family = UTF8ToString(familyPtr), path = UTF8ToString(pathPtr);
  Module.orvFontsPending = (Module.orvFontsPending || 0) + 1;
  let settle = () => { Module.orvFontsPending--; };
  try {
    const face = new FontFace(family, FS.readFile(path));
    document.fonts.add(face);
    face.load().then(settle, (e) => { console.warn("font " + path + " did not load: " + e); settle(); });
  } catch (e) {
    console.warn("font " + path + " could not be read: " + e);
    settle();
  }
});

EM_JS(int, orv_fonts_pending, (), { return Module.orvFontsPending || 0; });

// Draws a text on a canvas of its own size and hands back its RGBA pixels
// (malloc'd, the caller frees them), their size in out[0], out[1].
EM_JS(void*, orv_draw_text, (const char* textPtr, const char* familyPtr, int size, const char* fillPtr,
                             int outline, const char* outlinePtr, int sx, int sy, const char* shadowPtr,
                             int wrapWidth, int column, int* out), {
  const text = UTF8ToString(textPtr), family = UTF8ToString(familyPtr);
  const canvas = Module.orvTextCanvas || (Module.orvTextCanvas = document.createElement("canvas"));
  let g = canvas.getContext("2d", {willReadFrequently: true});
  const font = size + "px \"" + family + "\", sans-serif";
  g.font = font;
  // Lines break between words, or between any two ideographs and kana.
  const wide = "\u2E80-\u9FFF\uAC00-\uD7AF\uF900-\uFAFF\uFF00-\uFFEF";
  const tokens = new RegExp("[" + wide + "]|[^\\s" + wide + "]+\\s*|\\s+", "g");
  const lines = [];
  for (const paragraph of text.split("\n")) {
    if (wrapWidth <= 0) { lines.push(paragraph); continue; }
    let line = "";
    for (const t of paragraph.match(tokens) || [""]) {
      const next = line + t;
      if (line && g.measureText(next.trimEnd()).width > wrapWidth) {
        lines.push(line.trimEnd());
        line = t.trimStart();
      } else {
        line = next;
      }
    }
    lines.push(line.trimEnd());
  }
  const metrics = g.measureText("Hg");
  const ascent = Math.ceil(metrics.fontBoundingBoxAscent || size * 0.9);
  const lineHeight = ascent + Math.ceil(metrics.fontBoundingBoxDescent || size * 0.25);
  const widths = lines.map((l) => Math.ceil(g.measureText(l).width));
  const w = Math.max(1, ...widths), h = Math.max(1, lineHeight * lines.length);
  const padL = outline + Math.max(0, -sx), padT = outline + Math.max(0, -sy);
  const cw = w + 2 * outline + Math.abs(sx), ch = h + 2 * outline + Math.abs(sy);
  canvas.width = cw;
  canvas.height = ch;
  g = canvas.getContext("2d", {willReadFrequently: true});
  g.clearRect(0, 0, cw, ch);
  g.font = font;
  g.textBaseline = "alphabetic";
  g.lineJoin = "round";
  const each = (dx, dy, draw) => lines.forEach((l, i) => {
    const x = padL + dx + (column === 0 ? 0 : column === 1 ? (w - widths[i]) / 2 : w - widths[i]);
    draw(l, x, padT + dy + i * lineHeight + ascent);
  });
  const stroke = (colour) => (l, x, y) => { g.strokeStyle = colour; g.lineWidth = 2 * outline; g.strokeText(l, x, y); };
  const fill = (colour) => (l, x, y) => { g.fillStyle = colour; g.fillText(l, x, y); };
  if (sx !== 0 || sy !== 0) {
    const shadow = UTF8ToString(shadowPtr);
    if (outline > 0) each(sx, sy, stroke(shadow));
    each(sx, sy, fill(shadow));
  }
  if (outline > 0) each(0, 0, stroke(UTF8ToString(outlinePtr)));
  each(0, 0, fill(UTF8ToString(fillPtr)));
  const pixels = g.getImageData(0, 0, cw, ch).data;
  const ptr = _malloc(pixels.length);
  HEAPU8.set(pixels, ptr);
  HEAP32[out >> 2] = cw;
  HEAP32[(out >> 2) + 1] = ch;
  return ptr;
});
// clang-format on

namespace {
std::string Css(Color c) {
  auto byte = [](float v) { return std::to_string(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return "rgba(" + byte(c.r) + "," + byte(c.g) + "," + byte(c.b) + "," + std::to_string(std::clamp(c.a, 0.f, 1.f)) +
         ")";
}

// The page's name for a font file, handed over to the page the first time.
// The page keeps its faces for its whole life, so the names are kept as long.
const std::string& Family(const std::string& fontPath) {
  static std::map<std::string, std::string> families;
  if (const auto it = families.find(fontPath); it != families.end()) return it->second;
  const std::string family = "orv-" + std::filesystem::path(fontPath).stem().string();
  orv_load_font(family.c_str(), fontPath.c_str());
  return families[fontPath] = family;
}
}  // namespace

bool WebMediaCodec::LoadImage(const std::string& path, Bitmap& out) {
  int w = 0, h = 0;
  char* pixels = emscripten_get_preloaded_image_data(path.c_str(), &w, &h);
  if (!pixels) return false;
  out = Bitmap(w, h);
  std::memcpy(out.pixels.data(), pixels, out.pixels.size());
  std::free(pixels);
  return true;
}

bool WebMediaCodec::RasterizeText(const std::string& fontPath, const TextStyle& style, std::string_view utf8,
                                  Bitmap& out) {
  const std::string text(utf8), family = Family(fontPath);
  const int o = std::max(0, style.outline);
  const int sx = int(std::lround(style.shadowOffset.x)), sy = int(std::lround(-style.shadowOffset.y));
  const int wrap = style.wrap ? std::max(1, style.wrapWidth - 2 * o) : 0;
  int size[2] = {0, 0};
  void* pixels = orv_draw_text(text.c_str(), family.c_str(), style.pixelSize, Css(style.color).c_str(), o,
                               Css(style.outlineColor).c_str(), sx, sy, Css(style.shadowColor).c_str(), wrap,
                               int(style.align) % 3, size);
  if (!pixels) return false;
  out = Bitmap(size[0], size[1]);
  std::memcpy(out.pixels.data(), pixels, out.pixels.size());
  std::free(pixels);
  return true;
}

void LoadPageFonts(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const auto ext = entry.path().extension();
    if (ext != ".ttf" && ext != ".ttc" && ext != ".otf") continue;
    Family(entry.path().string());
  }
  if (ec) Log::Error("fonts: " + folder + " could not be read: " + ec.message());
}

bool PageFontsSettled() { return orv_fonts_pending() == 0; }

}  // namespace engine
