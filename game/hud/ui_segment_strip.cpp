/*
 * Draws one sprite several times in a row, laid out in the element's own units, with toScreen
 * mapping each segment to the screen. Nothing is drawn when the sprite is unnamed, the count is
 * not positive or the texture cache has no raster to give.
 */
#include "game/hud/ui_segment_strip.h"

#include "engine/render/draw_quad.h"
#include "engine/render/texture_cache.h"

VR_REGISTER_COMPONENT(UISegmentStrip);

void UISegmentStrip::Fields(engine::FieldVisitor& v) {
    GraphicFields(v);
    v("sprite", sprite);
    v("count", count, 0, kMaxCount);
    v("segmentSize", segmentSize);
    v("pitch", pitch);
    v("offset", offset);
    v("filter", filter);
}

void UISegmentStrip::Render(engine::DrawContext& ctx, const engine::Affine2& toScreen,
                            const engine::Rect& rect) {
    if (sprite.empty() || count <= 0) return;
    // Every segment is drawn at the same size, so one raster serves the whole row.
    const float pixelWidth = toScreen.ApplyVector({segmentSize.x, 0}).Length();
    // Measuring the transformed edge keeps rotation out of the size: a 24 by 40 segment at scale 2
    // asks for 48 by 80 pixels.
    const float pixelHeight = toScreen.ApplyVector({0, segmentSize.y}).Length();
    const engine::TextureRaster* raster = ctx.textures->Get(sprite, pixelWidth, pixelHeight, filter);
    if (!raster) return;
    const engine::Color tint = DrawColor();
    const float y = rect.y + (rect.height - segmentSize.y) * 0.5f;
    for (int i = 0; i < count; ++i) {
        // With the default pitch of 27 and offset 0, segment 3 starts 81 units in, and segments 24
        // wide leave gaps of 3.
        const engine::Rect segment{rect.x + offset + pitch * static_cast<float>(i), y, segmentSize.x,
                                   segmentSize.y};
        engine::DrawTexturedRect(ctx.sdl, raster->texture, nullptr, toScreen, segment, tint, raster->opaque,
                                 *ctx.stats);
    }
}
