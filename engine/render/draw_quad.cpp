#include "engine/render/draw_quad.h"

#include <algorithm>
#include <cmath>

#include "engine/render/scaled_copy.h"
#include "engine/render/swatch_cache.h"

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

void DrawTexturedRect(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Rect* src, const Affine2& m,
                      const Rect& local, Color tint, bool opaque, DrawStats& stats) {
    if (!texture || tint.a <= 0.0f) return;
    SDL_Color c = ToSdlColor(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int srcW = 0, srcH = 0;
    if (src) {
        srcW = src->w;
        srcH = src->h;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &srcW, &srcH);
    }
    ++stats.drawCalls;
    ++stats.spritesDrawn;
    // A picture turned so little that no corner moves half a pixel (a chassis on a nearly flat road)
    // is copied upright: the software renderer's turned copy would shift it by a pixel and soften it.
    const bool barelyTurned =
        std::fabs(m.b * local.width) + std::fabs(m.c * local.height) < 0.5f && m.a * m.d - m.b * m.c != 0;
    if (IsAxisAligned(m) || barelyTurned) {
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
        return;
    }
    Vec2 axisX = m.ApplyVector({local.width, 0}), axisY = m.ApplyVector({0, local.height});
    Vec2 centre = m.Apply({local.x + local.width * 0.5f, local.y + local.height * 0.5f});
    float w = axisX.Length(), h = axisY.Length();
    // The software renderer cuts the size down to whole pixels and, when that is not the texture's
    // own, rescales the picture into a new one before turning it, every draw. A picture made for
    // this size (within a pixel) is turned as it is.
    if (std::fabs(w - float(srcW)) < 1.0f) w = float(srcW);
    if (std::fabs(h - float(srcH)) < 1.0f) h = float(srcH);
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    double angle = std::atan2(axisX.y, axisX.x) * kRadToDeg;
    // Local space is y-up and the window y-down, so an unmirrored mapping has a negative determinant.
    bool mirrored = m.a * m.d - m.b * m.c > 0;
    SDL_RenderCopyExF(sdl, texture, src, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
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
