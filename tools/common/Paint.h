#pragma once

// Small painting helpers the art tools share.
#include <optional>
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"

namespace orv::tools {

float SmoothStep(float e0, float e1, float x);
// Signed distance to a rounded box centred at the origin (half sizes, corner radius).
float RoundBox(float px, float py, float hw, float hh, float r);
// The visible part of a glyph scaled into size x size (less a margin), centred, box-filtered.
engine::Bitmap FitGlyph(const engine::Bitmap& src, int size, int margin = 0);
// One emoji from the colour emoji font, fitted into size x size; none (and a
// line on stderr naming `what`) when the font cannot draw it.
std::optional<engine::Bitmap> Emoji(engine::MediaCodec& codec, const std::string& font, const std::string& glyph,
                                    int size, int margin, const std::string& what);

}  // namespace orv::tools
