/*
 * Draws an interface picture, or a plain coloured shape when there is no sprite. Render settles
 * colour and size, then draws one whole picture, nine pieces for Sliced, or a cropped strip or
 * triangle fan for Filled. Prefetch and AddCovers repeat Render's size calculations without
 * drawing, so a change to how Render picks its raster has to be made in them too. Local y points
 * up while texture rows run down, which is why vertical source coordinates are flipped.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image_info.h"
#include "engine/render/stretched_copies.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/rect_transform.h"

namespace engine {

VR_REGISTER_COMPONENT(Image);

namespace {

// Takes the smaller of the two scales so that neither side sticks out, and centres the result: a
// 50x50 picture in a 200x100 box is scaled by 2 to 100x100, with 50 free on the left and right.
// Empty sizes return the box unchanged, which also avoids dividing by zero.
Rect FitInside(const Rect& r, Vec2 natural) {
    if (natural.x <= 0 || natural.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float scale = std::min(r.width / natural.x, r.height / natural.y);
    float w = natural.x * scale, h = natural.y * scale;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// Measures the mapped vector's length, so it holds under rotation too. A unit axis gives pixels
// per local unit; an axis as long as the rectangle's side gives that side's drawn length.
float AxisScale(const Affine2& m, Vec2 axis) {
    return m.ApplyVector(axis).Length();
}

}  // namespace

void Image::Fields(FieldVisitor& v) {
    GraphicFields(v);
    v("sprite", sprite);
    v("imageType", type);  // "type" names the component in scene files
    v("preserveAspect", preserveAspect);
    v("border", border);
    v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    v("fillCenter", fillCenter);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount);
    v("fillClockwise", fillClockwise);
    v("filter", filter);
}

void Image::SetNativeSize() {
    if (sprite.empty()) return;
    // When the natural size cannot be found the element keeps the size it has.
    if (auto natural = ImageInfo::NaturalSize(sprite)) rectTransform().SetSizeDelta(*natural);
}

void Image::Render(DrawContext& ctx, const Affine2& m, const Rect& rect) {
    Color c = DrawColor();
    if (c.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const float amount = Clamp01(fillAmount);
    if (type == ImageType::Filled && amount <= 0) return;
    // Without a sprite there is no natural size, so preserveAspect and the borders play no part:
    // Sliced fills the whole rectangle like a simple image.
    if (sprite.empty()) {
        if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
            RenderRadial(ctx, m, rect, nullptr, c);
        } else if (type == ImageType::Filled) {
            Rect part = rect;
            bool fromEnd = fillOrigin == 1;
            if (fillMethod == FillMethod::Horizontal) {
                part.width = rect.width * amount;
                if (fromEnd) part.x = rect.x + rect.width - part.width;
            } else {
                part.height = rect.height * amount;
                if (fromEnd) part.y = rect.y + rect.height - part.height;
            }
            DrawSolidRect(ctx.sdl, m, part, c, *ctx.stats, ctx.swatches);
        } else {
            DrawSolidRect(ctx.sdl, m, rect, c, *ctx.stats, ctx.swatches);
        }
        return;
    }
    auto natural = ctx.textures->NaturalSize(sprite);
    if (!natural) return;
    if (type == ImageType::Sliced) {
        // Gets the full rectangle, not the fitted one: preserveAspect has no effect on sliced
        // images.
        RenderSliced(ctx, m, rect, *natural, c);
        return;
    }
    Rect r = preserveAspect ? FitInside(rect, *natural) : rect;
    if (type == ImageType::Filled) {
        RenderFilled(ctx, m, r, *natural, c);
        return;
    }
    // Drawn out of its proportions, the same way for a while: from its copy at the drawn size.
    if (ctx.stretched) {
        // Asked first without a raster: when a copy comes back, the texture cache's Get is skipped
        // altogether.
        if (const TextureRaster* copy = ctx.stretched->For(this, sprite, filter, m, r, nullptr)) {
            DrawPicture(ctx.sdl, *copy, m, r, c, *ctx.stats, ctx.covers, ctx.swatches);
            return;
        }
    }
    const TextureRaster* raster = ctx.textures->Get(sprite, AxisScale(m, {r.width, 0}),
                                                    AxisScale(m, {0, r.height}), filter, false, true);
    if (raster && ctx.stretched) {
        if (const TextureRaster* copy = ctx.stretched->For(this, sprite, filter, m, r, raster)) {
            // Only in the call that has just made the copy is the source raster's texture given
            // up, since the copy is drawn in its place.
            if (ctx.stretched->justMade()) ctx.textures->LetTextureGo(*raster);
            raster = copy;
        }
    }
    if (raster) DrawPicture(ctx.sdl, *raster, m, r, c, *ctx.stats, ctx.covers, ctx.swatches);
}

// Colour and fillAmount are not looked at, so an image that is still transparent or empty gets its
// picture ready as well. The sizes must equal those Render asks for, or the wrong raster is
// prepared.
void Image::Prefetch(DrawContext& ctx, const Affine2& m, const Rect& rect) {
    if (sprite.empty() || rect.width <= 0 || rect.height <= 0) return;
    auto natural = ctx.textures->NaturalSize(sprite);
    if (!natural) return;
    if (type == ImageType::Sliced) {
        const float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
        ctx.textures->Prefetch(sprite, natural->x / ppu * AxisScale(m, {1, 0}),
                               natural->y / ppu * AxisScale(m, {0, 1}), filter);
        return;
    }
    const Rect r = preserveAspect ? FitInside(rect, *natural) : rect;
    ctx.textures->Prefetch(sprite, AxisScale(m, {r.width, 0}), AxisScale(m, {0, r.height}), filter, false,
                           type != ImageType::Filled);
}

void Image::AddCovers(DrawContext& ctx, const Affine2& m, const Rect& rect, std::vector<SDL_Rect>& covers) {
    // A whole picture only (a panel): sliced and filled ones are drawn in parts.
    if (type != ImageType::Simple || sprite.empty() || ToSdlColor(DrawColor()).a != 255) return;
    if (rect.width <= 0 || rect.height <= 0 || !IsAxisAligned(m)) return;
    auto natural = ctx.textures->NaturalSize(sprite);
    if (!natural) return;
    const Rect r = preserveAspect ? FitInside(rect, *natural) : rect;
    if (ctx.stretched) {
        // Looks for a stretched copy before a cached raster, in the same order as Render, so the
        // cover is worked out from the picture that will be drawn. Finding neither adds no cover,
        // which merely leaves more to draw underneath.
        if (const TextureRaster* copy = ctx.stretched->Kept(this, sprite, filter, m, r)) {
            AddPictureCovers(ctx.sdl, *copy, m, r, DrawColor(), covers);
            return;
        }
    }
    // Only a raster Render is sure to pick: one kept already at this size.
    const TextureRaster* raster =
        ctx.textures->Peek(sprite, AxisScale(m, {r.width, 0}), AxisScale(m, {0, r.height}), filter, false,
                           true, TextureCache::kUntinted);
    if (raster) AddPictureCovers(ctx.sdl, *raster, m, r, DrawColor(), covers);
}

// A new field that alters the drawn pixels must be added here as well; otherwise a subtree kept as
// a texture goes on showing the old look.
bool Image::AddLook(LookHash& look) const {
    AddGraphicLook(look);
    // The cast selects the text overload, which hashes the characters; the template overload works
    // on an object's raw bytes.
    look.Add(std::string_view(sprite));
    look.Add(type);
    look.Add(preserveAspect);
    look.Add(border);
    look.Add(pixelsPerUnitMultiplier);
    look.Add(fillCenter);
    look.Add(fillMethod);
    look.Add(fillOrigin);
    look.Add(fillAmount);
    look.Add(fillClockwise);
    look.Add(filter);
    return true;
}

void Image::RenderFilled(DrawContext& ctx, const Affine2& m, const Rect& r, Vec2, Color c) {
    const TextureRaster* raster =
        ctx.textures->Get(sprite, AxisScale(m, {r.width, 0}), AxisScale(m, {0, r.height}), filter);
    if (!raster) return;
    const float amount = Clamp01(fillAmount);
    if (fillMethod == FillMethod::Radial360) {
        RenderRadial(ctx, m, r, raster->texture, c);
        return;
    }
    // For the straight fills only 1 means the far end (right or top); every other value fills from
    // the left or bottom.
    const bool fromEnd = fillOrigin == 1;
    Rect part = r;
    SDL_Rect src{0, 0, raster->width, raster->height};
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * amount;
        // Crops the source by the same share as the rectangle, so the picture is uncovered, not
        // squeezed. A raster 200 wide at amount 0.3 shows 60 columns, from column 140 when filling
        // from the right. At least one column is kept, since a tiny amount would round to an empty
        // source.
        src.w = std::max(1, static_cast<int>(std::lround(raster->width * amount)));
        if (fromEnd) {
            part.x = r.x + r.width - part.width;
            src.x = raster->width - src.w;
        }
    } else {
        part.height = r.height * amount;
        src.h = std::max(1, static_cast<int>(std::lround(raster->height * amount)));
        // Texture rows run downwards: filling from the bottom shows the lower rows.
        if (!fromEnd) src.y = raster->height - src.h;
        // From the top, src.y stays 0 and the drawn part moves up instead.
        if (fromEnd) part.y = r.y + r.height - part.height;
    }
    DrawTexturedRect(ctx.sdl, raster->texture, &src, m, part, c, raster->opaque, *ctx.stats);
}

void Image::RenderSliced(DrawContext& ctx, const Affine2& m, const Rect& r, Vec2 natural, Color c) {
    // A multiplier of zero or less counts as 1, which keeps the divisions below valid.
    const float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
    // The picture rasterised at the size its corners are drawn, so they stay sharp.
    const float sx = AxisScale(m, {1, 0}), sy = AxisScale(m, {0, 1});
    const TextureRaster* raster =
        ctx.textures->Get(sprite, natural.x / ppu * sx, natural.y / ppu * sy, filter);
    if (!raster) return;
    // Taken from the raster actually returned, so the cuts fit its real size. A picture 64 wide at
    // ppu 2 and scale 3 is requested 96 wide; at that size a border of 16 is cut at 16 * 1.5 = 24
    // texture columns and drawn 8 units, also 24 pixels, wide.
    const float texScaleX = raster->width / natural.x, texScaleY = raster->height / natural.y;
    float left = border.left / ppu, right = border.right / ppu, bottom = border.bottom / ppu,
          top = border.top / ppu;
    // A rectangle smaller than its borders shrinks the borders in proportion.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5. The middle column is
        // then left with no width and is skipped in the loop, while the source cuts stay at the
        // full borders.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const int tw = raster->width, th = raster->height;
    const int su[4] = {0, static_cast<int>(std::lround(border.left * texScaleX)),
                       tw - static_cast<int>(std::lround(border.right * texScaleX)), tw};
    // Source rows from the top of the texture, listed bottom to top like ys.
    const int sv[4] = {th, th - static_cast<int>(std::lround(border.bottom * texScaleY)),
                       static_cast<int>(std::lround(border.top * texScaleY)), 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // sv falls as row rises, so the piece's upper source edge is sv[row + 1]. With th 96
            // and both borders 24 texture rows, sv is 96, 72, 24, 0, and the bottom row reads 24
            // rows from 72.
            SDL_Rect src{su[col], sv[row + 1], su[col + 1] - su[col], sv[row] - sv[row + 1]};
            if (piece.width <= 0 || piece.height <= 0 || src.w <= 0 || src.h <= 0) continue;
            DrawTexturedRect(ctx.sdl, raster->texture, &src, m, piece, c, raster->opaque, *ctx.stats);
        }
    }
}

// Builds a fan of triangles around the centre, covering the swept part of the rectangle; a null
// texture gives a plain coloured fan. A quarter of a square clockwise from the bottom has the
// centre, the bottom middle, the lower left corner and the left middle: four vertices, two
// triangles.
void Image::RenderRadial(DrawContext& ctx, const Affine2& m, const Rect& r, SDL_Texture* texture, Color c) {
    const float amount = Clamp01(fillAmount);
    const float startDeg[4] = {-90, 0, 90, 180};
    // Origins 0 to 3 start at the bottom, right, top and left; the clamp keeps other values inside
    // the table. Angles grow anticlockwise, hence the negative sweep for clockwise.
    const float start = startDeg[std::clamp(fillOrigin, 0, 3)] * kDegToRad;
    const float sweep = (fillClockwise ? -1.0f : 1.0f) * amount * 2 * kPi;
    const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    auto boundary = [&](float angle) {
        Vec2 d{std::cos(angle), std::sin(angle)};
        // The ray stops at whichever edge it meets first. With half sizes 100 and 50 at 45 degrees
        // the distances are about 141 and 71, so it ends at (50, 50) from the centre. The huge
        // value rules out an edge the ray runs nearly parallel to.
        float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f,
                           std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f);
        return centre + d * t;
    };
    // Points along the rectangle's edge: the two ends of the sweep and every corner between them.
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                   std::atan2(-hh, hw)};
    auto& verts = *ctx.vertices;
    auto& idx = *ctx.indices;
    verts.clear();
    idx.clear();
    SDL_Color sc = ToSdlColor(c);
    auto push = [&](Vec2 local) {
        Vec2 p = m.Apply(local);
        verts.push_back({{p.x, p.y}, sc, {(local.x - r.x) / r.width, 1.0f - (local.y - r.y) / r.height}});
    };
    push(centre);
    push(boundary(start));
    // Walk from the start in the sweep's direction, adding corners as they are passed.
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    float travelled = 0;
    const float total = std::fabs(sweep);
    while (travelled < total) {
        float here = start + dir * travelled;
        float next = total;
        // Finds the nearest corner still ahead, or the end of the sweep if that comes sooner. A
        // corner at or behind the current angle is moved on by a full turn; without this the
        // corner just added would be found again at distance 0 and the walk would never advance.
        for (float corner : cornerAngles) {
            float delta = (corner - here) * dir;
            while (delta <= 1e-5f) delta += 2 * kPi;
            next = std::min(next, travelled + delta);
        }
        travelled = next;
        push(boundary(start + dir * travelled));
    }
    // Vertex 0 is the centre, and each triangle joins it to two neighbouring edge points. The
    // corners must be among those points, or a triangle would cut straight across them.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(ctx.sdl, texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    ++ctx.stats->drawCalls;
    ctx.stats->trianglesDrawn += static_cast<long>(idx.size() / 3);
}

}  // namespace engine
