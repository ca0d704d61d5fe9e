#pragma once
// An axis-aligned box in world units (what a sprite covers on the ground plane).
#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vec2 center;
    Vec2 size;
    Vec2 extents() const { return size * 0.5f; }
    Vec2 min() const { return center - extents(); }
    Vec2 max() const { return center + extents(); }
    bool Intersects(const Bounds& o) const {
        return min().x <= o.max().x && o.min().x <= max().x && min().y <= o.max().y && o.min().y <= max().y;
    }
    // The box around four points.
    static Bounds Around(const Vec2* points, int count);
};

inline Bounds Bounds::Around(const Vec2* points, int count) {
    Vec2 lo = points[0], hi = points[0];
    for (int i = 1; i < count; ++i) {
        lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
        hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
