/*
 * Turns draw lists, image files and text into pixels through SDL, SDL_image and SDL_ttf. Bitmaps
 * of packed RGBA bytes pass between the two halves: the codec decodes or rasterizes into one, the
 * render device uploads it as a texture, and a frame read back from the device can go to the codec
 * to be saved as PNG. Callers hold textures by number, looked up in the device's map; opened fonts
 * stay in the codec's cache until it is destroyed. A device with a target surface draws in
 * software and takes a longer path through Render than a window does.
 */
#include "engine/platform/sdl/SdlGraphics.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/LineBreak.h"

namespace engine {

namespace {
// Clamped before scaling, so 1.2 gives 255 rather than wrapping round; 0.5 gives 127.5, rounded to
// 128.
Uint8 ToByte(float c) { return Uint8(std::lround(std::clamp(c, 0.f, 1.f) * 255)); }

// A surface as RGBA bytes, rows top to bottom.
bool ToBitmap(SDL_Surface* surface, Bitmap& out) {
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine. The conversion makes a new
  // surface, freed below; the one passed in stays the caller's.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  out = Bitmap(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be wider than its pixels, while a Bitmap's
  // rows follow each other without gaps.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.At(0, y), static_cast<Uint8*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch),
                std::size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// The surface borrows the bitmap's pixels, so the bitmap must outlive it; freeing the surface
// leaves them alone. The const_cast holds only as long as callers just read from the surface.
SDL_Surface* ToSurface(const Bitmap& b) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(b.pixels.data()), b.width, b.height, 32,
                                            b.width * 4, SDL_PIXELFORMAT_RGBA32);
}

// Source-over of `src` onto `dst` at (ox, oy).
void Blend(Bitmap& dst, const Bitmap& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      const int dx = x + ox, dy = y + oy;
      // Whatever falls outside the destination is dropped, so offsets may be negative.
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      const std::uint8_t* s = src.At(x, y);
      std::uint8_t* d = dst.At(dx, dy);
      // Colours are not premultiplied, hence the division by the resulting alpha. Red 255 at alpha
      // 128 over opaque black gives oa = 1 and red 128; over an empty pixel it stays 255, at alpha
      // 128.
      const float sa = s[3] / 255.f, da = d[3] / 255.f;
      const float oa = sa + da * (1 - sa);
      // Both pixels fully transparent: there is no colour to work out, and dividing would be by
      // zero.
      if (oa <= 0) continue;
      for (int i = 0; i < 3; ++i) d[i] = Uint8(std::lround((s[i] * sa + d[i] * da * (1 - sa)) / oa));
      d[3] = Uint8(std::lround(oa * 255));
    }
}
}  // namespace

// --- SdlRenderDevice --------------------------------------------------------

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target) {
  // Applies to batches drawn without a texture; textured ones blend by the mode Keep sets on the
  // texture.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The order matters: textures belong to the renderer, and a software renderer draws on the
// surface, so each goes before what it depends on.
SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
}

// SDL copies the pixels into the texture, so the surface and the bitmap are free to go afterwards.
// A failure at either step reaches Keep as null and comes back as 0.
TextureId SdlRenderDevice::CreateTexture(const Bitmap& bitmap) {
  SDL_Surface* surface = ToSurface(bitmap);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  return Keep(texture);
}

// The contents are undefined until UpdateTexture has filled them.
TextureId SdlRenderDevice::CreateBlankTexture(Vec2i size) {
  return Keep(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y));
}

TextureId SdlRenderDevice::Keep(SDL_Texture* texture) {
  if (!texture) {
    Log::Error(std::string("texture could not be created: ") + SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Numbers start at 1 and are not reused, so 0 can mean failure, and an id kept after
  // DestroyTexture finds nothing instead of a newer texture.
  textures_[++next_] = texture;
  return next_;
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
  const auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

void SdlRenderDevice::UpdateTexture(TextureId texture, Vec2i at, const Bitmap& pixels) {
  const auto it = textures_.find(texture);
  if (it == textures_.end() || pixels.Empty()) return;
  // The texture keeps the renderer's own pixel format, which need not be ours.
  Uint32 format = 0;
  SDL_QueryTexture(it->second, &format, nullptr, nullptr, nullptr);
  const SDL_Rect rect{at.x, at.y, pixels.width, pixels.height};
  const int pitch = pixels.width * 4;
  if (format == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(it->second, &rect, pixels.pixels.data(), pitch);
    return;
  }
  // The same size and pitch serve for the converted pixels, which relies on the texture's format
  // also taking four bytes a pixel.
  std::vector<std::uint8_t> converted(pixels.pixels.size());
  if (SDL_ConvertPixels(pixels.width, pixels.height, SDL_PIXELFORMAT_RGBA32, pixels.pixels.data(), pitch, format,
                        converted.data(), pitch) != 0) {
    Log::Error(std::string("texture could not be updated: ") + SDL_GetError());
    return;
  }
  SDL_UpdateTexture(it->second, &rect, converted.data(), pitch);
}

// In real pixels, which on a high-density display can be more than the window's size in points.
Vec2i SdlRenderDevice::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

namespace {
// The software rasterizer misdraws, and can crash on, large turned textured
// triangles (a turning wheel or light burst): such triangles are cut into
// quarters until they are small. Halves of upright rectangles (an edge along
// each axis) are drawn whole.
constexpr float kLargestTurnedTriangle = 96;

bool Turned(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  auto across = [](const SDL_Vertex& p, const SDL_Vertex& q) { return std::abs(p.position.y - q.position.y) < 0.01f; };
  auto down = [](const SDL_Vertex& p, const SDL_Vertex& q) { return std::abs(p.position.x - q.position.x) < 0.01f; };
  const bool flat = across(a, b) || across(b, c) || across(c, a), upright = down(a, b) || down(b, c) || down(c, a);
  return !(flat && upright);
}

// Gives the same result whichever end comes first, so two triangles cut along a shared edge get
// matching corners there. Colours are added as ints to avoid overflow and round up: 0 and 255 give
// 128.
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto mid = [](Uint8 x, Uint8 y) { return Uint8((int(x) + int(y) + 1) / 2); };
  return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
          {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

void AddTriangle(std::vector<SDL_Vertex>& vertices, std::vector<int>& out, int a, int b, int c, int depth) {
  // Copies, not references: the push_backs below may move the vector's storage.
  const SDL_Vertex va = vertices[std::size_t(a)], vb = vertices[std::size_t(b)], vc = vertices[std::size_t(c)];
  const float w = std::max({va.position.x, vb.position.x, vc.position.x}) - std::min({va.position.x, vb.position.x, vc.position.x});
  const float h = std::max({va.position.y, vb.position.y, vc.position.y}) - std::min({va.position.y, vb.position.y, vc.position.y});
  // Each cut halves the extent: 1000 pixels become 500, 250, 125, then 62.5, which is kept. The
  // depth bounds the work, so a start at 4 yields at most 256 pieces, and a triangle wider than
  // 1536 pixels ends in pieces still above the limit.
  if (depth == 0 || std::max(w, h) <= kLargestTurnedTriangle || !Turned(va, vb, vc)) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  const int ab = int(vertices.size());
  vertices.push_back(Midpoint(va, vb));
  vertices.push_back(Midpoint(vb, vc));
  vertices.push_back(Midpoint(vc, va));
  const int bc = ab + 1, ca = ab + 2;
  // Three corner triangles and the middle one, each wound the same way as the original.
  AddTriangle(vertices, out, a, ab, ca, depth - 1);
  AddTriangle(vertices, out, ab, b, bc, depth - 1);
  AddTriangle(vertices, out, ca, bc, c, depth - 1);
  AddTriangle(vertices, out, ab, bc, ca, depth - 1);
}
}  // namespace

void SdlRenderDevice::Render(const DrawList& list, Color clear) {
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  // A member, so its storage is reused from frame to frame; resizing also drops the midpoints a
  // previous software frame appended.
  vertices_.resize(list.Vertices().size());
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    const Vertex& v = list.Vertices()[i];
    vertices_[i] = {{v.x, v.y}, {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)}, {v.u, v.v}};
  }
  const auto& indices = list.Indices();
  const auto& batches = list.Batches();
  // Software: large turned triangles cut small, then every corner on a whole
  // pixel (the rasterizer leaves hairline gaps between triangles that meet at
  // fractional pixels).
  std::vector<std::vector<int>> cut(target_ ? batches.size() : 0);
  // For a window `cut` is empty and this loop does nothing. In software each batch gets its own
  // index list, while the new midpoints join the shared vertices.
  for (std::size_t i = 0; i < cut.size(); ++i) {
    const int* first = reinterpret_cast<const int*>(indices.data() + batches[i].firstIndex);
    for (int t = 0; t + 2 < int(batches[i].indexCount); t += 3)
      AddTriangle(vertices_, cut[i], first[t], first[t + 1], first[t + 2], 4);
  }
  if (target_)
    for (SDL_Vertex& v : vertices_) v.position = {std::round(v.position.x), std::round(v.position.y)};
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const DrawList::Batch& b = batches[i];
    // SDL keeps the clip rectangle between calls, so a batch without one must reset it or it would
    // inherit the previous batch's.
    if (b.clip) {
      const SDL_Rect clip{b.clip->x, b.clip->y, b.clip->w, b.clip->h};
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    const auto it = textures_.find(b.texture);
    // An id not in the map, such as 0, draws with the vertex colours alone.
    SDL_Texture* texture = it == textures_.end() ? nullptr : it->second;
    // Either way the indices count from the start of the whole vertex array, which is why all of
    // it is passed for each batch.
    const int* first = target_ ? cut[i].data() : reinterpret_cast<const int*>(indices.data() + b.firstIndex);
    const int count = target_ ? int(cut[i].size()) : int(b.indexCount);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), first, count);
  }
  // The window presents the frame when it shows it; screenshots only read it.
}

// Call it after Render and before the window presents, since a presented back buffer need not keep
// its contents. `out` is resized even when the read fails.
bool SdlRenderDevice::ReadPixels(Bitmap& out) {
  const Vec2i size = OutputSize();
  out = Bitmap(size.x, size.y);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), size.x * 4) == 0;
}

namespace {
// Keeps no state of its own, so the codec and the decoder handed to other threads can share it. It
// fails without logging; that is left to the caller.
bool DecodeImage(const std::string& path, Bitmap& out) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) return false;
  const bool ok = ToBitmap(surface, out);
  SDL_FreeSurface(surface);
  return ok;
}
}  // namespace

std::function<bool(const std::string& path, Bitmap& out)> MakeImageDecoder() {
  // The decoder's own start-up is not safe to race; done here, once, on the main thread.
  IMG_Init(IMG_INIT_PNG);
  return DecodeImage;
}

// --- SdlMediaCodec ------------------------------------------------------------

SdlMediaCodec::SdlMediaCodec() {
  // Remembered so that a failed start costs only the text: images still load and save, while the
  // text methods give up early.
  ttf_ = TTF_Init() == 0;
  if (!ttf_) Log::Error(std::string("text rendering unavailable: ") + TTF_GetError());
}

SdlMediaCodec::~SdlMediaCodec() {
  // Fonts must be closed while the library is still running.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttf_) TTF_Quit();
}

bool SdlMediaCodec::LoadImage(const std::string& path, Bitmap& out) { return DecodeImage(path, out); }

namespace {
// Collects what the encoder writes: its own file writing does not see a
// write that fails as the file closes (a full disk), so the file is written here.
SDL_RWops* MemoryWriter(std::string& bytes) {
  // `bytes` must outlive the writer, which holds only a pointer to it. The writer frees itself
  // when closed.
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* c) { return Sint64(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
  // The writer only appends, so its position is always the end: seeking by 0 from there reports
  // the size, and any other seek is refused.
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    const auto size = Sint64(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    return (whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0 ? size : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t count) {
    static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * count);
    // SDL expects the number of items written, not of bytes.
    return count;
  };
  rw->close = [](SDL_RWops* c) {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

// Writes the whole file, false with the reason on any failed write or close.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  bool ok = true;
  // A write may take fewer bytes than offered: if 4096 of 10000 go out, the next starts at byte
  // 4096. An interrupted call is repeated from the same place.
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += std::size_t(n);
  }
  if (!ok) reason = std::strerror(errno);
  // The file is closed in any case, but a close error is reported only if the writes succeeded, so
  // the first reason is the one kept.
  if (::close(fd) != 0 && ok) {
    reason = std::strerror(errno);
    ok = false;
  }
  return ok;
}
}  // namespace

bool SdlMediaCodec::SavePng(const Bitmap& bitmap, const std::string& path) {
  std::string png, reason;
  SDL_Surface* surface = ToSurface(bitmap);
  SDL_RWops* writer = surface ? MemoryWriter(png) : nullptr;
  // The final 1 makes the encoder close the writer, on failure too, so it is not freed here.
  bool ok = writer && IMG_SavePNG_RW(surface, writer, 1) == 0;
  if (surface) SDL_FreeSurface(surface);
  if (!ok) reason = IMG_GetError();
  // Skipped when encoding failed, so an existing file at the path is not truncated for nothing.
  ok = ok && WriteWholeFile(path, png, reason);
  if (!ok) Log::Error("could not write " + path + ": " + reason);
  return ok;
}

// The outline is part of the key because it is set on the font itself; sharing one font would
// change the plain text too. The cache keeps ownership of what is returned. Failures are not
// cached, so the next call tries the file again.
TTF_Font* SdlMediaCodec::Font(const std::string& path, int size, int outline) {
  const auto key = std::make_tuple(path, size, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) return nullptr;
  TTF_SetFontOutline(font, outline);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_[key] = font;
  return font;
}

// Draws the text up to three times, as fill, outline and shadow, then stacks them in a bitmap with
// room for all. Only a failed fill makes it return false; a failed outline or shadow is just left
// out.
bool SdlMediaCodec::RasterizeText(const std::string& fontPath, const TextStyle& style, std::string_view utf8,
                                  Bitmap& out) {
  if (!ttf_) return false;
  TTF_Font* font = Font(fontPath, style.pixelSize, 0);
  if (!font) {
    // Asked again for every new text: said once.
    if (brokenFonts_.insert(fontPath).second) Log::Error("font could not be opened: " + fontPath);
    return false;
  }
  // Lines are broken here rather than by the font library, by the rules the
  // browser's text follows too (no line starts with a comma or a full stop).
  const int wrapWidth = style.wrap ? std::max(1, style.wrapWidth - 2 * style.outline) : 0;
  // Measures with the plain font, which is why the wrapping width above already leaves out the
  // outline on both sides: 200 with an outline of 3 leaves 194. A run that cannot be measured
  // counts as 0 wide.
  const auto measure = [font](std::u32string_view run) {
    int w = 0;
    return TTF_SizeUTF8(font, EncodeUtf8(run).c_str(), &w, nullptr) == 0 ? w : 0;
  };
  std::string text;
  const std::vector<std::u32string> lines = BreakLines(DecodeUtf8(utf8), wrapWidth, measure);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += EncodeUtf8(lines[i]);
  }
  // The remainder picks the column, 0 left, 1 centre, 2 right: a value of 5 gives 2, right.
  const int column = int(style.align) % 3;
  const int align = column == 0 ? TTF_WRAPPED_ALIGN_LEFT : column == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT;
  auto render = [&](TTF_Font* f, Color c, Bitmap& into) {
    // Set on each call, since cached fonts are shared and may still hold another text's alignment.
    TTF_SetFontWrappedAlign(f, align);
    // Opaque here, so the result's alpha is the glyphs' coverage alone; the shadow's own alpha is
    // applied when it is tinted.
    const SDL_Color sc{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
    // Wrapped only at the breaks above (the library's own wrapping would
    // break a line that just fits once more).
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), sc, 0);
    if (!s) return false;
    Bitmap lines;
    const bool ok = ToBitmap(s, lines);
    SDL_FreeSurface(s);
    if (!ok) return false;
    // Wrapped lines fill the wrapping width.
    const int width = text.find('\n') != std::string::npos && wrapWidth > 0 ? wrapWidth + 2 * TTF_GetFontOutline(f) : 0;
    // `width` is 0 for a single line, which so keeps its natural size.
    if (width <= lines.width) {
      into = std::move(lines);
      return true;
    }
    into = Bitmap(width, lines.height);
    // Places the narrower block by column: 150 pixels in 200 start at 0, 25 or 50.
    const int x0 = column == 0 ? 0 : column == 1 ? (width - lines.width) / 2 : width - lines.width;
    for (int y = 0; y < lines.height; ++y)
      std::copy_n(lines.At(0, y), std::size_t(lines.width) * 4, into.At(x0, y));
    return true;
  };
  Bitmap fill;
  if (!render(font, style.color, fill)) return false;
  const int o = std::max(0, style.outline);
  // The style's y points up and bitmap rows run down, hence the minus: an offset of (2, -3) gives
  // sx = 2, sy = 3.
  const int sx = int(std::lround(style.shadowOffset.x)), sy = int(std::lround(-style.shadowOffset.y));
  // Where the fill starts, leaving room for the outline and for a shadow going left or up. With an
  // outline of 2, sx = -3 and sy = 4, padL is 5 and padT is 2, and the bitmap is 7 wider and 8
  // higher than the fill.
  const int padL = o + std::max(0, -sx), padT = o + std::max(0, -sy);
  out = Bitmap(fill.width + 2 * o + std::abs(sx), fill.height + 2 * o + std::abs(sy));
  Bitmap outline;
  const bool hasOutline = o > 0 && render(Font(fontPath, style.pixelSize, o), style.outlineColor, outline);
  if (sx != 0 || sy != 0) {
    Bitmap shadow;
    const bool fromOutline = hasOutline;
    // With an outline, the shadow takes its shape, so that it shows beyond the outline; otherwise
    // the text is rendered once more.
    if (fromOutline || render(font, style.shadowColor, shadow)) {
      Bitmap& shape = fromOutline ? outline : shadow;
      // A copy, because the outline itself is still to be drawn in its own colour.
      Bitmap tinted = shape;
      for (int y = 0; y < tinted.height; ++y)
        for (int x = 0; x < tinted.width; ++x) {
          std::uint8_t* p = tinted.At(x, y);
          p[0] = ToByte(style.shadowColor.r), p[1] = ToByte(style.shadowColor.g), p[2] = ToByte(style.shadowColor.b);
          // Scales the coverage, keeping the edges smooth: 200 at a shadow alpha of 0.5 becomes
          // 100.
          p[3] = std::uint8_t(p[3] * std::clamp(style.shadowColor.a, 0.f, 1.f));
        }
      // The outlined shape reaches `o` pixels further left and up than the fill, so it starts that
      // much earlier.
      Blend(out, tinted, padL - (fromOutline ? o : 0) + sx, padT - (fromOutline ? o : 0) + sy);
    }
  }
  // Bottom to top: the shadow is already down, then the outline, and the fill last so that it
  // covers the outline's inside.
  if (hasOutline) Blend(out, outline, padL - o, padT - o);
  Blend(out, fill, padL, padT);
  return true;
}

// Lists each missing character once, in order of first appearance. The result is also empty when
// the font cannot be opened. The size of 24 only serves to open the font; which glyphs it has does
// not depend on it.
std::u32string SdlMediaCodec::MissingGlyphs(const std::string& fontPath, std::string_view utf8) {
  std::u32string missing;
  TTF_Font* font = ttf_ ? Font(fontPath, 24, 0) : nullptr;
  if (!font) return missing;
  for (const char32_t c : DecodeUtf8(utf8)) {
    // Line breaks and spaces draw nothing of their own.
    if (c < 0x20 || c == 0x20) continue;
    if (!TTF_GlyphIsProvided32(font, Uint32(c)) && missing.find(c) == std::u32string::npos) missing.push_back(c);
  }
  return missing;
}

}  // namespace engine
