#pragma once

#include <string_view>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Text drawn from a baked glyph atlas as the desktop's font renderer draws it:
// the same line breaks (BreakLines),
// the same box, the outline around the letters and the shadow under both.
// A character without a glyph is left out; false when nothing is left to draw.
bool ComposeText(const GlyphAtlas& atlas, const TextStyle& style, std::string_view utf8, Bitmap& out);

}  // namespace engine
