#include "engine/render/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/file_io.h"
#include "engine/core/frame_profile.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/image_info.h"

namespace engine {
namespace {

constexpr int kMaxRasterSide = 4096;
constexpr size_t kMaxRastersPerEntry = 6;
constexpr long kSweepEveryFrames = 60;
constexpr long kDropUnusedAfterFrames = 300;
// A kept size this close to the wanted one is drawn as it is.
constexpr float kSizeTolerance = 0.015f;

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

}  // namespace

struct TextureCache::Entry {
    std::string path;
    std::string bytes;  // the file, kept so vector pictures can be rasterised again at other sizes
    bool svg = false;
    bool failed = false;
    Vec2 natural;
    std::vector<std::unique_ptr<TextureRaster>> rasters;
};

TextureCache::TextureCache(SDL_Renderer* sdl) : _sdl(sdl) {}

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [path, e] : _entries) {
        for (auto& r : e->rasters) {
            if (r->texture) SDL_DestroyTexture(r->texture);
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
    return raw;
}

std::optional<Vec2> TextureCache::NaturalSize(std::string_view path) {
    Entry* e = Find(path);
    if (e->failed) return std::nullopt;
    return e->natural;
}

void TextureCache::BeginFrame() {
    ++_frame;
    _rasterizedThisFrame = 0;
    if (_frame % kSweepEveryFrames != 0) return;
    for (auto& [path, e] : _entries) {
        if (e->rasters.size() <= 1) continue;
        long newest = 0;
        for (auto& r : e->rasters) newest = std::max(newest, r->lastUsedFrame);
        std::erase_if(e->rasters, [&](const std::unique_ptr<TextureRaster>& r) {
            bool stale = r->lastUsedFrame != newest && r->lastUsedFrame < _frame - kDropUnusedAfterFrames;
            if (stale && r->texture) SDL_DestroyTexture(r->texture);
            return stale;
        });
    }
}

Rect TextureRaster::ContentRect(const Rect& local) const {
    if (!trimmed || width <= 0 || height <= 0) return local;
    const float sx = local.width / float(width), sy = local.height / float(height);
    return {local.x + content.x * sx, local.y + (height - content.y - content.h) * sy, content.w * sx,
            content.h * sy};
}

const TextureRaster* TextureCache::Get(std::string_view path, float pixelWidth, float pixelHeight,
                                       FilterMode filter, bool exactSize, bool trim) {
    Entry* e = Find(path);
    if (e->failed) return nullptr;
    // Sizes are matched by width: the height follows from the picture's proportions (a stretched
    // sprite is stretched when it is drawn).
    int w = static_cast<int>(e->natural.x + 0.5f);
    if (e->svg && pixelWidth > 0 && pixelHeight > 0) {
        float scale = std::max(pixelWidth / e->natural.x, pixelHeight / e->natural.y);
        scale = std::min(scale, kMaxRasterSide / std::max(e->natural.x, e->natural.y));
        w = std::max(1, static_cast<int>(std::lround(e->natural.x * scale)));
    }
    TextureRaster* exact = nullptr;
    TextureRaster* closest = nullptr;
    float closestMiss = 1e30f;
    for (auto& r : e->rasters) {
        if (r->filter != filter || r->trimmed != trim) continue;
        float miss = std::fabs(std::log(float(r->width) / float(w)));
        if (miss < closestMiss) {
            closestMiss = miss;
            closest = r.get();
        }
        const float tolerance = exactSize ? 0.0f : std::max(1.0f, w * kSizeTolerance);
        if (std::abs(r->width - w) <= tolerance) exact = r.get();
    }
    TextureRaster* chosen = exact;
    if (!chosen && (!closest || (e->svg && _rasterizedThisFrame < rasterBudgetPerFrame)))
        chosen = Rasterize(*e, w, filter, trim);
    if (!chosen) chosen = closest;
    if (chosen) chosen->lastUsedFrame = _frame;
    return chosen;
}

TextureRaster* TextureCache::Rasterize(Entry& e, int width, FilterMode filter, bool trim) {
    ProfileScope profile(ProfilePhase::Pictures);
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    SDL_Surface* surface = nullptr;
    if (rw) surface = e.svg ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_Load_RW(rw, 0);
    if (rw) SDL_RWclose(rw);  // the height follows from the width and the picture's proportions
    if (!surface) {
        Log::Error("The picture \"", e.path, "\" could not be decoded: ", IMG_GetError());
        e.failed = true;
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // One pixel layout for every texture, the window's: the software renderer then copies rows
        // as they are instead of converting every pixel of every draw.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return nullptr;
    }
    auto raster = std::make_unique<TextureRaster>();
    raster->width = surface->w;
    raster->height = surface->h;
    raster->content = {0, 0, surface->w, surface->h};
    raster->filter = filter;
    if (trim) {
        raster->trimmed = true;
        raster->content = VisibleBox(surface);
        const long kept = long(raster->content.w) * raster->content.h, all = long(surface->w) * surface->h;
        if (kept == 0) {
            SDL_FreeSurface(surface);
            surface = nullptr;
        } else if (kept < all * 9 / 10) {
            SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, raster->content.w, raster->content.h, 32,
                                                               SDL_PIXELFORMAT_ARGB8888);
            if (part) {
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(surface, &raster->content, part, nullptr);
                SDL_FreeSurface(surface);
                surface = part;
            }
        } else {
            raster->content = {0, 0, surface->w, surface->h};  // not worth a copy
        }
    }
    if (surface) {
        raster->opaque = AllOpaque(surface);
        if (raster->opaque) raster->average = AverageColor(surface);
        raster->texture = SDL_CreateTextureFromSurface(_sdl, surface);
        SDL_FreeSurface(surface);
        if (!raster->texture) {
            Log::Error("No texture for \"", e.path, "\": ", SDL_GetError());
            return nullptr;
        }
    }
    if (raster->texture) {
        SDL_SetTextureBlendMode(raster->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(raster->texture,
                                filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    ++_rasterizations;
    if (e.svg) ++_rasterizedThisFrame;

    // Make room: the least recently used size of this filter goes first.
    size_t sameFilter = 0;
    for (auto& r : e.rasters) sameFilter += r->filter == filter && r->trimmed == trim;
    if (sameFilter >= kMaxRastersPerEntry) {
        auto oldest = e.rasters.end();
        for (auto it = e.rasters.begin(); it != e.rasters.end(); ++it) {
            if ((*it)->filter == filter && (*it)->trimmed == trim &&
                (oldest == e.rasters.end() || (*it)->lastUsedFrame < (*oldest)->lastUsedFrame))
                oldest = it;
        }
        if ((*oldest)->texture) SDL_DestroyTexture((*oldest)->texture);
        e.rasters.erase(oldest);
    }
    e.rasters.push_back(std::move(raster));
    return e.rasters.back().get();
}

}  // namespace engine
