/*
 * Turns a frame's draw list into WebGL calls: the constructor builds one shader program and two
 * buffers, textures are kept in a map under the engine's own ids, and Render times Submit, which
 * uploads the whole list and then draws it batch by batch. The GL calls act on whichever context
 * is current, from construction to destruction. If the program fails to build, the object still
 * exists, but its frames are only cleared to the background colour. ReadPixels takes back what was
 * drawn, turned top row first.
 */
#include "engine/platform/web/WebGlDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Vertices come in screen pixels, y down, straight from the draw list.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec4 color;
attribute vec2 uv;
uniform vec2 screenSize;
varying vec4 vColor;
varying vec2 vUv;
void main() {
  vColor = color;
  vUv = uv;
  gl_Position = vec4(position.x / screenSize.x * 2.0 - 1.0, 1.0 - position.y / screenSize.y * 2.0, 0.0, 1.0);
})";
// Texture coordinates at full precision where the GPU has it: at half
// precision a texel of a large page is missed by up to half its width, and
// text one texel a pixel goes soft.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D image;
varying vec4 vColor;
varying vec2 vUv;
void main() { gl_FragColor = texture2D(image, vUv) * vColor; })";

// Gives 0 on failure, which GL never uses as a shader's name, so Link can test the result as a
// flag.
GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char info[512] = {};
  glGetShaderInfoLog(shader, sizeof info, nullptr, info);
  Log::Error(std::string("WebGL shader did not compile: ") + info);
  glDeleteShader(shader);
  return 0;
}

GLuint Link() {
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader), fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) return 0;
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Locations take effect only at the link, so they are bound before it; Submit fills 0, 1 and 2
  // by number without asking the program.
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "color");
  glBindAttribLocation(program, 2, "uv");
  glLinkProgram(program);
  // Deleting an attached shader only marks it: GL keeps it as long as the program does, and both
  // go together.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  Log::Error("WebGL program did not link");
  glDeleteProgram(program);
  return 0;
}

// Expects four bytes a pixel in rows without padding, and leaves the new texture bound.
GLuint MakeTexture(int width, int height, const void* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Atlases are any size: no mipmaps, no wrapping.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return texture;
}
}  // namespace

WebGlDevice::WebGlDevice() {
  program_ = Link();
  if (!program_) return;
  screenSize_ = glGetUniformLocation(program_, "screenSize");
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  // A single white texel multiplies the vertex colour by one, so batches without a texture go
  // through the same shader as the rest.
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(1, 1, white);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

WebGlDevice::~WebGlDevice() {
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
  if (white_) glDeleteTextures(1, &white_);
  if (vertices_) glDeleteBuffers(1, &vertices_);
  if (indices_) glDeleteBuffers(1, &indices_);
  if (program_) glDeleteProgram(program_);
}

TextureId WebGlDevice::CreateTexture(const Bitmap& bitmap) {
  if (bitmap.Empty()) return 0;
  // Ids count up from 1 and are not used again after a destroy, so 0 can mean no texture and a
  // stale id finds nothing instead of someone else's image.
  textures_[++next_] = MakeTexture(bitmap.width, bitmap.height, bitmap.pixels.data());
  return next_;
}

void WebGlDevice::DestroyTexture(TextureId texture) {
  const auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second);
  textures_.erase(it);
}

void WebGlDevice::UpdateTexture(TextureId texture, Vec2i at, const Bitmap& pixels) {
  const auto it = textures_.find(texture);
  if (it == textures_.end() || pixels.Empty()) return;
  glBindTexture(GL_TEXTURE_2D, it->second);
  // The patch must lie wholly inside the texture: GL refuses one that overhangs an edge and leaves
  // the texture as it was.
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels.pixels.data());
}

void WebGlDevice::Render(const DrawList& list, Color clear) {
  // Measures the time to issue the calls; the GPU may still be drawing when they return.
  const double began = emscripten_get_now();
  Submit(list, clear);
  renderMs_ = emscripten_get_now() - began;
}

void WebGlDevice::Submit(const DrawList& list, Color clear) {
  glViewport(0, 0, size_.x, size_.y);
  // The last batch of the previous frame may have left its scissor on, and glClear obeys it:
  // without this only that rectangle would be cleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!program_ || list.Batches().empty()) return;
  glUseProgram(program_);
  glUniform2f(screenSize_, float(size_.x), float(size_.y));
  glEnable(GL_BLEND);
  // Straight alpha over the frame; the frame's own alpha is never shown.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // One upload serves the whole frame; the batches below only pick ranges of the indices.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.Vertices().size() * sizeof(Vertex)), list.Vertices().data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.Indices().size() * sizeof(std::uint32_t)),
               list.Indices().data(), GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // With a buffer bound to GL_ARRAY_BUFFER the pointer argument is a byte offset into it, so the
  // vertex buffer has to be bound before these three calls.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glActiveTexture(GL_TEXTURE0);
  for (const DrawList::Batch& b : list.Batches()) {
    if (b.clip) {
      // On an output 800 high, a clip at y 100 with height 50 starts at row 800 - 100 - 50 = 650.
      glEnable(GL_SCISSOR_TEST);
      // The scissor counts rows from the bottom.
      glScissor(b.clip->x, size_.y - b.clip->y - b.clip->h, b.clip->w, b.clip->h);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const auto it = textures_.find(b.texture);
    // An id that is 0, unknown or already destroyed falls back to the white texel, so the batch
    // shows its plain vertex colours.
    glBindTexture(GL_TEXTURE_2D, it == textures_.end() ? white_ : it->second);
    // The offset is in bytes: a batch whose first index is 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::size_t(b.firstIndex) * sizeof(std::uint32_t)));
  }
}

bool WebGlDevice::ReadPixels(Bitmap& out) {
  // An output with no area gives false. Unless the context preserves its drawing buffer, the
  // browser may clear it after showing it, so read before control goes back to the page.
  out = Bitmap(size_.x, size_.y);
  if (out.Empty()) return false;
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  // Rows come bottom first.
  const std::size_t row = std::size_t(size_.x) * 4;
  // Half the rows are enough, as each swap settles two: with height 5, rows 0 and 4 then 1 and 3
  // change places, and row 2 stays.
  for (int y = 0; y < size_.y / 2; ++y)
    std::swap_ranges(out.pixels.begin() + std::ptrdiff_t(row * std::size_t(y)),
                     out.pixels.begin() + std::ptrdiff_t(row * std::size_t(y + 1)),
                     out.pixels.begin() + std::ptrdiff_t(row * std::size_t(size_.y - 1 - y)));
  return true;
}

}  // namespace engine
