/*
 * Draws a label from a raster obtained from the text cache. StyleFor turns the element's font
 * settings and on-screen scale into a style in pixels, and Prefetch and Render both go through it,
 * so a label prepared ahead is asked for in the same style when drawn at the same scale and size.
 * Render then converts the raster's size back to local units, aligns it in the rectangle and tints
 * it with the current colour, which is not part of the style.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/render/text_cache.h"

namespace engine {

VR_REGISTER_COMPONENT(Text);

namespace {

// The element's own scale (beyond the canvas's) rounded to steps of a third of an octave, so a label
// that is scaled in by a tween is rasterised a handful of times, not in every frame of the tween.
float QuantizedScale(float scale) {
    // Written as a negation so that NaN is caught along with zero and negative scales, which log2
    // cannot take.
    if (!(scale > 1e-3f)) return 1e-3f;
    // A scale of 0.9 rounds to 1, and 0.85 to 2^(-1/3), about 0.79.
    return std::exp2(std::round(std::log2(scale) * 3.0f) / 3.0f);
}

}  // namespace

void Text::Fields(FieldVisitor& v) {
    GraphicFields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("bold", bold);
    v("alignment", alignment);
    v("wrap", wrap);
    v("lineSpacing", lineSpacing);
    v("bestFit", bestFit);
    v("minFontSize", minFontSize);
}

bool Text::StyleFor(const DrawContext& ctx, const Affine2& m, const Rect& rect, TextStyle& style,
                    float& pixelScale) const {
    // The root of the area scale, which gives one factor even when the element is rotated or
    // stretched unevenly.
    const float onScreen = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));  // pixels per local unit
    const float canvasScale = ctx.pixelsPerUnit > 0 ? ctx.pixelsPerUnit : 1.0f;
    // Only the element's own part is rounded; the canvas scale stays exact, so an unscaled label
    // is rasterised at its true pixel size.
    pixelScale = canvasScale * QuantizedScale(onScreen / canvasScale);
    if (pixelScale * fontSize < 1.0f) return false;  // too small to read
    style = TextStyle{};
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
    style.bold = bold;
    // Here 0 means no wrapping, so a very narrow box is held at 1 pixel to keep wrapping on.
    style.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rect.width * pixelScale))) : 0;
    style.alignX = AnchorX(alignment);
    style.lineSpacing = lineSpacing;
    if (bestFit) {
        style.bestFit = true;
        // With fontSize 30, minFontSize 0 and pixelScale 2 the text starts at 60 pixels and may
        // shrink to 36.
        const float floor =
            minFontSize > 0 ? static_cast<float>(minFontSize) : 0.6f * static_cast<float>(fontSize);
        style.minPixelSize = std::max(1, static_cast<int>(std::lround(floor * pixelScale)));
        style.fitWidth = static_cast<int>(std::floor(rect.width * pixelScale));
        style.fitHeight = static_cast<int>(std::floor(rect.height * pixelScale));
    }
    return true;
}

// A new field that affects how the label looks must be added here too, or a snapshot texture would
// go on showing the old picture.
bool Text::AddLook(LookHash& look) const {
    AddGraphicLook(look);
    look.Add(std::string_view(text));
    look.Add(fontSize);
    look.Add(bold);
    look.Add(alignment);
    look.Add(wrap);
    look.Add(lineSpacing);
    look.Add(bestFit);
    look.Add(minFontSize);
    return true;
}

// Unlike Render it does not look at the colour, so a label that is still fully transparent is
// prepared as well.
void Text::Prefetch(DrawContext& ctx, const Affine2& m, const Rect& rect) {
    if (!ctx.texts || !(rect.width > 0 && rect.height > 0)) return;
    TextStyle style;
    float pixelScale = 1;
    if (!StyleFor(ctx, m, rect, style, pixelScale)) return;
    if (text.empty()) {
        // Filled in when it shows (a localised or counted label): its font at least is made ready.
        ctx.texts->Warm(style);
        return;
    }
    bool made = false;
    ctx.texts->ForLabel(*this, text, style, &made);
    if (made) ++_rasterizations;
}

void Text::Render(DrawContext& ctx, const Affine2& m, const Rect& rect) {
    const Color c = DrawColor();
    if (text.empty() || c.a <= 0) return;
    TextStyle style;
    float pixelScale = 1;
    if (!StyleFor(ctx, m, rect, style, pixelScale)) return;
    bool made = false;
    const TextRaster* raster = ctx.texts->ForLabel(*this, text, style, &made);
    if (made) ++_rasterizations;
    if (!raster) return;
    // Recorded before the texture check, so these describe the latest layout even if there is
    // nothing to draw.
    _lastPixelSize = raster->pixelSize;
    _lastLineCount = raster->lineCount;
    _lastFits = raster->width <= static_cast<int>(std::floor(rect.width * pixelScale)) + 1 &&
                raster->height <= static_cast<int>(std::floor(rect.height * pixelScale)) + 1;
    if (!raster->texture) return;
    // Divided by the rounded scale while `m` applies the real one, so between two steps the
    // texture is stretched slightly and the label still grows smoothly.
    const float w = raster->width / pixelScale, h = raster->height / pixelScale;
    // Local y grows upwards, hence the 1 minus: a block 40 high in a rectangle 100 high sits 60 up
    // for the upper anchors, 30 for the middle and 0 for the lower.
    Rect block{rect.x + (rect.width - w) * AnchorX(alignment),
               rect.y + (rect.height - h) * (1.0f - AnchorFromTop(alignment)), w, h};
    DrawTexturedRect(ctx.sdl, raster->texture, nullptr, m, block, c, false, *ctx.stats);
}

}  // namespace engine
