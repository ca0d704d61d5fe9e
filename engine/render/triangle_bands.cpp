#include "engine/render/triangle_bands.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Corners further out than this (window pixels) are left to SDL whole: its weights are 32-bit sums of
// products of twice the coordinates.
constexpr float kLargestCorner = 8192;
// How wide a column of rectangles is, against how steeply the picture's rows cross it (rows per pixel
// across): a column loses about width x steepness rows of each kind at its borders, and each rectangle
// costs a call. Width ~ sqrt(kColumnCost / steepness) balanced them on the software renderer.
constexpr double kColumnCost = 13;
constexpr int kNarrowestColumn = 4;

struct Corner {
    long long x = 0, y = 0;  // window pixels times two, as SDL holds them
};

// AB x AC, as SDL forms it.
long long Cross(Corner a, Corner b, long long cx, long long cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

enum class RowKind { Empty, Blended, Opaque };

}  // namespace

bool CutTriangleByRows(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const PictureRows& rows,
                       const SDL_Rect& clip, std::vector<TriangleBand>& out) {
    const SDL_Vertex* v[3] = {&a, &b, &c};
    Corner d[3];
    long long texel[3];  // texture rows
    for (int i = 0; i < 3; ++i) {
        const SDL_FPoint p = v[i]->position;
        if (!(std::fabs(p.x) < kLargestCorner && std::fabs(p.y) < kLargestCorner)) return false;
        d[i] = {2LL * static_cast<int>(p.x), 2LL * static_cast<int>(p.y)};
        texel[i] = static_cast<int>(v[i]->tex_coord.y * float(rows.height));
    }
    // SDL holds the triangle's last texture row one in, so its interpolation ends on that row.
    const long long top = std::min({texel[0], texel[1], texel[2]});
    const long long bottom = std::max({texel[0], texel[1], texel[2]});
    if (bottom > top) {
        for (long long& t : texel) t -= t == bottom;
    }
    const long long signedArea = Cross(d[0], d[1], d[2].x, d[2].y);
    if (signedArea == 0) return true;  // lights no pixel
    const long long sign = signedArea > 0 ? 1 : -1;
    const long long area = std::llabs(signedArea);
    if (area > INT_MAX / std::max({rows.width, rows.height, 1})) return false;

    // Which row a pixel shows: its centre's weights (twice the pixel, plus one, as SDL places it)
    // times the corners' rows, over the area, rounded down. The sum is affine in the pixel.
    auto sum = [&](long long x, long long y) {
        const long long px = 2 * x + 1, py = 2 * y + 1;
        const long long w0 = sign * Cross(d[1], d[2], px, py);
        const long long w1 = sign * Cross(d[2], d[0], px, py);
        return w0 * (texel[0] - texel[2]) + w1 * (texel[1] - texel[2]) + texel[2] * area;
    };
    const long long origin = sum(0, 0), perX = sum(1, 0) - origin, perY = sum(0, 1) - origin;

    // The pixels SDL walks: the corners' box, cut to the clip.
    const long long x0 = std::min({d[0].x, d[1].x, d[2].x}) / 2, x1 = std::max({d[0].x, d[1].x, d[2].x}) / 2;
    const long long y0 = std::min({d[0].y, d[1].y, d[2].y}) / 2, y1 = std::max({d[0].y, d[1].y, d[2].y}) / 2;
    const SDL_Rect box{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    SDL_Rect walk;
    if (!SDL_IntersectRect(&box, &clip, &walk)) return true;

    const bool anyOpaque = rows.opaqueTo > rows.opaqueFrom;
    const long long visibleFrom = rows.visibleFrom * area, visibleTo = rows.visibleTo * area;
    const long long opaqueFrom = rows.opaqueFrom * area, opaqueTo = rows.opaqueTo * area;
    // The kind of a run of pixels whose sums lie in [lo, hi].
    auto kind = [&](long long lo, long long hi) {
        if (hi < visibleFrom || lo >= visibleTo) return RowKind::Empty;
        if (anyOpaque && lo >= opaqueFrom && hi < opaqueTo) return RowKind::Opaque;
        return RowKind::Blended;
    };

    int width = walk.w;
    if (perX != 0) {
        const double steepness = double(std::llabs(perX)) / double(area);
        width = std::clamp(int(std::sqrt(kColumnCost / steepness)), kNarrowestColumn, walk.w);
    }
    for (int left = walk.x; left < walk.x + walk.w; left += width) {
        const int columnWidth = std::min(width, walk.x + walk.w - left);
        const int right = left + columnWidth - 1;
        RowKind runKind = RowKind::Empty;
        int runFrom = walk.y;
        auto close = [&](int to) {
            if (runKind != RowKind::Empty && to > runFrom)
                out.push_back({{left, runFrom, columnWidth, to - runFrom}, runKind == RowKind::Opaque});
        };
        for (int y = walk.y; y < walk.y + walk.h; ++y) {
            const long long atLeft = origin + perX * left + perY * y,
                            atRight = origin + perX * right + perY * y;
            const RowKind k = kind(std::min(atLeft, atRight), std::max(atLeft, atRight));
            if (k == runKind) continue;
            close(y);
            runKind = k;
            runFrom = y;
        }
        close(walk.y + walk.h);
    }
    return true;
}

}  // namespace engine
