#include "engine/render/tiled_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr long kMaxTilesPerTriangle = 4096;

struct ClipVertex {
    Vec2 position, uv;
    Color color;
};

// Edges are always cut from their "smaller" end, so two triangles sharing an edge compute the very
// same cut point and no hairline gap opens between their pieces.
bool Before(const ClipVertex& a, const ClipVertex& b) {
    if (a.uv.x != b.uv.x) return a.uv.x < b.uv.x;
    if (a.uv.y != b.uv.y) return a.uv.y < b.uv.y;
    if (a.position.x != b.position.x) return a.position.x < b.position.x;
    return a.position.y < b.position.y;
}

ClipVertex Cut(ClipVertex a, ClipVertex b, int axis, float value) {
    if (Before(b, a)) std::swap(a, b);
    float ua = axis == 0 ? a.uv.x : a.uv.y, ub = axis == 0 ? b.uv.x : b.uv.y;
    float t = ub == ua ? 0.0f : (value - ua) / (ub - ua);
    ClipVertex r{Vec2::Lerp(a.position, b.position, t), Vec2::Lerp(a.uv, b.uv, t),
                 Color::Lerp(a.color, b.color, t)};
    (axis == 0 ? r.uv.x : r.uv.y) = value;
    return r;
}

// Keeps the part of the polygon where uv[axis] >= value (keepAbove) or <= value.
void ClipAgainst(const std::vector<ClipVertex>& in, std::vector<ClipVertex>& out, int axis, float value,
                 bool keepAbove) {
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const ClipVertex& cur = in[i];
        const ClipVertex& next = in[(i + 1) % n];
        float c = axis == 0 ? cur.uv.x : cur.uv.y, d = axis == 0 ? next.uv.x : next.uv.y;
        bool curIn = keepAbove ? c >= value : c <= value;
        bool nextIn = keepAbove ? d >= value : d <= value;
        if (curIn) out.push_back(cur);
        if (curIn != nextIn) out.push_back(Cut(cur, next, axis, value));
    }
}

void Emit(const std::vector<ClipVertex>& poly, float cellU, float cellV, TiledGeometry& out) {
    if (poly.size() < 3) return;
    const int base = static_cast<int>(out.vertices.size());
    for (const ClipVertex& v : poly) {
        Vec2 uv{std::clamp(v.uv.x - cellU, 0.0f, 1.0f), std::clamp(v.uv.y - cellV, 0.0f, 1.0f)};
        out.vertices.push_back({v.position, uv, v.color});
    }
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
        out.indices.push_back(base);
        out.indices.push_back(base + i);
        out.indices.push_back(base + i + 1);
    }
}

// The triangle a piece was cut from: texture coordinates and colours of any point inside it.
struct SourceTriangle {
    ClipVertex a, b, c;
    bool axisAligned = false;  // u grows with x alone, and v as y falls
    bool oneColor() const { return a.color == b.color && a.color == c.color; }

    ClipVertex At(Vec2 p) const {
        Vec2 e1 = b.position - a.position, e2 = c.position - a.position, d = p - a.position;
        float det = Vec2::Cross(e1, e2);
        float s = det != 0 ? Vec2::Cross(d, e2) / det : 0, t = det != 0 ? Vec2::Cross(e1, d) / det : 0;
        return {p,
                a.uv + (b.uv - a.uv) * s + (c.uv - a.uv) * t,
                {a.color.r + (b.color.r - a.color.r) * s + (c.color.r - a.color.r) * t,
                 a.color.g + (b.color.g - a.color.g) * s + (c.color.g - a.color.g) * t,
                 a.color.b + (b.color.b - a.color.b) * s + (c.color.b - a.color.b) * t,
                 a.color.a + (b.color.a - a.color.a) * s + (c.color.a - a.color.a) * t}};
    }
};

// Where a horizontal line crosses a convex polygon.
bool SpanAt(const std::vector<ClipVertex>& poly, float y, float& left, float& right) {
    left = 1e30f;
    right = -1e30f;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 p = poly[i].position, q = poly[(i + 1) % poly.size()].position;
        // From the same end whichever polygon the edge belongs to, so neighbours agree to the bit.
        if (q.y < p.y || (q.y == p.y && q.x < p.x)) std::swap(p, q);
        if ((y < std::min(p.y, q.y)) || (y > std::max(p.y, q.y))) continue;
        if (p.y == q.y) {
            left = std::min({left, p.x, q.x});
            right = std::max({right, p.x, q.x});
        } else {
            float x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return left <= right;
}

float Area(const std::vector<ClipVertex>& poly) {
    float twice = 0;
    for (size_t i = 0; i < poly.size(); ++i)
        twice += Vec2::Cross(poly[i].position, poly[(i + 1) % poly.size()].position);
    return std::fabs(twice) * 0.5f;
}

// One tile's pieces that share a picture mapping and a colour, cut into horizontal bands at the
// heights of all their corners. Within a band the pieces side by side join into one span whose
// middle is an upright rectangle; only thin slivers at the span's ends stay triangles. Bands whose
// rectangles line up are joined upwards. The software renderer copies upright rectangles as pictures,
// many times faster than it fills triangles; other renderers do not mind either way. Cutting every
// piece at the same heights also means neighbours split their shared edges at the same points, so
// no pinholes open between them.
void BandTile(const std::vector<const std::vector<ClipVertex>*>& pieces, float cellU, float cellV,
              const SourceTriangle& map, std::vector<float>& levels, std::vector<ClipVertex>& part,
              TiledGeometry& out) {
    levels.clear();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const auto* poly : pieces) {
        for (const ClipVertex& c : *poly) {
            levels.push_back(c.position.y);
            lo = {std::min(lo.x, c.position.x), std::min(lo.y, c.position.y)};
            hi = {std::max(hi.x, c.position.x), std::max(hi.y, c.position.y)};
        }
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    const float eps = 1e-5f * std::max(1.0f, std::max(hi.x - lo.x, hi.y - lo.y));
    auto emitQuad = [&](Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
        part.clear();
        for (Vec2 p : {p0, p1, p2, p3}) {
            if (part.empty() || part.back().position != p) part.push_back(map.At(p));
        }
        if (part.size() > 1 && part.front().position == part.back().position) part.pop_back();
        if (part.size() >= 3 && Area(part) > 0) Emit(part, cellU, cellV, out);
    };
    struct Span {
        float l0, r0, l1, r1;  // at the band's bottom and top
    };
    std::vector<Span> spans;
    long lastRect = -1;  // the rectangle the next band may extend upwards
    for (size_t j = 0; j + 1 < levels.size(); ++j) {
        const float y0 = levels[j], y1 = levels[j + 1];
        spans.clear();
        for (const auto* poly : pieces) {
            // Only pieces that fill part of the band, not ones that merely touch it at a corner.
            float l0, r0, l1, r1, lm, rm;
            if (SpanAt(*poly, (y0 + y1) * 0.5f, lm, rm) && SpanAt(*poly, y0, l0, r0) &&
                SpanAt(*poly, y1, l1, r1)) {
                spans.push_back({l0, r0, l1, r1});
            }
        }
        std::sort(spans.begin(), spans.end(),
                  [](const Span& a, const Span& b) { return a.l0 + a.l1 < b.l0 + b.l1; });
        // Pieces that touch along a shared edge make one span.
        size_t joined = 0;
        for (size_t k = 0; k < spans.size(); ++k) {
            if (joined > 0 && std::fabs(spans[joined - 1].r0 - spans[k].l0) <= eps &&
                std::fabs(spans[joined - 1].r1 - spans[k].l1) <= eps) {
                spans[joined - 1].r0 = spans[k].r0;
                spans[joined - 1].r1 = spans[k].r1;
            } else {
                spans[joined++] = spans[k];
            }
        }
        spans.resize(joined);
        long thisRect = -1;
        for (const Span& sp : spans) {
            const float xl = std::max(sp.l0, sp.l1), xr = std::min(sp.r0, sp.r1);
            if (xr - xl <= eps) {
                emitQuad({sp.l0, y0}, {sp.r0, y0}, {sp.r1, y1}, {sp.l1, y1});
                continue;
            }
            emitQuad({sp.l0, y0}, {xl, y0}, {xl, y1}, {sp.l1, y1});  // left sliver
            emitQuad({xr, y0}, {sp.r0, y0}, {sp.r1, y1}, {xr, y1});  // right sliver
            Vec2 topLeft = map.At({xl, y1}).uv - Vec2{cellU, cellV};
            if (spans.size() == 1 && lastRect >= 0) {
                TileRect& below = out.rects[size_t(lastRect)];
                if (below.local.x == xl && below.local.x + below.local.width == xr &&
                    below.local.y + below.local.height == y0) {
                    below.local.height = y1 - below.local.y;
                    below.uvTopLeft = {Clamp01(topLeft.x), Clamp01(topLeft.y)};
                    thisRect = lastRect;
                    continue;
                }
            }
            Vec2 bottomRight = map.At({xr, y0}).uv - Vec2{cellU, cellV};
            out.rects.push_back({{xl, y0, xr - xl, y1 - y0},
                                 {Clamp01(topLeft.x), Clamp01(topLeft.y)},
                                 {Clamp01(bottomRight.x), Clamp01(bottomRight.y)},
                                 map.a.color});
            thisRect = static_cast<long>(out.rects.size()) - 1;
        }
        lastRect = spans.size() == 1 ? thisRect : -1;
    }
}

bool SameMapping(const SourceTriangle& a, const SourceTriangle& b) {
    if (!(a.a.color == b.a.color)) return false;
    for (Vec2 p : {a.a.position, a.b.position, a.c.position}) {
        Vec2 ua = a.At(p).uv, ub = b.At(p).uv;
        if (Vec2::Distance(ua, ub) > 1e-4f * (1.0f + ua.Length())) return false;
    }
    return true;
}

}  // namespace

namespace {

// Two neighbouring triangles that share an edge, the same picture mapping and one colour are
// drawn as the convex quadrilateral they make (a column of a terrain fill is two triangles; together
// they are a trapezoid with an upright rectangle inside). The shared edge tried first is each
// triangle's longest, the diagonal of the quadrilateral it belongs to.
struct MergedPolygon {
    std::vector<int> loop;  // vertex indices, anticlockwise
    size_t seed;            // the triangle whose mapping it follows
};

std::uint64_t EdgeKey(int a, int b) {
    return (std::uint64_t(std::uint32_t(std::min(a, b))) << 32) | std::uint32_t(std::max(a, b));
}

std::vector<MergedPolygon> PairTriangles(const Mesh& mesh, const std::vector<std::array<int, 3>>& tris,
                                         const std::vector<SourceTriangle>& maps) {
    std::unordered_map<std::uint64_t, std::vector<int>> byEdge;
    for (size_t t = 0; t < tris.size(); ++t) {
        for (int k = 0; k < 3; ++k)
            byEdge[EdgeKey(tris[t][size_t(k)], tris[t][size_t((k + 1) % 3)])].push_back(int(t));
    }
    auto pos = [&](int i) { return mesh.vertices[size_t(i)].position; };
    auto color = [&](int i) { return mesh.vertices[size_t(i)].color; };
    std::vector<bool> used(tris.size(), false);
    std::vector<MergedPolygon> polygons;
    for (size_t t = 0; t < tris.size(); ++t) {
        if (used[t]) continue;
        used[t] = true;
        const auto& tri = tris[t];
        MergedPolygon merged{{tri[0], tri[1], tri[2]}, t};
        const bool uniform = color(tri[0]) == color(tri[1]) && color(tri[0]) == color(tri[2]);
        // Edges longest first.
        int order[3] = {0, 1, 2};
        auto edgeLength = [&](int k) {
            return Vec2::Distance(pos(tri[size_t(k)]), pos(tri[size_t((k + 1) % 3)]));
        };
        std::sort(order, order + 3, [&](int a, int b) { return edgeLength(a) > edgeLength(b); });
        for (int k : order) {
            if (!uniform) break;
            const int i = tri[size_t(k)], j = tri[size_t((k + 1) % 3)], opposite = tri[size_t((k + 2) % 3)];
            bool done = false;
            for (int n : byEdge[EdgeKey(i, j)]) {
                if (used[size_t(n)]) continue;
                int w = -1;
                for (int c : tris[size_t(n)]) {
                    if (c != i && c != j) w = c;
                }
                if (w < 0 || !(color(w) == color(i))) continue;
                Vec2 expected = maps[t].At(pos(w)).uv, actual = mesh.vertices[size_t(w)].uv;
                if (Vec2::Distance(expected, actual) > 1e-4f * (1.0f + actual.Length())) continue;
                // Convex: the quadrilateral opposite, i, w, j turns left at every corner.
                auto turn = [&](int a, int b, int c) {
                    return Vec2::Cross(pos(b) - pos(a), pos(c) - pos(b));
                };
                if (turn(opposite, i, w) <= 0 || turn(i, w, j) <= 0 || turn(w, j, opposite) <= 0) continue;
                merged.loop = {opposite, i, w, j};
                used[size_t(n)] = true;
                done = true;
                break;
            }
            if (done) break;
        }
        polygons.push_back(std::move(merged));
    }
    return polygons;
}

}  // namespace

void BuildTiledGeometry(const Mesh& mesh, TiledGeometry& out) {
    out.vertices.clear();
    out.indices.clear();
    out.rects.clear();
    out.unitsPerTile = {1, 1};
    out.localBounds = {};
    out.oneColor = true;
    out.color = Color::White();
    const int count = static_cast<int>(mesh.vertices.size());
    if (count == 0) return;
    std::vector<Vec2> positions;
    positions.reserve(mesh.vertices.size());
    for (auto& v : mesh.vertices) positions.push_back(v.position);
    out.localBounds = Bounds::Around(positions.data(), count);

    // Usable triangles, anticlockwise, each with its picture mapping; and how long one tile is on the
    // ground, from the area-weighted stretch of every triangle.
    std::vector<std::array<int, 3>> tris;
    std::vector<SourceTriangle> maps;
    float weight = 0, alongU = 0, alongV = 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        int ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        if (Vec2::Cross(positions[size_t(ib)] - positions[size_t(ia)],
                        positions[size_t(ic)] - positions[size_t(ia)]) < 0)
            std::swap(ib, ic);
        const MeshVertex& a = mesh.vertices[size_t(ia)];
        const MeshVertex& b = mesh.vertices[size_t(ib)];
        const MeshVertex& c = mesh.vertices[size_t(ic)];
        Vec2 dp1 = b.position - a.position, dp2 = c.position - a.position;
        Vec2 du1 = b.uv - a.uv, du2 = c.uv - a.uv;
        float uvDet = Vec2::Cross(du1, du2);
        float area = std::fabs(Vec2::Cross(dp1, dp2));
        if (!(area > 0)) continue;  // a sliver with no inside draws nothing
        SourceTriangle source{
            {a.position, a.uv, a.color}, {b.position, b.uv, b.color}, {c.position, c.uv, c.color}};
        if (std::fabs(uvDet) > 1e-12f) {
            // Columns of d(position)/d(uv): the ground covered by one unit of u and of v.
            Vec2 perU = (dp1 * du2.y - dp2 * du1.y) / uvDet;
            Vec2 perV = (dp2 * du1.x - dp1 * du2.x) / uvDet;
            alongU += perU.Length() * area;
            alongV += perV.Length() * area;
            weight += area;
            const float tolerance = 1e-4f * std::max(perU.Length(), perV.Length());
            source.axisAligned =
                perU.x > 0 && perV.y < 0 && std::fabs(perU.y) <= tolerance && std::fabs(perV.x) <= tolerance;
        }
        tris.push_back({ia, ib, ic});
        maps.push_back(source);
    }
    if (weight > 0) out.unitsPerTile = {alongU / weight, alongV / weight};

    // Cut every polygon into its tiles first; then cut each tile's pieces into bands at the heights
    // of all of that tile's corners.
    struct Piece {
        std::vector<ClipVertex> poly;
        long u, v;
        size_t seed;
    };
    std::vector<Piece> pieces;
    std::vector<ClipVertex> poly, scratch, cell, part;
    bool warned = false;
    for (const MergedPolygon& merged : PairTriangles(mesh, tris, maps)) {
        poly.clear();
        float minU = 1e30f, maxU = -1e30f, minV = 1e30f, maxV = -1e30f;
        for (int i : merged.loop) {
            const MeshVertex& v = mesh.vertices[size_t(i)];
            poly.push_back({v.position, v.uv, v.color});
            minU = std::min(minU, v.uv.x);
            maxU = std::max(maxU, v.uv.x);
            minV = std::min(minV, v.uv.y);
            maxV = std::max(maxV, v.uv.y);
        }
        if (!std::isfinite(minU + maxU + minV + maxV)) continue;
        long u0 = static_cast<long>(std::floor(minU)), v0 = static_cast<long>(std::floor(minV));
        long u1 = std::max(u0 + 1, static_cast<long>(std::ceil(maxU)));
        long v1 = std::max(v0 + 1, static_cast<long>(std::ceil(maxV)));
        if (double(u1 - u0) * double(v1 - v0) > double(kMaxTilesPerTriangle)) {
            if (!warned)
                Log::Warning("A mesh triangle repeats its picture too often to be drawn (", mesh.texture,
                             ")");
            warned = true;
            continue;
        }
        if (u1 - u0 == 1 && v1 - v0 == 1) {
            pieces.push_back({poly, u0, v0, merged.seed});
            continue;
        }
        for (long u = u0; u < u1; ++u) {
            for (long v = v0; v < v1; ++v) {
                ClipAgainst(poly, scratch, 0, float(u), true);
                ClipAgainst(scratch, cell, 0, float(u + 1), false);
                ClipAgainst(cell, scratch, 1, float(v), true);
                ClipAgainst(scratch, cell, 1, float(v + 1), false);
                if (cell.size() >= 3) pieces.push_back({cell, u, v, merged.seed});
            }
        }
    }
    std::vector<size_t> order(pieces.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pieces[a].u != pieces[b].u ? pieces[a].u < pieces[b].u : pieces[a].v < pieces[b].v;
    });
    std::vector<float> levels;
    std::vector<const std::vector<ClipVertex>*> group;
    for (size_t start = 0; start < order.size();) {
        size_t end = start;
        const long u = pieces[order[start]].u, v = pieces[order[start]].v;
        while (end < order.size() && pieces[order[end]].u == u && pieces[order[end]].v == v) ++end;
        // Pieces of this tile in groups of one mapping; the rest go as they are.
        std::vector<bool> done(end - start, false);
        for (size_t k = start; k < end; ++k) {
            if (done[k - start]) continue;
            const Piece& first = pieces[order[k]];
            const SourceTriangle& map = maps[first.seed];
            if (!map.axisAligned || !map.oneColor()) {
                Emit(first.poly, float(u), float(v), out);
                continue;
            }
            group.clear();
            for (size_t m = k; m < end; ++m) {
                const Piece& other = pieces[order[m]];
                const SourceTriangle& otherMap = maps[other.seed];
                if (done[m - start] || !otherMap.axisAligned || !otherMap.oneColor() ||
                    !SameMapping(map, otherMap))
                    continue;
                group.push_back(&other.poly);
                done[m - start] = true;
            }
            BandTile(group, float(u), float(v), map, levels, part, out);
        }
        start = end;
    }
    if (!out.vertices.empty())
        out.color = out.vertices.front().color;
    else if (!out.rects.empty())
        out.color = out.rects.front().color;
    for (const TiledVertex& v : out.vertices) out.oneColor = out.oneColor && v.color == out.color;
    for (const TileRect& r : out.rects) out.oneColor = out.oneColor && r.color == out.color;
}

}  // namespace engine
