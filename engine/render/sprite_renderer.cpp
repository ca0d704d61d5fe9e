#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/draw_context.h"
#include "engine/render/image_info.h"
#include "engine/render/texture_cache.h"

namespace engine {

VR_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Fields(FieldVisitor& v) {
    v("sprite", sprite);
    v("size", size);
    v("pixelsPerUnit", pixelsPerUnit);
    v("pivot", pivot);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
    v("sortingLayer", sortingLayer);
    v("sortingOrder", sortingOrder);
    v("filter", filter);
    v("textureSize", textureSize);
    v("frames", frames);
}

void SpriteRenderer::OnEnable() {
    RenderRegistry::Of(gameObject().world()).sprites.Add(this);
}
void SpriteRenderer::OnDisable() {
    RenderRegistry::Of(gameObject().world()).sprites.Remove(this);
}

void SpriteRenderer::SetFrame(int index) {
    if (index < 0 || index >= static_cast<int>(frames.size())) {
        Log::Warning("Sprite \"", gameObject().Path(), "\" has no frame ", index, " (", frames.size(),
                     " frames)");
        return;
    }
    sprite = frames[static_cast<size_t>(index)];
}

Vec2 SpriteRenderer::LocalSize() const {
    if (size.x > 0 && size.y > 0) return size;
    if (sprite.empty()) return {};
    auto natural = ImageInfo::NaturalSize(sprite);
    if (!natural) return {};
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return *natural / ppu;
}

Bounds SpriteRenderer::bounds() const {
    Vec2 s = LocalSize();
    Rect local{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    Affine2 m = transform().LocalToWorld();
    Vec2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + s.x, local.y}),
                       m.Apply({local.x + s.x, local.y + s.y}), m.Apply({local.x, local.y + s.y})};
    return Bounds::Around(corners, 4);
}

// The size the picture is drawn at: its local size, and how many window pixels it covers each way.
bool SpriteRenderer::DrawSize(DrawContext& ctx, const Affine2& toScreen, Vec2& local, Vec2& pixels) const {
    local = size;
    if (local.x <= 0 || local.y <= 0) {
        auto natural = ctx.textures->NaturalSize(sprite);  // a missing picture is reported here, once
        if (!natural) return false;
        local = *natural / (pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f);
    }
    pixels = {toScreen.ApplyVector({local.x, 0}).Length(), toScreen.ApplyVector({0, local.y}).Length()};
    if (textureSize > 0) {
        // A fixed texture resolution, whatever the size on screen.
        const float longest = std::max(pixels.x, pixels.y);
        if (longest > 0) pixels *= textureSize / longest;
    }
    return true;
}

PicturePart SpriteRenderer::Part() const {
    const Rect& r = shownPart;
    PicturePart part;
    part.left = flipX ? 1 - (r.x + r.width) : r.x;
    part.right = flipX ? 1 - r.x : r.x + r.width;
    part.top = flipY ? r.y : 1 - (r.y + r.height);
    part.bottom = flipY ? r.y + r.height : 1 - r.y;
    return part.whole() ? PicturePart{} : part;
}

void SpriteRenderer::Prefetch(DrawContext& ctx) const {
    if (sprite.empty()) return;
    Affine2 world = transform().LocalToWorld();
    if (const Vec3 scale = transform().localScale(); scale.x == 0 || scale.y == 0) {
        // Shrunk to nothing now (a glint that pops up now and then): asked for at its full scale, from
        // which the first frames it grows in are drawn, scaled down, while its next sizes are made.
        const Transform* parent = transform().parent();
        world = (parent ? parent->LocalToWorld() : Affine2{}) *
                Affine2::Trs(transform().localPosition().xy(), transform().localRotation(), {1, 1});
    }
    const Affine2 m = ctx.worldToScreen * world;
    Vec2 local, pixels;
    if (!DrawSize(ctx, m, local, pixels)) return;
    // In the colour it is drawn in now: a level's scenery keeps the colour of its light.
    const SDL_Color tint = BakedTint(color);
    const PicturePart part = Part();
    ctx.textures->Prefetch(sprite, pixels.x, pixels.y, filter, false, true, tint, part);
    // A sprite that changes pictures shows its other frames at the same size.
    for (const std::string& frame : frames) {
        if (frame != sprite)
            ctx.textures->Prefetch(frame, pixels.x, pixels.y, filter, false, true, tint, part);
    }
}

bool SpriteRenderer::Placement(DrawContext& ctx, Affine2& m, Rect& local, Vec2& pixels, bool& shown) const {
    Affine2 world = transform().LocalToWorld();
    if (flipX || flipY) world = world * Affine2::Trs({0, 0}, 0, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    m = ctx.worldToScreen * world;
    Vec2 s;
    if (!DrawSize(ctx, m, s, pixels)) return false;
    local = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    Vec2 corners[4] = {world.Apply({local.x, local.y}), world.Apply({local.x + s.x, local.y}),
                       world.Apply({local.x + s.x, local.y + s.y}), world.Apply({local.x, local.y + s.y})};
    shown = Bounds::Around(corners, 4).Intersects(ctx.view);
    return true;
}

void SpriteRenderer::AddCovers(DrawContext& ctx, std::vector<SDL_Rect>& covers) const {
    if (sprite.empty() || color.a < 1) return;
    Affine2 m;
    Rect local;
    Vec2 pixels;
    bool shown = false;
    if (!Placement(ctx, m, local, pixels, shown) || !shown || !IsAxisAligned(m)) return;
    // Only a raster Draw is sure to pick: one kept already at this size and in this colour.
    const TextureRaster* raster =
        ctx.textures->Peek(sprite, pixels.x, pixels.y, filter, false, true, BakedTint(color), Part());
    if (raster) AddPictureCovers(ctx.sdl, *raster, m, local, color, covers);
}

void SpriteRenderer::RequestTurned(DrawContext& ctx) const {
    if (sprite.empty() || color.a <= 0 || !ctx.turned) return;
    Affine2 m;
    Rect local;
    Vec2 pixels;
    bool shown = false;
    if (!Placement(ctx, m, local, pixels, shown) || !shown || IsAxisAligned(m)) return;
    // The raster Draw picks when it is kept already; should Draw pick another, it turns that itself.
    const TextureRaster* raster =
        ctx.textures->Peek(sprite, pixels.x, pixels.y, filter, false, true, BakedTint(color), Part());
    if (raster) RequestTurnedPicture(*ctx.turned, *raster, m, local, color);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (sprite.empty() || color.a <= 0) return;
    Affine2 m;
    Rect local;
    Vec2 pixels;
    bool shown = false;
    if (!Placement(ctx, m, local, pixels, shown)) return;
    const bool sameColor = color.r == _drawnColor.r && color.g == _drawnColor.g && color.b == _drawnColor.b;
    _drawnColor = color;
    _steadyDraws = sameColor ? std::min(_steadyDraws + 1, kSteadyDraws) : 0;
    if (!shown) return;
    const SDL_Color tint = BakedTint(color);
    const PicturePart part = Part();
    const TextureRaster* raster =
        ctx.textures->Get(sprite, pixels.x, pixels.y, filter, false, true, tint, part);
    if (!raster) return;
    _coveredFromBottom = raster->height > 0 && !flipY
                             ? float(raster->height - raster->coveredFrom) / float(raster->height)
                             : 0;
    if (!SameTint(raster->tint, tint) && _steadyDraws >= kSteadyDraws) {
        // Not baked in this colour yet, and it stays: a worker bakes it for the coming frames.
        ctx.textures->Prefetch(sprite, pixels.x, pixels.y, filter, false, true, tint, part);
    }
    DrawPicture(ctx.sdl, *raster, m, local, color, *ctx.stats, ctx.covers, nullptr, ctx.turned);
}

}  // namespace engine
