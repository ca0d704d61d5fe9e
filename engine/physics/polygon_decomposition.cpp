#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The sine of the turn at b, so the test does not depend on the outline's size.
float TurnSine(Vec2 a, Vec2 b, Vec2 c) {
    Vec2 u = b - a, w = c - b;
    float lengths = u.Length() * w.Length();
    if (lengths <= 0) return 0;
    return Vec2::Cross(u, w) / lengths;
}

constexpr float kCollinearSine = 1e-6f;

// Inclusive of the edges, so a corner lying on an ear's diagonal blocks that ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 && Vec2::Cross(a - c, p - c) >= 0;
}

float Orient(Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::Cross(b - a, c - a);
}

bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) ||
           (o3 == 0 && OnSegment(c, d, a)) || (o4 == 0 && OnSegment(c, d, b));
}

// No two edges that are not neighbours meet (ear clipping would happily cut a figure eight).
bool IsSimple(const std::vector<Vec2>& outline, const std::vector<int>& ring) {
    const size_t m = ring.size();
    for (size_t i = 0; i < m; ++i) {
        Vec2 a = outline[ring[i]], b = outline[ring[(i + 1) % m]];
        for (size_t j = i + 2; j < m; ++j) {
            if (i == 0 && j == m - 1) continue;  // the closing edge neighbours the first
            if (SegmentsMeet(a, b, outline[ring[j]], outline[ring[(j + 1) % m]])) return false;
        }
    }
    return true;
}

}  // namespace

float PolygonSignedArea(const std::vector<Vec2>& outline) {
    float sum = 0;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) sum += Vec2::Cross(outline[i], outline[(i + 1) % n]);
    return sum * 0.5f;
}

bool IsConvexPolygon(const std::vector<Vec2>& outline) {
    const size_t n = outline.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float s = TurnSine(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]);
        if (std::fabs(s) <= kCollinearSine) continue;
        int here = s > 0 ? 1 : -1;
        if (sign == 0)
            sign = here;
        else if (here != sign)
            return false;
    }
    return sign != 0;
}

bool TriangulatePolygon(const std::vector<Vec2>& outline, std::vector<int>& indices) {
    const int n = static_cast<int>(outline.size());
    if (n < 3) return false;
    // Corners given twice in a row are one corner.
    std::vector<int> ring;
    ring.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (ring.empty() || outline[ring.back()] != outline[i]) ring.push_back(i);
    }
    while (ring.size() > 1 && outline[ring.front()] == outline[ring.back()]) ring.pop_back();
    if (ring.size() < 3 || !IsSimple(outline, ring)) return false;
    if (PolygonSignedArea(outline) < 0) std::reverse(ring.begin(), ring.end());

    size_t start = 0;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            size_t cur = (start + k) % m, prev = (cur + m - 1) % m, next = (cur + 1) % m;
            Vec2 a = outline[ring[prev]], b = outline[ring[cur]], c = outline[ring[next]];
            if (TurnSine(a, b, c) <= kCollinearSine) continue;  // reflex or straight: not an ear
            bool blocked = false;
            for (size_t j = 0; j < m && !blocked; ++j) {
                if (j == prev || j == cur || j == next) continue;
                Vec2 p = outline[ring[j]];
                if (p == a || p == b || p == c) continue;  // a repeated corner of a touching outline
                blocked = InTriangle(p, a, b, c);
            }
            if (blocked) continue;
            indices.push_back(ring[prev]);
            indices.push_back(ring[cur]);
            indices.push_back(ring[next]);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(cur));
            start = cur == 0 ? 0 : cur - 1;
            clipped = true;
        }
        if (clipped) continue;
        // No ear: a straight corner adds no area, drop it; otherwise the outline crosses itself.
        bool dropped = false;
        for (size_t k = 0; k < m && !dropped; ++k) {
            size_t prev = (k + m - 1) % m, next = (k + 1) % m;
            if (std::fabs(TurnSine(outline[ring[prev]], outline[ring[k]], outline[ring[next]])) <=
                kCollinearSine) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
                dropped = true;
            }
        }
        if (!dropped) return false;
    }
    if (TurnSine(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > kCollinearSine) {
        indices.insert(indices.end(), ring.begin(), ring.end());
    }
    return true;
}

bool DecomposeIntoConvexPieces(const std::vector<Vec2>& outline, int maxVertices,
                               std::vector<std::vector<Vec2>>& pieces) {
    if (IsConvexPolygon(outline) && static_cast<int>(outline.size()) <= maxVertices) {
        std::vector<Vec2> piece = outline;
        if (PolygonSignedArea(piece) < 0) std::reverse(piece.begin(), piece.end());
        pieces.push_back(std::move(piece));
        return true;
    }
    std::vector<int> triangles;
    if (!TriangulatePolygon(outline, triangles)) return false;

    // Pieces as rings of outline indices; merge two across a shared edge while the result stays convex.
    std::vector<std::vector<int>> rings;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        rings.push_back({triangles[t], triangles[t + 1], triangles[t + 2]});
    auto points = [&](const std::vector<int>& ring) {
        std::vector<Vec2> p;
        p.reserve(ring.size());
        for (int i : ring) p.push_back(outline[i]);
        return p;
    };
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rings.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rings.size() && !merged; ++j) {
                const auto& r1 = rings[i];
                const auto& r2 = rings[j];
                if (static_cast<int>(r1.size() + r2.size()) - 2 > maxVertices) continue;
                // Find an edge u->v in r1 that appears as v->u in r2.
                for (size_t e = 0; e < r1.size() && !merged; ++e) {
                    int u = r1[e], v = r1[(e + 1) % r1.size()];
                    auto at = std::find(r2.begin(), r2.end(), v);
                    if (at == r2.end()) continue;
                    size_t k = static_cast<size_t>(at - r2.begin());
                    if (r2[(k + 1) % r2.size()] != u) continue;
                    // r1 up to u, then r2 from after u round to before v, then v onwards in r1.
                    std::vector<int> joined;
                    for (size_t s = 0; s < r1.size(); ++s) {
                        size_t idx = (e + 1 + s) % r1.size();  // starts at v, ends at u
                        joined.push_back(r1[idx]);
                    }
                    for (size_t s = 2; s < r2.size(); ++s) joined.push_back(r2[(k + s) % r2.size()]);
                    if (!IsConvexPolygon(points(joined))) continue;
                    rings[i] = std::move(joined);
                    rings.erase(rings.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    for (auto& ring : rings) pieces.push_back(points(ring));
    return true;
}

}  // namespace engine
