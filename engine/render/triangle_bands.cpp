#include "engine/render/triangle_bands.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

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
// With the picture's blocks known, columns no wider than this many blocks follow them closely.
constexpr int kBlocksPerColumn = 2;

struct Corner {
    long long x = 0, y = 0;  // window pixels times two, as SDL holds them
};

// AB x AC, as SDL forms it.
long long Cross(Corner a, Corner b, long long cx, long long cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

long long FloorDiv(long long n, long long d) {  // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}
long long CeilDiv(long long n, long long d) {  // d > 0
    return -FloorDiv(-n, d);
}

enum class RowKind { Empty, Blended, Opaque };

}  // namespace

void FindPictureBlocks(const Uint32* pixels, int width, int height, int blockWidth,
                       std::vector<PictureBlock>& out) {
    const int columns = (width + blockWidth - 1) / blockWidth;
    out.assign(size_t(columns) * size_t(std::max(height, 0)), PictureBlock::Empty);
    for (int y = 0; y < height; ++y) {
        for (int b = 0; b < columns; ++b) {
            Uint32 lo = 255, hi = 0;
            for (int x = b * blockWidth; x < std::min(width, (b + 1) * blockWidth); ++x) {
                const Uint32 alpha = pixels[size_t(y) * size_t(width) + size_t(x)] >> 24;
                lo = std::min(lo, alpha);
                hi = std::max(hi, alpha);
            }
            out[size_t(y) * size_t(columns) + size_t(b)] = hi == 0     ? PictureBlock::Empty
                                                           : lo == 255 ? PictureBlock::Covered
                                                                       : PictureBlock::Mixed;
        }
    }
}

bool CutTriangleByRows(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const PictureRows& rows,
                       const SDL_Rect& clip, std::vector<TriangleBand>& out) {
    const SDL_Vertex* v[3] = {&a, &b, &c};
    Corner d[3];
    long long column[3], row[3];  // texels
    for (int i = 0; i < 3; ++i) {
        const SDL_FPoint p = v[i]->position;
        if (!(std::fabs(p.x) < kLargestCorner && std::fabs(p.y) < kLargestCorner)) return false;
        d[i] = {2LL * static_cast<int>(p.x), 2LL * static_cast<int>(p.y)};
        column[i] = static_cast<int>(v[i]->tex_coord.x * float(rows.width));
        row[i] = static_cast<int>(v[i]->tex_coord.y * float(rows.height));
    }
    // SDL holds the triangle's last texture column and row one in, so its interpolation ends on them.
    for (long long* t : {column, row}) {
        const long long first = std::min({t[0], t[1], t[2]}), last = std::max({t[0], t[1], t[2]});
        if (last > first) {
            for (int i = 0; i < 3; ++i) t[i] -= t[i] == last;
        }
    }
    const long long signedArea = Cross(d[0], d[1], d[2].x, d[2].y);
    if (signedArea == 0) return true;  // lights no pixel
    const long long sign = signedArea > 0 ? 1 : -1;
    const long long area = std::llabs(signedArea);
    if (area > INT_MAX / std::max({rows.width, rows.height, 1})) return false;

    // Which texel a pixel shows: its weights times the corners' texels, over the area, rounded down.
    // The sums are affine in the pixel.
    struct Affine {
        long long origin = 0, perX = 0, perY = 0;
        long long At(long long x, long long y) const { return origin + perX * x + perY * y; }
    };
    auto affineOf = [&](auto sum) {
        const long long origin = sum(0, 0);
        return Affine{origin, sum(1, 0) - origin, sum(0, 1) - origin};
    };
    // A pixel's weights: each corner's share times the area, as SDL forms them from twice the pixel
    // plus one (its centre).
    auto weight = [&](int i) {
        return affineOf([&, i](long long x, long long y) {
            return sign * Cross(d[(i + 1) % 3], d[(i + 2) % 3], 2 * x + 1, 2 * y + 1);
        });
    };
    const Affine weights[3] = {weight(0), weight(1), weight(2)};
    auto affine = [&](const long long* t) {
        return affineOf([&](long long x, long long y) {
            return weights[0].At(x, y) * (t[0] - t[2]) + weights[1].At(x, y) * (t[1] - t[2]) + t[2] * area;
        });
    };
    const Affine across = affine(column), down = affine(row);

    // The pixels SDL walks: the corners' box, cut to the clip.
    const long long x0 = std::min({d[0].x, d[1].x, d[2].x}) / 2, x1 = std::max({d[0].x, d[1].x, d[2].x}) / 2;
    const long long y0 = std::min({d[0].y, d[1].y, d[2].y}) / 2, y1 = std::max({d[0].y, d[1].y, d[2].y}) / 2;
    const SDL_Rect box{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    SDL_Rect walk;
    if (!SDL_IntersectRect(&box, &clip, &walk)) return true;

    // The texels (first, last) a run of pixels whose sums lie between two values can show, within the
    // picture (a pixel of the triangle shows one inside it); a hair wider, for the rounding.
    const double perArea = 1.0 / double(area);
    auto texels = [&](long long p, long long q, int size) {
        const double lo = double(std::min(p, q)) * perArea - 1e-6,
                     hi = double(std::max(p, q)) * perArea + 1e-6;
        auto index = [&](double t) { return t <= 0 ? 0 : std::min(int(t), size - 1); };
        return std::pair<int, int>{index(lo), index(hi)};
    };
    const bool anyOpaque = rows.opaqueTo > rows.opaqueFrom;
    const int blockColumns = rows.blocks ? (rows.width + rows.blockWidth - 1) / rows.blockWidth : 0;
    // The sums at a run's two ends (left, right), for its row: the weights, then the texel row and
    // column; a row further down adds perY to each.
    enum { kWeight0, kWeight1, kWeight2, kRow, kColumn, kSums };
    const Affine* sums[kSums] = {&weights[0], &weights[1], &weights[2], &down, &across};
    // The kind of the pixels of a run.
    auto kind = [&](const long long(&left)[kSums], const long long(&right)[kSums]) {
        const auto [top, bottom] = texels(left[kRow], right[kRow], rows.height);
        if (bottom < rows.visibleFrom || top >= rows.visibleTo) return RowKind::Empty;
        const bool coveredRows = anyOpaque && top >= rows.opaqueFrom && bottom < rows.opaqueTo;
        if (!rows.blocks) return coveredRows ? RowKind::Opaque : RowKind::Blended;
        const auto [first, last] = texels(left[kColumn], right[kColumn], rows.width);
        bool empty = true, covered = anyOpaque;
        for (int r = top; r <= bottom && (empty || covered); ++r) {
            const PictureBlock* block = rows.blocks + size_t(r) * size_t(blockColumns);
            for (int k = first / rows.blockWidth; k <= last / rows.blockWidth; ++k) {
                empty = empty && block[k] == PictureBlock::Empty;
                covered = covered && block[k] == PictureBlock::Covered;
            }
        }
        return empty ? RowKind::Empty : covered ? RowKind::Opaque : RowKind::Blended;
    };

    int width = walk.w;
    if (down.perX != 0) {
        const double steepness = double(std::llabs(down.perX)) / double(area);
        width = std::clamp(int(std::sqrt(kColumnCost / steepness)), kNarrowestColumn, walk.w);
    }
    if (rows.blocks) width = std::min(width, std::max(kNarrowestColumn, kBlocksPerColumn * rows.blockWidth));
    for (int left = walk.x; left < walk.x + walk.w; left += width) {
        const int columnWidth = std::min(width, walk.x + walk.w - left);
        const int right = left + columnWidth - 1;
        long long atLeft[kSums], atRight[kSums];
        for (int i = 0; i < kSums; ++i) {
            atLeft[i] = sums[i]->At(left, walk.y);
            atRight[i] = sums[i]->At(right, walk.y);
        }
        // The rows that no edge leaves wholly outside: an edge keeps those where its larger weight at the
        // two ends, affine in the row, is not below zero.
        long long firstRow = walk.y, lastRow = walk.y + walk.h - 1;
        for (int i = kWeight0; i <= kWeight2; ++i) {
            const long long most = std::max(atLeft[i], atRight[i]) - sums[i]->perY * walk.y;  // at row 0
            const long long perY = sums[i]->perY;
            if (perY > 0) {
                firstRow = std::max(firstRow, CeilDiv(-most, perY));
            } else if (perY < 0) {
                lastRow = std::min(lastRow, FloorDiv(most, -perY));
            } else if (most < 0) {
                lastRow = firstRow - 1;
            }
        }
        if (lastRow < firstRow) continue;
        for (int i = 0; i < kSums; ++i) {
            atLeft[i] += sums[i]->perY * (firstRow - walk.y);
            atRight[i] += sums[i]->perY * (firstRow - walk.y);
        }
        RowKind runKind = RowKind::Empty;
        int runFrom = int(firstRow);
        auto close = [&](int to) {
            if (runKind != RowKind::Empty && to > runFrom)
                out.push_back({{left, runFrom, columnWidth, to - runFrom}, runKind == RowKind::Opaque});
        };
        int y = int(firstRow);
        for (; y <= lastRow; ++y) {
            const RowKind k = kind(atLeft, atRight);
            for (int i = 0; i < kSums; ++i) {
                atLeft[i] += sums[i]->perY;
                atRight[i] += sums[i]->perY;
            }
            if (k == runKind) continue;
            close(y);
            runKind = k;
            runFrom = y;
        }
        close(y);
    }
    return true;
}

}  // namespace engine
