#include "engine/render/scaled_copy.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Of a span drawn over [d0, d0 + length) from source pixels [s0, s0 + sourceLength), the part inside
// [0, limit): whole source pixels [source0, source1) and the target span [at, at + size) they are
// drawn over. False when nothing of the span is inside.
struct Span {
    int source0 = 0, source1 = 0;
    float at = 0, size = 0;
};
bool Inside(float d0, float length, int s0, int sourceLength, int limit, Span& out) {
    if (d0 >= 0.0f && d0 + length <= static_cast<float>(limit)) {
        out = {s0, s0 + sourceLength, d0, length};
        return true;
    }
    // The renderer cuts the position and the size down to whole pixels: the picture covers [e0, e1).
    const int e0 = static_cast<int>(d0), e1 = e0 + static_cast<int>(length);
    const int t0 = std::max(e0, 0), t1 = std::min(e1, limit);
    if (t1 <= t0) return false;
    const double perTarget = double(sourceLength) / double(e1 - e0);
    int u0 = static_cast<int>(std::lround(s0 + (t0 - e0) * perTarget));
    int u1 = static_cast<int>(std::lround(s0 + (t1 - e0) * perTarget));
    u0 = std::clamp(u0, s0, s0 + sourceLength - 1);
    u1 = std::clamp(u1, u0 + 1, s0 + sourceLength);
    out = {u0, u1, static_cast<float>(t0), static_cast<float>(t1 - t0)};
    return true;
}

}  // namespace

void CopyScaled(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) {
    SDL_Rect source{0, 0, 0, 0};
    if (src) {
        source = *src;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &source.w, &source.h);
    }
    if (source.w <= 0 || source.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) return;
    if (static_cast<int>(dst.w) == source.w && static_cast<int>(dst.h) == source.h) {
        SDL_RenderCopyF(sdl, texture, src, &dst);  // not scaled: the renderer's own clipping serves
        return;
    }
    SDL_Rect target;
    SDL_RenderGetViewport(sdl, &target);
    Span x, y;
    if (!Inside(dst.x, dst.w, source.x, source.w, target.w, x) ||
        !Inside(dst.y, dst.h, source.y, source.h, target.h, y))
        return;
    const SDL_Rect cut{x.source0, y.source0, x.source1 - x.source0, y.source1 - y.source0};
    const SDL_FRect onto{x.at, y.at, x.size, y.size};
    SDL_RenderCopyF(sdl, texture, &cut, &onto);
}

}  // namespace engine
