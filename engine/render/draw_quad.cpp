#include "engine/render/draw_quad.h"

#include <algorithm>
#include <cmath>

#include "engine/render/scaled_copy.h"
#include "engine/render/swatch_cache.h"
#include "engine/render/turned_copies.h"

namespace engine {
namespace {

constexpr float kAxisEpsilon = 1e-4f;

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool IsAxisAligned(const Affine2& m) {
    float scale = std::max(std::fabs(m.a) + std::fabs(m.b), std::fabs(m.c) + std::fabs(m.d));
    return std::fabs(m.b) <= kAxisEpsilon * scale && std::fabs(m.c) <= kAxisEpsilon * scale;
}

SDL_Color ToSdlColor(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void RectCorners(const Affine2& m, const Rect& r, Vec2 out[4]) {
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x + r.width, r.y});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x, r.y + r.height});
}

bool TurnedPlacementFor(const Affine2& m, const Rect& local, int srcW, int srcH, TurnedPlacement& out) {
    // A picture turned so little that no corner moves half a pixel (a chassis on a nearly flat road)
    // is copied upright: the software renderer's turned copy would shift it by a pixel and soften it.
    const bool barelyTurned =
        std::fabs(m.b * local.width) + std::fabs(m.c * local.height) < 0.5f && m.a * m.d - m.b * m.c != 0;
    if (IsAxisAligned(m) || barelyTurned) return false;
    Vec2 axisX = m.ApplyVector({local.width, 0}), axisY = m.ApplyVector({0, local.height});
    Vec2 centre = m.Apply({local.x + local.width * 0.5f, local.y + local.height * 0.5f});
    float w = axisX.Length(), h = axisY.Length();
    // The software renderer cuts the size down to whole pixels and, when that is not the texture's
    // own, rescales the picture into a new one before turning it, every draw. A picture made for
    // this size (within a pixel) is turned as it is.
    if (std::fabs(w - float(srcW)) < 1.0f) w = float(srcW);
    if (std::fabs(h - float(srcH)) < 1.0f) h = float(srcH);
    out.dst = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    out.angle = std::atan2(axisX.y, axisX.x) * kRadToDeg;
    // Local space is y-up and the window y-down, so an unmirrored mapping has a negative determinant.
    out.flip = m.a * m.d - m.b * m.c > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    return true;
}

namespace {

// The texture's size, or that of the part `src` shows.
void SourceSize(SDL_Texture* texture, const SDL_Rect* src, int& w, int& h) {
    w = h = 0;
    if (src) {
        w = src->w;
        h = src->h;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    }
}

SDL_BlendMode BlendFor(bool opaque, SDL_Color c) {
    return opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

}  // namespace

void RequestTurnedRect(TurnedCopies& turned, SDL_Texture* texture, const Affine2& m, const Rect& local,
                       Color tint, bool opaque) {
    if (!texture || tint.a <= 0.0f || !turned.enabled()) return;
    int srcW, srcH;
    SourceSize(texture, nullptr, srcW, srcH);
    TurnedPlacement at;
    if (!TurnedPlacementFor(m, local, srcW, srcH, at)) return;
    const SDL_Color c = ToSdlColor(tint);
    turned.Request(texture, at, c, BlendFor(opaque, c));
}

void DrawTexturedRect(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Rect* src, const Affine2& m,
                      const Rect& local, Color tint, bool opaque, DrawStats& stats, TurnedCopies* turned) {
    if (!texture || tint.a <= 0.0f) return;
    SDL_Color c = ToSdlColor(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_BlendMode mode = BlendFor(opaque, c);
    SDL_SetTextureBlendMode(texture, mode);
    int srcW, srcH;
    SourceSize(texture, src, srcW, srcH);
    ++stats.drawCalls;
    ++stats.spritesDrawn;
    TurnedPlacement at;
    if (TurnedPlacementFor(m, local, srcW, srcH, at)) {
        // Made ahead on a worker when it was asked for (the whole texture only).
        if (!src && turned && turned->Draw(texture, at, c, mode)) {
            ++stats.turnedAhead;
            return;
        }
        SDL_RenderCopyExF(sdl, texture, src, &at.dst, at.angle, nullptr, at.flip);
        return;
    }
    Vec2 bottomLeft = m.Apply({local.x, local.y});
    Vec2 topRight = m.Apply({local.x + local.width, local.y + local.height});
    SDL_FRect dst{std::min(bottomLeft.x, topRight.x), std::min(bottomLeft.y, topRight.y),
                  std::fabs(topRight.x - bottomLeft.x), std::fabs(topRight.y - bottomLeft.y)};
    if (std::fabs(dst.w - srcW) < 0.5f && std::fabs(dst.h - srcH) < 0.5f) {
        // Drawn at its own size: whole pixels, no resampling.
        dst = {std::round(dst.x), std::round(dst.y), float(srcW), float(srcH)};
    }
    int flip = SDL_FLIP_NONE;
    if (topRight.x < bottomLeft.x) flip |= SDL_FLIP_HORIZONTAL;
    if (topRight.y > bottomLeft.y) flip |= SDL_FLIP_VERTICAL;  // local up shows downwards
    if (flip == SDL_FLIP_NONE) {
        CopyScaled(sdl, texture, src, dst);
    } else {
        SDL_RenderCopyExF(sdl, texture, src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

void DrawSolidRect(SDL_Renderer* sdl, const Affine2& m, const Rect& local, Color color, DrawStats& stats,
                   SwatchCache* swatches) {
    if (color.a <= 0.0f) return;
    SDL_Color c = ToSdlColor(color);
    ++stats.drawCalls;
    if (IsAxisAligned(m)) {
        Vec2 p0 = m.Apply({local.x, local.y}), p1 = m.Apply({local.x + local.width, local.y + local.height});
        SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                      std::fabs(p1.y - p0.y)};
        if (swatches && c.a < 255) {
            // The pixels the renderer would fill: its corner cut to whole pixels, at least one each way.
            const SDL_Rect filled{static_cast<int>(dst.x), static_cast<int>(dst.y),
                                  std::max(static_cast<int>(dst.w), 1), std::max(static_cast<int>(dst.h), 1)};
            if (long(filled.w) * filled.h >= SwatchCache::kMinArea && swatches->Blend(filled, c, stats))
                return;
        }
        SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(sdl, &dst);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        return;
    }
    Vec2 p[4];
    RectCorners(m, local, p);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {0, 0}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, nullptr, v, 4, kIndices, 6);
    stats.trianglesDrawn += 2;
}

}  // namespace engine
