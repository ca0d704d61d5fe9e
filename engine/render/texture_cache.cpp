#include "engine/render/texture_cache.h"

#include <SDL_image.h>
#include <zstd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>

#include "engine/core/file_io.h"
#include "engine/core/frame_profile.h"
#include "engine/core/free_memory.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/image_info.h"
#include "engine/render/swatch_cache.h"

namespace engine {
namespace {

constexpr int kMaxRasterSide = 4096;
constexpr size_t kMaxRastersPerEntry = 8;
constexpr long kSweepEveryFrames = 60;
constexpr long kDropUnusedAfterFrames = 300;
// A packed picture not drawn for this long lets its texture go (a window closed a few seconds ago).
constexpr long kRepackAfterFrames = 180;
// The fastest of the compressor's levels: a window's panel unpacks at a gigabyte a second or more.
constexpr int kPackLevel = 1;
// A kept size this close to the wanted one is drawn as it is.
constexpr float kSizeTolerance = 0.015f;
// A half step of the ladder of sizes for pictures whose size keeps changing.
constexpr float kLadderStep = 1.41421356f;
// A large picture whose size changes slowly (a story picture zooming in over many seconds) steps by
// this much instead, from the size it is drawn at: a raster at most this much larger than it is drawn,
// made again a few times over the change, rather than one up to half a step larger (twice the pixels:
// 2896 pixels wide for a 2112 pixel draw, two of them held while the next was made).
constexpr float kFineStep = 1.09f;
// A picture of at least this many pixels at the size it is drawn is large.
constexpr long kLargePixels = 512 * 512;
// A change is slow when, at the rate the size moved since the last step, a fine step lasts this many
// frames or more.
constexpr long kSlowStepFrames = 30;
// A raster's width is rounded to a multiple of this many pixels or fewer that gives it whole rows.
constexpr int kMaxRowMultiple = 64;
// Pictures with fewer tiles than this are drawn whole.
constexpr int kMinTiles = 4;
// Pictures no larger than this are looked at for being one colour all over.
constexpr float kSmallSide = 16;

bool AllOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (s->format->BytesPerPixel != 4) return false;
    const Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & mask) != mask) return false;
        }
    }
    return true;
}

}  // namespace

// The picture cut into tiles of `side` pixels, each empty, fully covered or mixed; the tiles of a row
// that are alike are joined, and so are pieces of one width and kind in consecutive rows (a layer's
// covered ground becomes one piece). Empty tiles are left out. No pieces when the picture is one kind
// of tile all over (it is drawn whole).
std::vector<TexturePiece> CutRowsIntoPieces(int width, int height, int side,
                                            const std::function<const Uint32*(int)>& rowAt) {
    std::vector<TexturePiece> pieces;
    const int columns = (width + side - 1) / side, rows = (height + side - 1) / side;
    if (columns * rows < kMinTiles) return pieces;
    enum Kind : Uint8 { kEmpty, kMixed, kCovered };
    std::vector<Uint8> kinds(static_cast<size_t>(columns));
    std::vector<Uint32> anyAlpha(static_cast<size_t>(columns)), allAlpha(static_cast<size_t>(columns));
    std::vector<size_t> open, nextOpen;  // pieces reaching down to the top of the row
    int kindsSeen = 0;
    for (int ty = 0; ty < rows; ++ty) {
        const int y0 = ty * side, y1 = std::min(height, y0 + side);
        std::fill(anyAlpha.begin(), anyAlpha.end(), 0u);
        std::fill(allAlpha.begin(), allAlpha.end(), 0xff000000u);
        for (int y = y0; y < y1; ++y) {
            const Uint32* row = rowAt(y);
            if (!row) return {};
            for (int tx = 0; tx < columns; ++tx) {
                const int x1 = std::min(width, (tx + 1) * side);
                Uint32 orAll = 0, andAll = 0xff000000u;
                for (int x = tx * side; x < x1; ++x) {
                    orAll |= row[x];
                    andAll &= row[x];
                }
                anyAlpha[size_t(tx)] |= orAll & 0xff000000u;
                allAlpha[size_t(tx)] &= andAll;
            }
        }
        for (int tx = 0; tx < columns; ++tx) {
            const Uint8 kind = !anyAlpha[size_t(tx)]                 ? kEmpty
                               : allAlpha[size_t(tx)] == 0xff000000u ? kCovered
                                                                     : kMixed;
            kinds[size_t(tx)] = kind;
            kindsSeen |= 1 << kind;
        }
        nextOpen.clear();
        for (int tx = 0; tx < columns;) {
            const Uint8 kind = kinds[size_t(tx)];
            int end = tx + 1;
            while (end < columns && kinds[size_t(end)] == kind) ++end;
            if (kind != kEmpty) {
                const int x0 = tx * side, w = std::min(width, end * side) - x0;
                auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
                    return pieces[i].rect.x == x0 && pieces[i].rect.w == w &&
                           pieces[i].opaque == (kind == kCovered);
                });
                if (above != open.end()) {
                    pieces[*above].rect.h += y1 - y0;
                    nextOpen.push_back(*above);
                } else {
                    pieces.push_back({{x0, y0, w, y1 - y0}, kind == kCovered, {x0, y0}});
                    nextOpen.push_back(pieces.size() - 1);
                }
            }
            tx = end;
        }
        std::swap(open, nextOpen);
    }
    if (kindsSeen == 1 << kMixed || kindsSeen == 1 << kCovered) pieces.clear();  // drawn whole
    return pieces;
}

namespace {

std::vector<TexturePiece> CutIntoPieces(SDL_Surface* s, int side) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask) return {};
    return CutRowsIntoPieces(s->w, s->h, side, [s](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    });
}

// Lays out `order` in a texture `width` pixels wide, each piece at `from`, in turn where it reaches
// least far down, leftmost of those; returns the size of the texture that holds them.
SDL_Point PlaceInTurn(const std::vector<TexturePiece*>& order, int width) {
    // How far down the texture is filled, in steps across it: each step from its x to the next one's.
    struct Step {
        int x, depth;
    };
    std::vector<Step> steps{{0, 0}}, next;
    int used = 0, depth = 0;
    for (TexturePiece* p : order) {
        const int w = std::min(p->rect.w, width);
        int bestX = 0, bestTop = std::numeric_limits<int>::max();
        for (size_t i = 0; i < steps.size() && steps[i].x + w <= width; ++i) {
            int top = 0;
            for (size_t j = i; j < steps.size() && steps[j].x < steps[i].x + w; ++j)
                top = std::max(top, steps[j].depth);
            if (top < bestTop) {
                bestTop = top;
                bestX = steps[i].x;
            }
        }
        p->from = {bestX, bestTop};
        used = std::max(used, bestX + w);
        depth = std::max(depth, bestTop + p->rect.h);
        // The steps it lies on become one at its bottom; the one it ends in goes on after it.
        const int end = bestX + w;
        int after = 0;
        next.clear();
        for (size_t i = 0; i < steps.size(); ++i) {
            const int x1 = i + 1 < steps.size() ? steps[i + 1].x : width;
            if (steps[i].x < bestX) next.push_back(steps[i]);
            if (steps[i].x <= end && end < x1) after = steps[i].depth;
        }
        next.push_back({bestX, bestTop + p->rect.h});
        if (end < width) next.push_back({end, after});
        for (const Step& st : steps) {
            if (st.x > end) next.push_back(st);
        }
        std::swap(steps, next);
    }
    return {used, depth};
}

// Lays out the pieces that `take` picks side by side in a texture about `width` pixels wide, each at `from`,
// in the order (tallest, widest or largest first) and at the width that need the fewest pixels: a layer's
// covered columns are of many heights, and short ones fill in under the tall ones' neighbours. Returns the
// size of the texture that holds them ({0, 0}: none).
template <typename Take>
SDL_Point LayOutSideBySide(std::vector<TexturePiece>& pieces, int width, Take take) {
    std::vector<TexturePiece*> order;
    for (TexturePiece& p : pieces) {
        if (take(p)) order.push_back(&p);
    }
    if (order.empty()) return {0, 0};
    using Before = bool (*)(const TexturePiece*, const TexturePiece*);
    const Before orders[] = {
        [](const TexturePiece* a, const TexturePiece* b) {
            return a->rect.h != b->rect.h ? a->rect.h > b->rect.h : a->rect.w > b->rect.w;
        },
        [](const TexturePiece* a, const TexturePiece* b) {
            return a->rect.w != b->rect.w ? a->rect.w > b->rect.w : a->rect.h > b->rect.h;
        },
        [](const TexturePiece* a, const TexturePiece* b) {
            return long(a->rect.w) * a->rect.h > long(b->rect.w) * b->rect.h;
        }};
    // Wider than the content, the tall narrow pieces may stand beside the wide ones rather than under.
    int bestOrder = -1, bestWidth = width;
    SDL_Point bestSize{0, 0};
    for (const int wider : {8, 9, 10, 12}) {
        const int w = width * wider / 8;
        for (int k = 0; k < 3; ++k) {
            std::stable_sort(order.begin(), order.end(), orders[k]);
            const SDL_Point size = PlaceInTurn(order, w);
            if (bestOrder < 0 || long(size.x) * size.y < long(bestSize.x) * bestSize.y) {
                bestOrder = k;
                bestWidth = w;
                bestSize = size;
            }
        }
    }
    std::stable_sort(order.begin(), order.end(), orders[bestOrder]);
    PlaceInTurn(order, bestWidth);
    return bestSize;
}

// Compacting is not worth it for less than this share of the pixels saved.
constexpr long kMinCompactSaving = 20;  // percent

bool AllOneColour(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return false;
    const Uint32 first = *static_cast<const Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if (row[x] != first) return false;
        }
    }
    return true;
}

SDL_Color AverageColor(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return {255, 255, 255, 255};
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 pr, pg, pb, pa;
            SDL_GetRGBA(row[x], s->format, &pr, &pg, &pb, &pa);
            r += pr;
            g += pg;
            b += pb;
            a += pa;
        }
    }
    const double n = double(s->w) * double(s->h);
    return {Uint8(r / n + 0.5), Uint8(g / n + 0.5), Uint8(b / n + 0.5), Uint8(a / n + 0.5)};
}

// The smallest box holding every pixel that is not fully transparent (empty if there is none).
SDL_Rect VisibleBox(SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
        }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The first row of a picture `height` rows high from which every row down to the bottom of `shown` (the
// part of it that can show) is fully covered across all of `shown`, given `s`, its part `content`;
// `height` when there is none.
int CoveredFrom(SDL_Surface* s, const SDL_Rect& content, const SDL_Rect& shown, int height) {
    if (content.x > shown.x || content.x + content.w < shown.x + shown.w ||
        content.y + content.h < shown.y + shown.h)
        return height;
    if (!s->format->Amask) return content.y;  // in the window's layout: opaque all over
    int from = height;
    for (int y = s->h - 1; y >= 0; --y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & s->format->Amask) != s->format->Amask) return from;
        }
        from = content.y + y;
    }
    return from;
}

// The pixels of `s` (32 bits each, rows one after the other) compressed; empty when that fails.
std::vector<unsigned char> Pack(SDL_Surface* s) {
    const size_t row = size_t(s->w) * 4, size = row * size_t(s->h);
    std::vector<unsigned char> rows;
    const unsigned char* pixels = static_cast<const unsigned char*>(s->pixels);
    if (size_t(s->pitch) != row) {
        rows.resize(size);
        for (int y = 0; y < s->h; ++y)
            std::copy_n(pixels + size_t(y) * size_t(s->pitch), row, &rows[size_t(y) * row]);
        pixels = rows.data();
    }
    // Pictures pack to a tenth or less: a buffer of a quarter first, the worst case only if that fails.
    std::vector<unsigned char> out(size / 4 + 1024);
    size_t n = ZSTD_compress(out.data(), out.size(), pixels, size, kPackLevel);
    if (ZSTD_isError(n)) {
        out.resize(ZSTD_compressBound(size));
        n = ZSTD_compress(out.data(), out.size(), pixels, size, kPackLevel);
        if (ZSTD_isError(n)) return {};
    }
    return {out.begin(), out.begin() + std::ptrdiff_t(n)};
}

// The surface `packed` was made from; null when it cannot be made.
SDL_Surface* UnpackSurface(const std::vector<unsigned char>& packed, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const size_t row = size_t(width) * 4, size = row * size_t(height);
    std::vector<unsigned char> rows(size_t(s->pitch) == row ? 0 : size);
    unsigned char* to = rows.empty() ? static_cast<unsigned char*>(s->pixels) : rows.data();
    if (ZSTD_decompress(to, size, packed.data(), packed.size()) != size) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    for (int y = 0; !rows.empty() && y < height; ++y)
        std::copy_n(&rows[size_t(y) * row], row,
                    static_cast<unsigned char*>(s->pixels) + size_t(y) * size_t(s->pitch));
    return s;
}

// An opaque picture drawn whole (sprites and plain images) in the window's own layout, which copies
// fastest; `s` itself when it is in it already or cannot be converted (else `s` is freed).
SDL_Surface* InOpaqueLayout(SDL_Surface* s, Uint32 format) {
    if (s->format->format == format) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
    if (!converted) return s;
    SDL_FreeSurface(s);
    return converted;
}

// What rasterising a picture of `natural` proportions at `width` holds at once: the whole picture,
// and the part kept once its borders are cut away.
size_t RasterisingBytes(Vec2 natural, int width, bool trim) {
    const double height = natural.x > 0 ? std::ceil(double(width) * natural.y / natural.x) : 0;
    return size_t(double(width) * height * 4) * (trim ? 2 : 1);
}

// Whether `r` is a raster of this kind (sizes aside).
bool OfKind(const TextureRaster& r, FilterMode filter, bool trim, SDL_Color tint, const PicturePart& part) {
    return r.filter == filter && r.trimmed == (trim || !part.whole()) && SameTint(r.tint, tint) &&
           r.part == part && !r.superseded;
}

}  // namespace

SDL_Color BakedTint(Color c) {
    const SDL_Color bytes = ToSdlColor(c);
    return {bytes.r, bytes.g, bytes.b, 255};
}

struct TextureCache::Entry {
    std::string path;
    std::string bytes;  // the file, kept so vector pictures can be rasterised again at other sizes
    bool svg = false;
    bool failed = false;
    bool changing = false;  // drawn at more than one size: new sizes come from the ladder
    // Large and changing slowly: new sizes are a fine step from the size drawn (see kFineStep).
    bool fine = false;
    long stepFrame = 0;  // when the last new size was asked for (0: none yet), and for what width
    int stepWant = 0;
    bool uniform = false;          // one colour all over: its one raster serves every size and filter
    std::uint64_t contentKey = 0;  // of `bytes`, for the disk cache (0: not worked out yet)
    Vec2 natural;
    std::vector<std::unique_ptr<TextureRaster>> rasters;
};

struct TextureCache::Job {
    Entry* entry;
    int width;
    FilterMode filter;
    bool trim;
    SDL_Color tint;
    PicturePart part;
    bool pack;  // a hidden thing's picture: kept packed until it is drawn
    Decoded decoded;
    std::shared_ptr<RasterWorkers::Job> work;
    long claimed = 0;   // the last round of prefetches that asked for it
    bool step = false;  // the next size of a changing picture, not a picture asked for ahead
};

TextureCache::TextureCache(SDL_Renderer* sdl) : _sdl(sdl) {
    // A window without an alpha channel (the usual desktop and offscreen framebuffer): opaque pictures
    // are kept in its own layout, which the software renderer copies row by row as they are.
    SDL_Window* window = sdl ? SDL_RenderGetWindow(sdl) : nullptr;
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    if (format == SDL_PIXELFORMAT_RGB888) _opaqueFormat = format;
    SDL_RendererInfo info;
    _software = sdl && SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void TextureCache::UseWindowLayout(Uint32 format) {
    _opaqueFormat = format == SDL_PIXELFORMAT_RGB888 ? format : Uint32(SDL_PIXELFORMAT_ARGB8888);
}

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    // No job may still read an entry's bytes.
    for (auto& job : _jobs) job->work->Finish();
    _jobs.clear();
    // What is on its way to the disk gets there (a raster of the first frames is kept even when the
    // game quits at once).
    for (auto& store : _stores) store->Wait();
    _stores.clear();
    for (auto& [path, e] : _entries) {
        for (auto& r : e->rasters) {
            DestroyTextures(*r);
        }
    }
    _entries.clear();
}

TextureCache::Entry* TextureCache::Find(std::string_view path) {
    if (auto it = _entries.find(path); it != _entries.end()) return it->second.get();
    ProfileScope profile(ProfilePhase::Pictures);
    auto e = std::make_unique<Entry>();
    e->path = std::string(path);
    e->svg = ImageInfo::IsSvgPath(path);
    auto file = Resources::Resolve(e->path);
    auto bytes = file ? ReadWholeFile(*file) : std::nullopt;
    auto natural = ImageInfo::NaturalSize(path);
    if (!bytes || !natural || natural->x < 1 || natural->y < 1) {
        e->failed = true;
        Log::Error("The picture \"", e->path, "\" ", file ? "could not be read" : "was not found");
    } else {
        e->bytes = std::move(*bytes);
        e->natural = *natural;
        ++_fileLoads;
    }
    Entry* raw = e.get();
    _entries.emplace(raw->path, std::move(e));
    if (!raw->failed && raw->svg && raw->natural.x <= kSmallSide && raw->natural.y <= kSmallSide) {
        // A small picture may be a plain square of one colour, stretched wherever it is drawn: then
        // this one raster at its own size serves every size (see TextureRaster::uniform).
        Decoded decoded = Decode(raw->bytes, true, static_cast<int>(raw->natural.x + 0.5f), false, kUntinted);
        if (decoded.uniform) {
            raw->uniform = true;
            Adopt(*raw, decoded, FilterMode::Bilinear);
        }
    }
    return raw;
}

std::optional<Vec2> TextureCache::NaturalSize(std::string_view path) {
    Entry* e = Find(path);
    if (e->failed) return std::nullopt;
    return e->natural;
}

void TextureCache::BeginFrame() {
    ++_frame;
    if (std::exchange(_superseded, false)) {
        for (auto& [path, e] : _entries) {
            std::erase_if(e->rasters, [&](const std::unique_ptr<TextureRaster>& r) {
                if (!r->superseded) return false;
                DestroyTextures(*r);
                return true;
            });
        }
    }
    _rasterizedThisFrame = 0;
    // Prefetched pictures that are ready become textures now, each a copy of its pixels (~0.1 ms for a
    // large one): a few a frame, so a scene's eighty pictures take the loader's frames, not one.
    AdoptFinishedPrefetches(uploadBudgetMs);
    if (_frame % kSweepEveryFrames != 0) return;
    for (auto& [path, e] : _entries) {
        for (auto& r : e->rasters) {
            if (r->texture && !r->packed.empty() && r->lastUsedFrame < _frame - kRepackAfterFrames) {
                SDL_DestroyTexture(r->texture);
                r->texture = nullptr;
            }
        }
        const auto packed = [](const std::unique_ptr<TextureRaster>& r) { return !r->packed.empty(); };
        if (e->fine && std::any_of(e->rasters.begin(), e->rasters.end(), packed)) {
            // A large picture that zoomed through sizes of its own (a story screen's) and is not drawn
            // now keeps only its packed pixels: its other sizes are megabytes each.
            std::erase_if(e->rasters, [&](const std::unique_ptr<TextureRaster>& r) {
                const bool gone = !packed(r) && !r->awaited && r->lastUsedFrame < _frame - 1;
                if (gone) DestroyTextures(*r);
                return gone;
            });
        }
        if (e->rasters.size() <= 1) continue;
        long newest = 0;
        for (auto& r : e->rasters) newest = std::max(newest, r->lastUsedFrame);
        const bool fine = e->fine;
        std::erase_if(e->rasters, [&](const std::unique_ptr<TextureRaster>& r) {
            // (the packed pixels of a large zooming picture stay, in place of its larger sizes)
            bool stale = !r->awaited && r->lastUsedFrame != newest && !(fine && packed(r)) &&
                         r->lastUsedFrame < _frame - kDropUnusedAfterFrames;
            if (stale) DestroyTextures(*r);
            return stale;
        });
    }
}

namespace {

// Whether `local` maps to an unrotated, unmirrored rectangle of the texture's own pixel size.
bool DrawnAtOwnSize(const Affine2& m, const Rect& local, int width, int height) {
    if (std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f || m.a <= 0 || m.d >= 0) return false;
    return std::fabs(local.width * m.a - float(width)) < 0.5f &&
           std::fabs(-local.height * m.d - float(height)) < 0.5f;
}

}  // namespace

// Between two ARGB pixels, `f` 256ths of the way, all four channels at once (two at a time).
inline Uint32 Lerp(Uint32 x, Uint32 y, Uint32 f) {
    constexpr Uint32 kEven = 0x00ff00ffu;
    const Uint32 even = (((x & kEven) * (256 - f) + (y & kEven) * f) >> 8) & kEven;
    const Uint32 odd = ((((x >> 8) & kEven) * (256 - f) + ((y >> 8) & kEven) * f)) & ~kEven;
    return even | odd;
}

// The tint left to apply to `raster` when drawn in `tint`: the colour baked in is not applied again (a
// baked raster is only handed out for its own colour).
Color ModFor(const TextureRaster& raster, Color tint) {
    return IsWhite(raster.tint) ? tint : Color{1, 1, 1, tint.a};
}

namespace {

// A picture is cut into no more parts than this to leave out what covers hide (past it, the rest is
// drawn as it is: drawing under a cover only wastes work).
constexpr size_t kMaxFragments = 16;
// Fully covered pieces smaller than this each way are not worth cutting others around.
constexpr int kMinCoverSide = 8;

// How DrawPicture draws `raster` piece by piece at its own size: the window pixel its top left corner
// lands on (as a whole copy would) and its pieces (an opaque picture is one covered piece). False when
// it is drawn otherwise.
bool PiecewiseAt(const TextureRaster& raster, const Affine2& m, const Rect& local, Color mod, SDL_Point& at,
                 std::span<const TexturePiece>& pieces, TexturePiece& whole) {
    if (raster.uniform || !raster.texture || mod.a <= 0 || (raster.pieces.empty() && !raster.opaque))
        return false;
    const Rect content = raster.ContentRect(local);
    if (!DrawnAtOwnSize(m, content, raster.content.w, raster.content.h)) return false;
    const Vec2 bottomLeft = m.Apply({content.x, content.y});
    const Vec2 topRight = m.Apply({content.x + content.width, content.y + content.height});
    at = {static_cast<int>(std::round(std::min(bottomLeft.x, topRight.x))),
          static_cast<int>(std::round(std::min(bottomLeft.y, topRight.y)))};
    if (raster.pieces.empty()) {
        whole = {{0, 0, raster.content.w, raster.content.h}, true};
        pieces = {&whole, 1};
    } else {
        pieces = raster.pieces;
    }
    return true;
}

// `rect` less what `covers` hide, in `out` (at most kMaxFragments rectangles); returns how many.
size_t Uncovered(const SDL_Rect& rect, std::span<const SDL_Rect> covers, SDL_Rect* out) {
    size_t count = 1;
    out[0] = rect;
    for (const SDL_Rect& cover : covers) {
        for (size_t i = 0; i < count;) {
            SDL_Rect hit;
            if (!SDL_IntersectRect(&out[i], &cover, &hit)) {
                ++i;
                continue;
            }
            if (count + 3 > kMaxFragments) return count;
            // What is left of it: the rows above and below the cover, and beside it.
            const SDL_Rect r = out[i];
            out[i] = out[--count];
            if (hit.y > r.y) out[count++] = {r.x, r.y, r.w, hit.y - r.y};
            if (hit.y + hit.h < r.y + r.h)
                out[count++] = {r.x, hit.y + hit.h, r.w, r.y + r.h - hit.y - hit.h};
            if (hit.x > r.x) out[count++] = {r.x, hit.y, hit.x - r.x, hit.h};
            if (hit.x + hit.w < r.x + r.w)
                out[count++] = {hit.x + hit.w, hit.y, r.x + r.w - hit.x - hit.w, hit.h};
        }
    }
    return count;
}

// A plain colour over `local`, as DrawSolidRect fills it, less what `covers` hide: each part that
// shows is filled as the whole would be (blended from the swatches when the whole would be).
void DrawUncoveredSolidRect(SDL_Renderer* sdl, const Affine2& m, const Rect& local, Color color,
                            DrawStats& stats, std::span<const SDL_Rect> covers, SwatchCache* swatches) {
    if (covers.empty() || color.a <= 0.0f || !IsAxisAligned(m)) {
        DrawSolidRect(sdl, m, local, color, stats, swatches);
        return;
    }
    const Vec2 p0 = m.Apply({local.x, local.y}),
               p1 = m.Apply({local.x + local.width, local.y + local.height});
    // The pixels the renderer fills: corner and size cut down to whole pixels.
    const SDL_Rect filled{static_cast<int>(std::min(p0.x, p1.x)), static_cast<int>(std::min(p0.y, p1.y)),
                          static_cast<int>(std::fabs(p1.x - p0.x)), static_cast<int>(std::fabs(p1.y - p0.y))};
    const SDL_Color c = ToSdlColor(color);
    const bool fromSwatches = swatches && c.a < 255 && long(filled.w) * filled.h >= SwatchCache::kMinArea;
    SDL_Rect fragments[kMaxFragments];
    const size_t count = filled.w > 0 && filled.h > 0 ? Uncovered(filled, covers, fragments) : 0;
    if (count == 1 && SDL_RectEquals(&fragments[0], &filled)) {
        DrawSolidRect(sdl, m, local, color, stats, swatches);  // nothing of it is covered
        return;
    }
    long left = long(filled.w) * filled.h;
    for (size_t i = 0; i < count; ++i) {
        const SDL_Rect& part = fragments[i];
        left -= long(part.w) * part.h;
        if (fromSwatches && swatches->Blend(part, c, stats)) continue;
        SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(sdl, &part);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        ++stats.drawCalls;
    }
    stats.coveredPixels += left;
}

}  // namespace

void RequestTurnedPicture(TurnedCopies& turned, const TextureRaster& raster, const Affine2& m,
                          const Rect& local, Color tint) {
    tint = ModFor(raster, tint);
    SDL_Point at;
    std::span<const TexturePiece> pieces;
    TexturePiece whole;
    if (raster.uniform || raster.compacted || PiecewiseAt(raster, m, local, tint, at, pieces, whole)) return;
    RequestTurnedRect(turned, raster.texture, m, raster.ContentRect(local), tint, raster.opaque);
}

void DrawPicture(SDL_Renderer* sdl, const TextureRaster& raster, const Affine2& m, const Rect& local,
                 Color tint, DrawStats& stats, std::span<const SDL_Rect> covers, SwatchCache* swatches,
                 TurnedCopies* turned) {
    tint = ModFor(raster, tint);
    if (raster.uniform) {
        const SDL_Color c = raster.average;
        DrawUncoveredSolidRect(
            sdl, m, raster.ContentRect(local),
            {tint.r * c.r / 255.0f, tint.g * c.g / 255.0f, tint.b * c.b / 255.0f, tint.a * c.a / 255.0f},
            stats, covers, swatches);
        return;
    }
    SDL_Point at;
    std::span<const TexturePiece> pieces;
    TexturePiece whole;
    if (!PiecewiseAt(raster, m, local, tint, at, pieces, whole)) {
        if (!raster.compacted) {
            DrawTexturedRect(sdl, raster.texture, nullptr, m, raster.ContentRect(local), tint, raster.opaque,
                             stats, turned);
            return;
        }
        // Not at its own size (for a frame or two, while the new size is made): each piece scaled to its
        // place.
        const Rect content = raster.ContentRect(local);
        const float sx = content.width / float(raster.content.w),
                    sy = content.height / float(raster.content.h);
        for (const TexturePiece& piece : raster.pieces) {
            const Rect place{content.x + float(piece.rect.x) * sx,
                             content.y + float(raster.content.h - piece.rect.y - piece.rect.h) * sy,
                             float(piece.rect.w) * sx, float(piece.rect.h) * sy};
            const SDL_Rect src{piece.from.x, piece.from.y, piece.rect.w, piece.rect.h};
            DrawTexturedRect(sdl, piece.opaque && raster.covered ? raster.covered : raster.texture, &src, m,
                             place, tint, piece.opaque, stats);
        }
        return;
    }
    // Piece by piece, each at the whole pixel the whole picture would be drawn at, cut to the window
    // and to what later pictures leave showing.
    SDL_Rect view;
    SDL_RenderGetViewport(sdl, &view);
    view.x = view.y = 0;
    const SDL_Color c = ToSdlColor(tint);
    struct Source {
        SDL_Texture* texture;
        SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    } main{raster.texture}, covered{raster.covered};
    for (const Source* source : {&main, &covered}) {
        if (!source->texture) continue;
        SDL_SetTextureColorMod(source->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(source->texture, c.a);
    }
    ++stats.spritesDrawn;
    SDL_Rect fragments[kMaxFragments];
    for (const TexturePiece& piece : pieces) {
        const SDL_Rect placed{at.x + piece.rect.x, at.y + piece.rect.y, piece.rect.w, piece.rect.h};
        SDL_Rect shown;
        if (!SDL_IntersectRect(&placed, &view, &shown)) continue;
        Source& source = piece.opaque && covered.texture ? covered : main;
        const SDL_BlendMode wanted = piece.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (wanted != source.mode) SDL_SetTextureBlendMode(source.texture, source.mode = wanted);
        const size_t count = Uncovered(shown, covers, fragments);
        long left = long(shown.w) * shown.h;
        for (size_t i = 0; i < count; ++i) {
            const SDL_Rect& dst = fragments[i];
            const SDL_Rect src{piece.from.x + dst.x - placed.x, piece.from.y + dst.y - placed.y, dst.w,
                               dst.h};
            SDL_RenderCopy(sdl, source.texture, &src, &dst);
            ++stats.drawCalls;
            left -= long(dst.w) * dst.h;
        }
        stats.coveredPixels += left;
    }
}

void AddPictureCovers(SDL_Renderer* sdl, const TextureRaster& raster, const Affine2& m, const Rect& local,
                      Color tint, std::vector<SDL_Rect>& covers) {
    tint = ModFor(raster, tint);
    SDL_Point at;
    std::span<const TexturePiece> pieces;
    TexturePiece whole;
    if (ToSdlColor(tint).a != 255 || !PiecewiseAt(raster, m, local, tint, at, pieces, whole)) return;
    SDL_Rect view;
    SDL_RenderGetViewport(sdl, &view);
    view.x = view.y = 0;
    for (const TexturePiece& piece : pieces) {
        if (!piece.opaque || piece.rect.w < kMinCoverSide || piece.rect.h < kMinCoverSide) continue;
        const SDL_Rect placed{at.x + piece.rect.x, at.y + piece.rect.y, piece.rect.w, piece.rect.h};
        SDL_Rect shown;
        if (SDL_IntersectRect(&placed, &view, &shown)) covers.push_back(shown);
    }
}

void TextureCache::LetTextureGo(const TextureRaster& raster) {
    if (!raster.texture || raster.packed.empty()) return;
    for (auto& [path, e] : _entries) {
        for (auto& r : e->rasters) {
            if (r.get() != &raster) continue;
            SDL_DestroyTexture(r->texture);
            r->texture = nullptr;
            return;
        }
    }
}

std::vector<TexturePiece> CutPictureIntoPieces(SDL_Surface* surface) {
    return CutIntoPieces(surface, TextureCache::kTileSide);
}

Rect TextureRaster::ContentRect(const Rect& local) const {
    if (!trimmed || width <= 0 || height <= 0) return local;
    const float sx = local.width / float(width), sy = local.height / float(height);
    return {local.x + content.x * sx, local.y + (height - content.y - content.h) * sy, content.w * sx,
            content.h * sy};
}

int TextureCache::WidthFor(const Entry& e, float pixelWidth, float pixelHeight) const {
    // Sizes are matched by width: the height follows from the picture's proportions (a stretched
    // sprite is stretched when it is drawn).
    int w = static_cast<int>(e.natural.x + 0.5f);
    if (e.svg && pixelWidth > 0 && pixelHeight > 0) {
        float scale = std::max(pixelWidth / e.natural.x, pixelHeight / e.natural.y);
        scale = std::min(scale, kMaxRasterSide / std::max(e.natural.x, e.natural.y));
        w = std::max(1, static_cast<int>(std::lround(e.natural.x * scale)));
    }
    return w;
}

namespace {

// Whether a raster `have` pixels wide serves a draw `want` pixels wide: the same size give or take a
// percent or two (none with `exactSize`); for a picture whose size keeps changing, also one up to a
// step larger (half a step of the ladder, or a fine step), drawn scaled down.
bool Serves(int have, int want, bool exactSize, bool changing, bool fine) {
    const float tolerance = exactSize ? 0.0f : std::max(1.0f, want * kSizeTolerance);
    if (std::abs(have - want) <= tolerance) return true;
    return changing && !exactSize && have > want && have <= want * (fine ? kFineStep : kLadderStep) + 1;
}

// The next width of the half-step ladder at or above `width`.
int LadderWidth(int width) {
    const int k = static_cast<int>(std::ceil(2.0 * std::log2(std::max(1, width)) - 1e-9));
    return std::max(width, static_cast<int>(std::lround(std::exp2(k * 0.5))));
}

// The multiple of which a width of a picture of `natural` proportions gives whole rows (16 for 16:9),
// or 1 when that takes more than kMaxRowMultiple pixels. A raster whose last row is only partly
// covered is not fully opaque, and an opaque picture drawn scaled is copied by the software renderer
// far faster than a blended one.
int RowMultiple(Vec2 natural) {
    const long w = std::lround(natural.x), h = std::lround(natural.y);
    if (w <= 0 || h <= 0 || std::fabs(natural.x - float(w)) > 1e-3f ||
        std::fabs(natural.y - float(h)) > 1e-3f)
        return 1;
    const long q = w / std::gcd(w, h);
    return q <= kMaxRowMultiple ? static_cast<int>(q) : 1;
}

}  // namespace

int TextureCache::NextStep(const Entry& e, int want) const {
    if (!e.fine) return LadderWidth(want);
    // Growing: a raster a fine step larger, which serves until the picture has grown that much;
    // shrinking, or at the first step (which way it goes is not known yet: a zoom out starts larger
    // than the size asked for ahead): one of the size drawn now, which serves until it has shrunk a
    // fine step. Either way of a width with whole rows, if one is near.
    const int multiple = RowMultiple(e.natural);
    if (e.stepWant > 0 && want > e.stepWant) {
        const int top = static_cast<int>(std::floor(want * kFineStep)) / multiple * multiple;
        if (top >= want) return top;
    }
    const int up = (want + multiple - 1) / multiple * multiple;
    return Serves(up, want, false, true, true) ? up : want;
}

void TextureCache::DropStepsBehind(Entry& e, const TextureRaster& kept) {
    // A large picture's earlier sizes go as soon as a newer one is drawn (a packed one keeps only its
    // packed pixels): each is megabytes, and none is drawn again while the size moves on.
    std::erase_if(e.rasters, [&](const std::unique_ptr<TextureRaster>& r) {
        if (r.get() == &kept || !OfKind(*r, kept.filter, kept.trimmed, kept.tint, kept.part) || r->awaited ||
            r->lastUsedFrame >= _frame - 1)
            return false;
        DestroyTextures(*r);
        return r->packed.empty();
    });
}

const TextureRaster* TextureCache::Get(std::string_view path, float pixelWidth, float pixelHeight,
                                       FilterMode filter, bool exactSize, bool trim, SDL_Color tint,
                                       PicturePart part) {
    Entry* e = Find(path);
    if (e->failed) return nullptr;
    if (e->uniform && !e->rasters.empty()) {
        e->rasters.front()->lastUsedFrame = _frame;
        return e->rasters.front().get();
    }
    const int w = WidthFor(*e, pixelWidth, pixelHeight);
    TextureRaster* exact = nullptr;
    TextureRaster* closest = nullptr;
    float closestMiss = 1e30f;
    for (auto& r : e->rasters) {
        if (!OfKind(*r, filter, trim, tint, part)) continue;
        float miss = std::fabs(std::log(float(r->width) / float(w)));
        if (miss < closestMiss) {
            closestMiss = miss;
            closest = r.get();
        }
        if (Serves(r->width, w, exactSize, e->changing, e->fine) && (!exact || r->width < exact->width))
            exact = r.get();
    }
    TextureRaster* chosen = exact;
    if (chosen && e->fine) DropStepsBehind(*e, *chosen);
    if (!chosen && closest && e->svg && !exactSize) {
        // Another size of a picture whose size keeps changing (a puff that grows, a burst): its next
        // step is rasterised on a worker while the nearest kept size is drawn scaled; no frame waits.
        // One step at a time: a step still on its way is waited for, not overtaken by the next.
        e->changing = true;
        const bool stepping = std::any_of(_jobs.begin(), _jobs.end(), [&](const std::unique_ptr<Job>& job) {
            return job->entry == e && job->filter == filter && job->trim == trim &&
                   SameTint(job->tint, tint) && job->part == part;
        });
        if (!stepping) {
            const double rows = double(w) * e->natural.y / std::max(1.0f, e->natural.x);
            const bool slow =
                e->stepFrame == 0 || std::fabs(std::log(double(w) / e->stepWant)) * kSlowStepFrames <=
                                         std::log(kFineStep) * double(_frame - e->stepFrame);
            e->fine = double(w) * rows >= double(kLargePixels) && slow;
            const int next = NextStep(*e, w);
            e->stepFrame = _frame;
            e->stepWant = w;
            Submit(*e, next, filter, trim, tint, part);
            _jobs.back()->step = true;
        }
        chosen = closest;
    }
    if (!chosen) chosen = CutFromKept(*e, w, filter, exactSize, tint, part);
    if (!chosen) chosen = TakePrefetch(*e, w, filter, trim, exactSize, tint, part);
    if (!chosen && !IsWhite(tint)) {
        // Not baked in this colour (yet): the untinted picture, tinted as it is drawn.
        return Get(path, pixelWidth, pixelHeight, filter, exactSize, trim, kUntinted, part);
    }
    if (!chosen && (!closest || (e->svg && _rasterizedThisFrame < rasterBudgetPerFrame))) {
        // A second size of the same picture: its size is changing, so it climbs the ladder from here.
        if (closest && e->svg && !exactSize) e->changing = true;
        chosen = Rasterize(*e, e->changing && !exactSize ? LadderWidth(w) : w, filter, trim, part);
    }
    if (!chosen) chosen = closest;
    if (chosen) {
        if (!chosen->texture && !chosen->packed.empty() && !Unpack(*e, *chosen)) return nullptr;
        chosen->lastUsedFrame = _frame;
        chosen->awaited = false;
    }
    return chosen;
}

const TextureRaster* TextureCache::Peek(std::string_view path, float pixelWidth, float pixelHeight,
                                        FilterMode filter, bool exactSize, bool trim, SDL_Color tint,
                                        PicturePart part) {
    auto it = _entries.find(path);
    if (it == _entries.end() || it->second->failed) return nullptr;
    Entry& e = *it->second;
    if (e.uniform) return e.rasters.empty() ? nullptr : e.rasters.front().get();
    const int w = WidthFor(e, pixelWidth, pixelHeight);
    const TextureRaster* exact = nullptr;
    for (auto& r : e.rasters) {  // as Get chooses
        if (OfKind(*r, filter, trim, tint, part) && Serves(r->width, w, exactSize, e.changing, e.fine) &&
            (!exact || r->width < exact->width))
            exact = r.get();
    }
    return exact;
}

TextureCache::Decoded& TextureCache::Decoded::operator=(Decoded&& o) noexcept {
    if (this == &o) return *this;
    if (surface) SDL_FreeSurface(surface);
    surface = std::exchange(o.surface, nullptr);
    width = o.width;
    height = o.height;
    content = o.content;
    trimmed = o.trimmed;
    opaque = o.opaque;
    failed = o.failed;
    compacted = o.compacted;
    mixedSize = o.mixedSize;
    coveredSize = o.coveredSize;
    average = o.average;
    uniform = o.uniform;
    tint = o.tint;
    part = o.part;
    coveredFrom = o.coveredFrom;
    unsaved = std::move(o.unsaved);
    unsavedPixels = std::move(o.unsavedPixels);
    key = o.key;
    pieces = std::move(o.pieces);
    packed = std::move(o.packed);
    error = std::move(o.error);
    return *this;
}

TextureCache::Decoded::~Decoded() {
    if (surface) SDL_FreeSurface(surface);
}

void TextureCache::Prefetch(std::string_view path, float pixelWidth, float pixelHeight, FilterMode filter,
                            bool exactSize, bool trim, SDL_Color tint, PicturePart part) {
    if (!(pixelWidth >= 1 && pixelHeight >= 1)) return;
    Entry* e = Find(path);
    if (e->failed || e->uniform) return;
    const int w = WidthFor(*e, pixelWidth, pixelHeight);
    for (auto& r : e->rasters) {
        if (OfKind(*r, filter, trim, tint, part) && Serves(r->width, w, exactSize, e->changing, e->fine)) {
            r->claimed = _claimRound;
            return;
        }
    }
    for (auto& job : _jobs) {
        if (job->entry == e && job->filter == filter && job->trim == trim && SameTint(job->tint, tint) &&
            job->part == part && Serves(job->width, w, exactSize, e->changing, e->fine)) {
            job->claimed = _claimRound;
            return;
        }
    }
    if (TextureRaster* cut = CutFromKept(*e, w, filter, exactSize, tint, part)) {
        cut->claimed = _claimRound;
        return;
    }
    Submit(*e, w, filter, trim, tint, part);
}

void TextureCache::Submit(Entry& entry, int w, FilterMode filter, bool trim, SDL_Color tint,
                          const PicturePart& part) {
    Entry* e = &entry;
    if (!_workers) _workers = std::make_unique<RasterWorkers>();
    auto job =
        std::make_unique<Job>(Job{e, w, filter, trim, tint, part, prefetchHidden, {}, nullptr, _claimRound});
    Job* raw = job.get();
    // The entry's bytes never change and outlive every job (Clear finishes them first).
    job->work = _workers->Submit([raw, bytes = &e->bytes, svg = e->svg, disk = _disk.get(),
                                  opaqueFormat = _opaqueFormat, budget = &_rasterising,
                                  cost = RasterisingBytes(e->natural, w, trim || !part.whole()),
                                  key = DiskKey(*e, w, tint)] {
        const PixelBudget::Hold hold(*budget, cost);
        // An opaque picture comes out in the window's layout, so the main thread only makes the texture.
        raw->decoded = Decode(*bytes, svg, raw->width, raw->trim, raw->tint, disk, key, raw->pack, raw->part,
                              opaqueFormat);
    });
    _jobs.push_back(std::move(job));
}

TextureRaster* TextureCache::TakePrefetch(Entry& e, int width, FilterMode filter, bool trim, bool exactSize,
                                          SDL_Color tint, PicturePart part) {
    for (size_t i = 0; i < _jobs.size(); ++i) {
        Job& job = *_jobs[i];
        if (job.entry != &e || job.filter != filter || job.trim != trim || !SameTint(job.tint, tint) ||
            !(job.part == part) || !Serves(job.width, width, exactSize, e.changing, e.fine))
            continue;
        ProfileScope profile(ProfilePhase::Pictures);
        Finish(job);
        std::unique_ptr<Job> taken = std::move(_jobs[i]);
        _jobs.erase(_jobs.begin() + static_cast<std::ptrdiff_t>(i));
        TextureRaster* raster = Adopt(e, taken->decoded, filter);
        if (raster) raster->claimed = taken->claimed;
        return raster;
    }
    return nullptr;
}

void TextureCache::AdoptFinishedPrefetches(double budgetMs) {
    std::erase_if(_stores, [](const std::shared_ptr<RasterWorkers::Job>& store) { return store->Done(); });
    if (_jobs.empty()) return;
    ProfileScope profile(ProfilePhase::Pictures);
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    size_t kept = 0;
    bool spent = false;  // at least one is made every frame, however small the budget
    for (size_t i = 0; i < _jobs.size(); ++i) {
        std::unique_ptr<Job>& job = _jobs[i];
        if (spent || !job->work->Done()) {
            _jobs[kept++] = std::move(job);
            continue;
        }
        if (!job->entry->failed) {
            if (TextureRaster* raster = Adopt(*job->entry, job->decoded, job->filter)) {
                raster->awaited = !job->step;
                raster->claimed = job->claimed;
            }
        }
        job.reset();
        spent = double(SDL_GetPerformanceCounter() - start) >= budgetMs * ticksPerMs;
    }
    _jobs.resize(kept);
    // The last picture asked for ahead of a scene is in: what the scenes that went and the rasterising
    // left free goes back to the system, while the loader still covers the screen.
    if (_jobs.empty() && std::exchange(_trimWhenPrefetched, false)) ReturnFreeMemory();
}

void TextureCache::ForgetAwaited() {
    for (auto& [path, e] : _entries) {
        for (auto& r : e->rasters) r->awaited = false;
    }
}

void TextureCache::BeginClaims() {
    ++_claimRound;
    _trimWhenPrefetched = true;
    _claimFrame = _frame;
}

void TextureCache::ReleaseUnclaimed() {
    for (auto& [path, e] : _entries) {
        if (e->uniform) continue;  // its one small raster serves every size
        std::erase_if(e->rasters, [&](const std::unique_ptr<TextureRaster>& r) {
            const bool unclaimed = r->claimed != _claimRound && r->lastUsedFrame < _claimFrame;
            if (unclaimed) DestroyTextures(*r);
            return unclaimed;
        });
    }
    // With nothing to wait for, what went is given back at once.
    if (_jobs.empty() && std::exchange(_trimWhenPrefetched, false)) ReturnFreeMemory();
}

long TextureCache::packedBytes() const {
    long bytes = 0;
    for (const auto& [path, e] : _entries) {
        for (const auto& r : e->rasters) bytes += long(r->packed.size());
    }
    return bytes;
}

int TextureCache::packedOnly() const {
    int count = 0;
    for (const auto& [path, e] : _entries) {
        for (const auto& r : e->rasters) count += !r->texture && !r->packed.empty();
    }
    return count;
}

long TextureCache::rasterBytes() const {
    long bytes = 0;
    for (const auto& [path, e] : _entries) {
        for (const auto& r : e->rasters) {
            if (r->texture) bytes += long(r->keptPixels) * 4;
        }
    }
    return bytes;
}

RasterKey TextureCache::DiskKey(Entry& e, int width, SDL_Color tint) const {
    if (!_disk || !e.svg) return {};
    if (e.contentKey == 0) e.contentKey = RasterDiskCache::ContentKey(e.bytes);
    return {e.contentKey, width, {tint.r, tint.g, tint.b, 255}};
}

void TextureCache::Finish(Job& job) {
    if (_disk && !job.work->Done() && _disk->Has(DiskKey(*job.entry, job.width, job.tint))) {
        _workers->Hurry(job.work);
        job.work->Wait();
    } else {
        job.work->Finish();
    }
}

void TextureCache::FinishPrefetches() {
    for (auto& job : _jobs) Finish(*job);
    for (auto& store : _stores) store->Wait();
    AdoptFinishedPrefetches(std::numeric_limits<double>::infinity());
}

namespace {

// The picture at `width` in ARGB8888 with `tint` baked in; null (and `failed` set when the file is
// at fault, not the memory) when it cannot be made.
// A vector picture of this many pixels or more is rasterised in bands by several workers at once: a
// full-screen sky of gradients keeps one worker busy for 40 to 80 ms, and the first frame waits for it.
constexpr long kBandedPixels = 400 * 1024;
constexpr int kMaxBands = 4;

// The root element of a picture whose width and height are its view box's, in pixels: each band of
// it is the same picture with the height and the view box cut to the band's rows.
struct PlainRoot {
    size_t begin = 0, end = 0;  // the root element's opening tag
    double x = 0, y = 0, width = 0, height = 0;
};

std::optional<PlainRoot> FindPlainRoot(const std::string& bytes) {
    PlainRoot root;
    root.begin = bytes.find("<svg");
    if (root.begin == std::string::npos) return std::nullopt;
    root.end = bytes.find('>', root.begin);
    if (root.end == std::string::npos) return std::nullopt;
    const std::string tag = bytes.substr(root.begin, root.end - root.begin);
    auto attribute = [&](const char* name) -> std::optional<std::string> {
        const std::string key = std::string(" ") + name + "=\"";
        const size_t at = tag.find(key);
        if (at == std::string::npos) return std::nullopt;
        const size_t from = at + key.size(), to = tag.find('"', from);
        if (to == std::string::npos) return std::nullopt;
        return tag.substr(from, to - from);
    };
    const auto w = attribute("width"), h = attribute("height"), box = attribute("viewBox");
    if (!w || !h || !box) return std::nullopt;
    double width = 0, height = 0;
    char wUnit[4] = "", hUnit[4] = "";
    if (std::sscanf(w->c_str(), "%lf%3s", &width, wUnit) < 1 ||
        std::sscanf(h->c_str(), "%lf%3s", &height, hUnit) < 1)
        return std::nullopt;
    if ((*wUnit && std::string(wUnit) != "px") || (*hUnit && std::string(hUnit) != "px")) return std::nullopt;
    if (std::sscanf(box->c_str(), "%lf %lf %lf %lf", &root.x, &root.y, &root.width, &root.height) != 4)
        return std::nullopt;
    if (root.width <= 0 || root.height <= 0 || width != root.width || height != root.height)
        return std::nullopt;
    return root;
}

SDL_Surface* LoadSvg(const std::string& bytes, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

// A picture's pixels as they come from the rasteriser: bands of whole rows, top to bottom, each 32 bits
// a pixel with its alpha in the top byte (the rasteriser's own layout, or ARGB8888). They are made into
// one raster by Assemble, which frees them as it goes.
struct Bands {
    std::vector<SDL_Surface*> parts;
    int width = 0, height = 0;
    Bands() = default;
    Bands(const Bands&) = delete;
    Bands& operator=(const Bands&) = delete;
    ~Bands() {
        for (SDL_Surface* p : parts) SDL_FreeSurface(p);
    }
    // Whether every pixel inside `box` (of the whole picture) is fully covered.
    bool Opaque(const SDL_Rect& box) const {
        int top = 0;
        for (SDL_Surface* p : parts) {
            const int from = std::max(box.y, top), to = std::min(box.y + box.h, top + p->h);
            for (int y = from; y < to; ++y) {
                auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p->pixels) +
                                                            (y - top) * p->pitch);
                for (int x = box.x; x < box.x + box.w; ++x) {
                    if ((row[x] >> 24) != 0xff) return false;
                }
            }
            top += p->h;
        }
        return true;
    }
    // A vector picture that fills its whole box comes out of the rasteriser with its last row or column
    // only partly covered when its size in pixels is not quite whole (1314.0001 rows): those pixels
    // are made fully covered, so that the picture counts as opaque and is copied without blending. A
    // picture that leaves any other pixel uncovered, or the last row or column uncovered anywhere,
    // stays as it is.
    void CoverTheEdges() {
        if (parts.empty() || width < 2 || height < 2) return;
        auto row = [](SDL_Surface* p, int y) {
            return reinterpret_cast<Uint32*>(static_cast<Uint8*>(p->pixels) + y * p->pitch);
        };
        int top = 0;
        for (SDL_Surface* p : parts) {
            for (int y = 0; y < p->h && top + y < height - 1; ++y) {
                const Uint32* r = row(p, y);
                for (int x = 0; x + 1 < width; ++x) {
                    if ((r[x] >> 24) != 0xff) return;
                }
            }
            top += p->h;
        }
        Uint32* last = row(parts.back(), parts.back()->h - 1);
        for (int x = 0; x < width; ++x) {
            if (!(last[x] >> 24)) return;
        }
        for (SDL_Surface* p : parts) {
            for (int y = 0; y < p->h; ++y) {
                if (!(row(p, y)[width - 1] >> 24)) return;
            }
        }
        for (int x = 0; x < width; ++x) last[x] |= 0xff000000u;
        for (SDL_Surface* p : parts) {
            for (int y = 0; y < p->h; ++y) row(p, y)[width - 1] |= 0xff000000u;
        }
    }
    // The smallest box holding every pixel that is not fully transparent (empty if there is none).
    SDL_Rect Visible() const {
        SDL_Rect all{0, 0, 0, 0};
        int top = 0;
        for (SDL_Surface* p : parts) {
            SDL_Rect box = VisibleBox(p);
            box.y += top;
            if (box.w > 0 && all.w > 0)
                SDL_UnionRect(&all, &box, &all);
            else if (box.w > 0)
                all = box;
            top += p->h;
        }
        return all;
    }
};

// A surface with its alpha in the top byte of every 32-bit pixel, as Bands hold them: `s` itself, or
// its pixels converted to ARGB8888 (`s` is taken; null when SDL could not convert it).
SDL_Surface* WithAlphaOnTop(SDL_Surface* s) {
    if (s->format->BytesPerPixel == 4 && s->format->Amask == 0xff000000u && !SDL_HasColorKey(s)) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

// The part `keep` of the picture in `bands`, in `format`, with every pixel's colour multiplied by `tint`
// (SDL's own colour-mod blit: the same rounding the renderer's colour mod uses, so the baked picture
// copies to the pixels the tinted one blits to; alpha is copied as it is). The layout change, the tint
// and the cut are one copy of the kept pixels. The bands are freed as they are used. Null when SDL
// could not make it (an untinted picture must not pass for a baked one).
SDL_Surface* Assemble(Bands& bands, const SDL_Rect& keep, SDL_Color tint, Uint32 format) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, keep.w, keep.h, 32, format);
    int top = 0;
    for (SDL_Surface*& band : bands.parts) {
        const SDL_Rect rows{0, top, band->w, band->h};
        SDL_Rect shown;
        if (out && SDL_IntersectRect(&rows, &keep, &shown)) {
            SDL_Rect from{shown.x, shown.y - top, shown.w, shown.h};
            SDL_Rect to{shown.x - keep.x, shown.y - keep.y, shown.w, shown.h};
            SDL_SetSurfaceBlendMode(band, SDL_BLENDMODE_NONE);
            SDL_SetSurfaceColorMod(band, tint.r, tint.g, tint.b);
            if (SDL_BlitSurface(band, &from, out, &to) != 0) {
                SDL_FreeSurface(out);
                out = nullptr;
            }
        }
        top += band->h;
        SDL_FreeSurface(band);
        band = nullptr;
    }
    bands.parts.clear();
    return out;
}

// The picture `width` pixels wide in bands, rasterised by the pool's workers and this one at once;
// false when it is not worth it or cannot be cut (the caller rasterises it whole).
bool RasteriseInBands(const std::string& bytes, int width, Bands& out) {
    RasterWorkers* pool = RasterWorkers::ThisWorkersPool();
    if (!pool) return false;
    const auto root = FindPlainRoot(bytes);
    if (!root) return false;
    // As SDL_image sizes the whole raster.
    const float scale = float(width) / float(root->width);
    const int height = static_cast<int>(std::ceil(float(root->height) * scale));
    if (long(width) * height < kBandedPixels) return false;
    const int bands = kMaxBands;
    std::vector<SDL_Surface*> parts(bands, nullptr);
    std::vector<std::shared_ptr<RasterWorkers::Job>> jobs;
    auto band = [&, root = *root](int i) {
        const int from = height * i / bands, to = height * (i + 1) / bands;
        const double unitsPerRow = root.width / double(width);
        char box[160];
        std::snprintf(box, sizeof box, "<svg width=\"%.9g\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\"",
                      root.width, (to - from) * unitsPerRow, root.x, root.y + from * unitsPerRow, root.width,
                      (to - from) * unitsPerRow);
        // The root's other attributes (its namespace) stay; its size and view box are the band's.
        std::string tag = bytes.substr(root.begin, root.end - root.begin);
        for (const char* name : {" width=\"", " height=\"", " viewBox=\""}) {
            const size_t at = tag.find(name);
            const size_t to2 = tag.find('"', at + std::strlen(name));
            tag.erase(at, to2 + 1 - at);
        }
        const std::string cut = bytes.substr(0, root.begin) + box + tag.substr(4) + bytes.substr(root.end);
        SDL_Surface* part = LoadSvg(cut, width, to - from);
        if (part && (part->w != width || part->h != to - from)) {
            SDL_FreeSurface(part);
            part = nullptr;
        }
        parts[size_t(i)] = part ? WithAlphaOnTop(part) : nullptr;
    };
    for (int i = 1; i < bands; ++i) {
        jobs.push_back(pool->Submit([&band, i] { band(i); }));
        pool->Hurry(jobs.back());
    }
    band(0);
    for (auto& job : jobs) job->Finish();
    const bool complete =
        std::all_of(parts.begin(), parts.end(), [](SDL_Surface* p) { return p != nullptr; });
    if (!complete) {
        for (SDL_Surface* p : parts) SDL_FreeSurface(p);
        return false;
    }
    out.parts = std::move(parts);
    out.width = width;
    out.height = height;
    return true;
}

// The picture at `width` in bands; false (and `failed` set when the file is at fault, not the memory)
// when it cannot be made.
bool Rasterise(const std::string& bytes, bool svg, int width, Bands& out, bool& failed, std::string& error) {
    if (svg && RasteriseInBands(bytes, width, out)) return true;
    SDL_Surface* surface = nullptr;
    if (svg) {
        surface = LoadSvg(bytes, width, 0);
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
        surface = IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!surface) {
        error = IMG_GetError();
        failed = true;
        return false;
    }
    surface = WithAlphaOnTop(surface);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    out.parts = {surface};
    out.width = surface->w;
    out.height = surface->h;
    return true;
}

}  // namespace

// Any thread: the picture's pixels at `width` (the height follows from its proportions), tinted,
// trimmed and looked over. Touches nothing of the cache; of `disk`, it reads on a worker only, and
// hands what it rasterised back in `unsaved` for a worker to write.
TextureCache::Decoded TextureCache::Decode(const std::string& bytes, bool svg, int width, bool trim,
                                           SDL_Color tint, RasterDiskCache* disk, const RasterKey& key,
                                           bool pack, PicturePart part, Uint32 opaqueFormat) {
    Decoded out;
    // Vector art only (a PNG decodes about as fast as its raster would read), and only on a worker.
    disk = svg && key.content ? disk : nullptr;
    const bool onWorker = disk && RasterWorkers::OnWorkerThread();
    Bands bands;
    SDL_Color left = {tint.r, tint.g, tint.b, 255};  // the tint still to multiply in
    if (SDL_Surface* kept = onWorker ? disk->Load(key) : nullptr) {
        bands.parts = {kept};  // tinted already
        left = kUntinted;
    } else {
        if (!Rasterise(bytes, svg, width, bands, out.failed, out.error)) return out;
        if (disk) {
            // The disk keeps the whole raster, tinted; written later, behind the pictures still waiting
            // to be rasterised (see Adopt).
            SDL_Surface* whole =
                Assemble(bands, {0, 0, bands.width, bands.height}, left, SDL_PIXELFORMAT_ARGB8888);
            if (!whole) {
                out.error = SDL_GetError();
                return out;
            }
            if (onWorker)
                out.unsaved = RasterDiskCache::Pack(key, whole);
            else
                out.unsavedPixels.reset(SDL_DuplicateSurface(whole), SDL_FreeSurface);
            out.key = key;
            bands.parts = {whole};
            left = kUntinted;
        }
    }
    bands.width = bands.parts.front()->w;
    bands.height = 0;
    for (SDL_Surface* p : bands.parts) bands.height += p->h;
    if (svg) bands.CoverTheEdges();
    out.tint = {tint.r, tint.g, tint.b, 255};
    out.width = bands.width;
    out.height = bands.height;
    out.content = {0, 0, bands.width, bands.height};
    out.part = part;
    if (trim || !part.whole()) {
        // What shows of it: its visible pixels, within the part that can ever be on screen.
        out.trimmed = true;
        const SDL_Rect box = trim ? bands.Visible() : out.content;
        const SDL_Rect shown = part.Pixels(bands.width, bands.height);
        SDL_Rect cut{0, 0, 0, 0};
        if (SDL_IntersectRect(&box, &shown, &cut)) {
            // A whole picture with a thin transparent border is not worth a smaller raster.
            const long kept = long(cut.w) * cut.h, all = long(bands.width) * bands.height;
            if (kept >= all * 9 / 10 && part.whole()) cut = out.content;
        }
        out.content = cut;
    }
    SDL_Surface* surface = nullptr;
    if (out.content.w > 0 && out.content.h > 0) {
        // An opaque picture drawn in pieces is kept in the window's own layout, which copies fastest
        // (a packed one is unpacked as ARGB8888).
        const bool opaque =
            out.trimmed && !pack && opaqueFormat != SDL_PIXELFORMAT_ARGB8888 && bands.Opaque(out.content);
        const Uint32 format = opaque ? opaqueFormat : Uint32(SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* only = bands.parts.size() == 1 ? bands.parts.front() : nullptr;
        if (only && only->format->format == format && IsWhite(left) && out.content.w == only->w &&
            out.content.h == only->h) {
            surface = only;  // as it is: no copy
            bands.parts.clear();
        } else {
            surface = Assemble(bands, out.content, left, format);
            if (!surface) {
                out.error = SDL_GetError();
                out.width = 0;  // out of memory: the next draw tries again
                return out;
            }
        }
    }
    out.coveredFrom = out.height;
    if (surface) Examine(surface, out, part, !part.whole() && !pack, opaqueFormat);
    if (surface && pack && !out.uniform) {
        // Not shown yet: only the packed pixels wait (a tenth of the size or less).
        out.packed = Pack(surface);
        if (!out.packed.empty()) {
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
    }
    out.surface = surface;
    return out;
}

void TextureCache::Examine(SDL_Surface* surface, Decoded& d, const PicturePart& part, bool compact,
                           Uint32 opaqueFormat) {
    d.opaque = AllOpaque(surface);
    d.uniform = AllOneColour(surface);
    d.pieces.clear();
    if (!d.opaque && !d.uniform) d.pieces = CutIntoPieces(surface, kTileSide);
    if (d.opaque || d.uniform) d.average = AverageColor(surface);
    d.coveredFrom = CoveredFrom(surface, d.content, part.Pixels(d.width, d.height), d.height);
    d.compacted = false;
    if (!compact || d.pieces.empty()) return;
    // The covered pieces go in a texture of their own in the window's layout, unless that is the
    // layout of the others too, or there are no others (then the one texture is in the window's layout).
    const bool anyMixed =
        std::any_of(d.pieces.begin(), d.pieces.end(), [](const TexturePiece& p) { return !p.opaque; });
    const bool apart = anyMixed && opaqueFormat != SDL_PIXELFORMAT_ARGB8888;
    const int width = d.content.w;
    d.mixedSize =
        LayOutSideBySide(d.pieces, width, [&](const TexturePiece& p) { return !apart || !p.opaque; });
    d.coveredSize = apart ? LayOutSideBySide(d.pieces, width, [](const TexturePiece& p) { return p.opaque; })
                          : SDL_Point{0, 0};
    const long kept = long(d.mixedSize.x) * d.mixedSize.y + long(d.coveredSize.x) * d.coveredSize.y;
    const long all = long(d.content.w) * d.content.h;
    const bool layoutChanges = apart || (!anyMixed && opaqueFormat != SDL_PIXELFORMAT_ARGB8888);
    // Only what saves memory, or the covered pieces' conversion when they are drawn without growing.
    if (kept > all || (kept * 100 > all * (100 - kMinCompactSaving) && !layoutChanges)) {
        for (TexturePiece& p : d.pieces) p.from = {p.rect.x, p.rect.y};
        return;
    }
    d.compacted = true;
}

TextureRaster* TextureCache::Rasterize(Entry& e, int width, FilterMode filter, bool trim, PicturePart part) {
    ProfileScope profile(ProfilePhase::Pictures);
    if (e.svg) ++_rasterizedThisFrame;
    const RasterKey key = DiskKey(e, width, kUntinted);
    Decoded decoded;
    if (key.content && _disk->Has(key)) {
        // Kept on disk: a worker reads it (a few times faster than rasterising it) while this waits.
        if (!_workers) _workers = std::make_unique<RasterWorkers>();
        auto job = _workers->Submit([&] {
            decoded =
                Decode(e.bytes, e.svg, width, trim, kUntinted, _disk.get(), key, false, part, _opaqueFormat);
        });
        _workers->Hurry(job);
        job->Wait();
    } else {
        decoded =
            Decode(e.bytes, e.svg, width, trim, kUntinted, _disk.get(), key, false, part, _opaqueFormat);
    }
    return Adopt(e, decoded, filter);
}

namespace {

// A texture holding `surface`'s pixels. The software renderer's are made streaming in the surface's
// own layout (its textures are plain pixels either way), so that the pixels can be read back to turn
// a copy of the picture on a worker (see TurnedCopies).
SDL_Texture* TextureFromSurface(SDL_Renderer* sdl, SDL_Surface* surface) {
    SDL_RendererInfo info;
    const Uint32 format = surface->format->format;
    if (SDL_GetRendererInfo(sdl, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        SDL_BYTESPERPIXEL(format) != 4 ||
        std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, format) ==
            info.texture_formats + info.num_texture_formats)
        return SDL_CreateTextureFromSurface(sdl, surface);
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) == 0) return texture;
    if (texture) SDL_DestroyTexture(texture);
    return SDL_CreateTextureFromSurface(sdl, surface);
}

}  // namespace

SDL_Texture* TextureCache::MakeTexture(const Entry& e, SDL_Surface* surface, bool opaque, bool trimmed,
                                       FilterMode filter) {
    if (opaque && trimmed) surface = InOpaqueLayout(surface, _opaqueFormat);
    SDL_Texture* texture = TextureFromSurface(_sdl, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("No texture for \"", e.path, "\": ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture,
                            filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return texture;
}

void TextureCache::DestroyTextures(TextureRaster& raster) {
    if (raster.texture) SDL_DestroyTexture(std::exchange(raster.texture, nullptr));
    if (raster.covered) SDL_DestroyTexture(std::exchange(raster.covered, nullptr));
}

bool TextureCache::MakeCompactTextures(const Entry& e, SDL_Surface* surface, const Decoded& d,
                                       TextureRaster& raster) {
    const bool apart = d.coveredSize.x > 0;
    const bool anyMixed = std::any_of(raster.pieces.begin(), raster.pieces.end(),
                                      [](const TexturePiece& p) { return !p.opaque; });
    const Uint32 mainFormat = anyMixed ? Uint32(SDL_PIXELFORMAT_ARGB8888) : _opaqueFormat;
    struct Target {
        SDL_Texture* texture = nullptr;
        Uint32 format = 0;
        void* pixels = nullptr;
        int pitch = 0;
    } main{nullptr, mainFormat}, covered{nullptr, _opaqueFormat};
    bool ok = true;
    auto make = [&](Target& t, SDL_Point size) {
        t.texture = SDL_CreateTexture(_sdl, t.format, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
        ok = ok && t.texture && SDL_LockTexture(t.texture, nullptr, &t.pixels, &t.pitch) == 0;
        // The gaps between pieces are never drawn; cleared all the same.
        if (ok) std::memset(t.pixels, 0, size_t(t.pitch) * size_t(size.y));
    };
    make(main, d.mixedSize);
    if (apart) make(covered, d.coveredSize);
    for (const TexturePiece& p : raster.pieces) {
        if (!ok) break;
        Target& t = apart && p.opaque ? covered : main;
        const Uint8* from = static_cast<const Uint8*>(surface->pixels) +
                            size_t(p.rect.y) * size_t(surface->pitch) + size_t(p.rect.x) * 4;
        Uint8* to = static_cast<Uint8*>(t.pixels) + size_t(p.from.y) * size_t(t.pitch) + size_t(p.from.x) * 4;
        ok = SDL_ConvertPixels(p.rect.w, p.rect.h, surface->format->format, from, surface->pitch, t.format,
                               to, t.pitch) == 0;
    }
    for (Target* t : {&main, &covered}) {
        if (t->texture && t->pixels) SDL_UnlockTexture(t->texture);
        if (!t->texture) continue;
        SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(
            t->texture, raster.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    if (!ok) {
        Log::Error("No texture for \"", e.path, "\": ", SDL_GetError());
        for (Target* t : {&main, &covered}) {
            if (t->texture) SDL_DestroyTexture(t->texture);
        }
        return false;
    }
    SDL_FreeSurface(surface);
    raster.texture = main.texture;
    raster.covered = covered.texture;
    raster.compacted = true;
    raster.keptPixels = d.mixedSize.x * d.mixedSize.y + d.coveredSize.x * d.coveredSize.y;
    return true;
}

bool TextureCache::Unpack(const Entry& e, TextureRaster& raster) {
    ProfileScope profile(ProfilePhase::Pictures);
    const int w = raster.content.w, h = raster.content.h;
    if (!(raster.opaque && raster.trimmed && _opaqueFormat != SDL_PIXELFORMAT_ARGB8888)) {
        // Unpacked straight into the texture's own pixels: no buffer between them to fill and copy.
        SDL_Texture* texture =
            SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        int pitch = 0;
        if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            const size_t row = size_t(w) * 4, size = row * size_t(h);
            bool unpacked = false;
            if (size_t(pitch) == row) {
                unpacked = ZSTD_decompress(pixels, size, raster.packed.data(), raster.packed.size()) == size;
            } else if (SDL_Surface* surface = UnpackSurface(raster.packed, w, h)) {
                for (int y = 0; y < h; ++y)
                    std::copy_n(static_cast<const unsigned char*>(surface->pixels) +
                                    size_t(y) * size_t(surface->pitch),
                                row, static_cast<unsigned char*>(pixels) + size_t(y) * size_t(pitch));
                SDL_FreeSurface(surface);
                unpacked = true;
            }
            SDL_UnlockTexture(texture);
            if (unpacked) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(
                    texture, raster.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                raster.texture = texture;
                return true;
            }
        }
        if (texture) SDL_DestroyTexture(texture);
    }
    SDL_Surface* surface = UnpackSurface(raster.packed, w, h);
    if (!surface) {
        Log::Error("The packed picture \"", e.path, "\" could not be unpacked");
        return false;
    }
    raster.texture = MakeTexture(e, surface, raster.opaque, raster.trimmed, raster.filter);
    return raster.texture != nullptr;
}

namespace {

// The pixels of `cut` (of the picture) that `r`, an upright layer's raster, holds, in a new surface: in
// its texture's layout, or ARGB8888 for a compacted one (what lies between its pieces is transparent).
// Null when its textures cannot be read.
SDL_Surface* ReadContent(const TextureRaster& r, const SDL_Rect& cut) {
    struct Locked {
        SDL_Texture* texture = nullptr;
        Uint32 format = 0;
        void* pixels = nullptr;
        int pitch = 0;
        bool Lock() {
            int access = 0;
            if (!texture || SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
                access != SDL_TEXTUREACCESS_STREAMING || SDL_BYTESPERPIXEL(format) != 4)
                return false;
            return SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
        }
        ~Locked() {
            if (pixels) SDL_UnlockTexture(texture);
        }
    } main{r.texture}, covered{r.covered};
    if (!main.Lock() || (r.covered && !covered.Lock())) return nullptr;
    const Uint32 format = r.compacted ? Uint32(SDL_PIXELFORMAT_ARGB8888) : main.format;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, cut.w, cut.h, 32, format);  // cleared
    if (!out) return nullptr;
    const TexturePiece whole{{0, 0, r.content.w, r.content.h}, false, {0, 0}};
    const std::span<const TexturePiece> pieces =
        r.compacted ? std::span<const TexturePiece>(r.pieces) : std::span<const TexturePiece>(&whole, 1);
    const SDL_Rect wanted{cut.x - r.content.x, cut.y - r.content.y, cut.w, cut.h};  // in the content
    for (const TexturePiece& p : pieces) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&p.rect, &wanted, &both)) continue;
        const Locked& from = p.opaque && r.covered ? covered : main;
        const Uint8* src = static_cast<const Uint8*>(from.pixels) +
                           size_t(p.from.y + both.y - p.rect.y) * size_t(from.pitch) +
                           size_t(p.from.x + both.x - p.rect.x) * 4;
        Uint8* dst = static_cast<Uint8*>(out->pixels) + size_t(both.y - wanted.y) * size_t(out->pitch) +
                     size_t(both.x - wanted.x) * 4;
        if (SDL_ConvertPixels(both.w, both.h, from.format, src, from.pitch, format, dst, out->pitch) != 0) {
            SDL_FreeSurface(out);
            return nullptr;
        }
    }
    return out;
}

}  // namespace

TextureRaster* TextureCache::CutFromKept(Entry& e, int width, FilterMode filter, bool exactSize,
                                         SDL_Color tint, PicturePart part) {
    if (part.whole()) return nullptr;
    for (auto& kept : e.rasters) {
        TextureRaster& r = *kept;
        if (r.filter != filter || !r.trimmed || !SameTint(r.tint, tint) || !r.texture || !r.packed.empty() ||
            r.uniform || r.superseded || r.part.whole() ||
            !Serves(r.width, width, exactSize, e.changing, e.fine))
            continue;
        // Every pixel of the new part that the kept raster may hold lies in its part.
        const SDL_Rect want = part.Pixels(r.width, r.height), had = r.part.Pixels(r.width, r.height);
        SDL_Rect both;
        if (!SDL_IntersectRect(&want, &had, &both) || !SDL_RectEquals(&both, &want)) continue;
        SDL_Rect cut;
        if (!SDL_IntersectRect(&r.content, &want, &cut)) continue;
        // While pictures are still being rasterised (a scene coming in), their buffers are added to no
        // further copy: the larger raster serves meanwhile, showing the same pixels.
        if (!_jobs.empty()) return &r;
        ProfileScope profile(ProfilePhase::Pictures);
        // The new part's pixels read out of the kept textures, which go before the new ones are made:
        // the old pixels and the new ones are about all it holds at once.
        SDL_Surface* pixels = ReadContent(r, cut);
        if (!pixels) return nullptr;  // a texture the renderer keeps to itself: rasterised as usual
        // The raster itself goes at the next frame, as something may still hold it this frame.
        DestroyTextures(r);
        r.superseded = true;
        _superseded = true;
        Decoded d;
        d.width = r.width;
        d.height = r.height;
        d.content = cut;
        d.trimmed = true;
        d.part = part;
        d.tint = r.tint;
        d.surface = pixels;
        Examine(pixels, d, part, true, _opaqueFormat);
        const long claimed = r.claimed;
        TextureRaster* raster = Adopt(e, d, filter, false);
        if (!raster) return nullptr;
        raster->claimed = claimed;
        return raster;
    }
    return nullptr;
}

TextureRaster* TextureCache::Adopt(Entry& e, Decoded& decoded, FilterMode filter, bool rasterised) {
    if (decoded.failed) {
        Log::Error("The picture \"", e.path, "\" could not be decoded: ", decoded.error);
        e.failed = true;
        return nullptr;
    }
    if (decoded.width <= 0) return nullptr;  // out of memory; the next draw tries again
    if ((decoded.unsaved || decoded.unsavedPixels) && _disk) {
        // A worker keeps it on disk once the pictures already asked for are made: the first frames
        // of a start do not wait for writes.
        if (!_workers) _workers = std::make_unique<RasterWorkers>();
        _stores.push_back(
            _workers->Submit([disk = _disk, key = decoded.key, packed = std::move(decoded.unsaved),
                              pixels = std::move(decoded.unsavedPixels)] {
                if (packed)
                    disk->Write(*packed);
                else
                    disk->Store(key, pixels.get());
            }));
    }
    auto raster = std::make_unique<TextureRaster>();
    raster->width = decoded.width;
    raster->height = decoded.height;
    raster->content = decoded.content;
    raster->filter = filter;
    raster->trimmed = decoded.trimmed;
    raster->part = decoded.part;
    raster->opaque = decoded.opaque;
    raster->uniform = decoded.uniform;
    raster->tint = decoded.tint;
    raster->pieces = std::move(decoded.pieces);
    raster->average = decoded.average;
    raster->packed = std::move(decoded.packed);
    raster->keptPixels = raster->content.w * raster->content.h;
    if (SDL_Surface* surface = std::exchange(decoded.surface, nullptr)) {
        if (decoded.compacted && (!_software || !MakeCompactTextures(e, surface, decoded, *raster))) {
            // Drawn from a texture of the whole content after all.
            for (TexturePiece& p : raster->pieces) p.from = {p.rect.x, p.rect.y};
            decoded.compacted = false;
        }
        if (!decoded.compacted) {
            raster->texture = MakeTexture(e, surface, raster->opaque, raster->trimmed, filter);
            if (!raster->texture) return nullptr;
        }
    }
    raster->coveredFrom = decoded.coveredFrom;
    if (rasterised) ++_rasterizations;
    const bool trim = raster->trimmed;
    const SDL_Color tint = raster->tint;
    const PicturePart part = raster->part;

    // Make room: the least recently used size of this kind goes first.
    size_t sameKind = 0;
    for (auto& r : e.rasters) sameKind += OfKind(*r, filter, trim, tint, part);
    if (sameKind >= kMaxRastersPerEntry) {
        auto oldest = e.rasters.end();
        for (auto it = e.rasters.begin(); it != e.rasters.end(); ++it) {
            if (OfKind(**it, filter, trim, tint, part) &&
                (oldest == e.rasters.end() || (*it)->lastUsedFrame < (*oldest)->lastUsedFrame))
                oldest = it;
        }
        DestroyTextures(**oldest);
        e.rasters.erase(oldest);
    }
    e.rasters.push_back(std::move(raster));
    return e.rasters.back().get();
}

}  // namespace engine
