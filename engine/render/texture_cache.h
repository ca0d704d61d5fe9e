#pragma once
// Pictures turned into textures, cached by resource path. PNGs are loaded once. SVGs are vector art:
// each is rasterised at the pixel size it is drawn, and again only when the drawn size changes by more
// than a little; a few sizes are kept per picture and the unused ones are dropped after a while. A
// picture drawn at a size that keeps changing (an effect that grows, a window popping in) is drawn
// from a kept size up to a half step larger, scaled down, and new sizes for it are taken from a ladder
// of half steps (widths 2^(k/2)), so a growing puff needs a handful of rasters for all its life.
// Looking a picture up takes no allocation once it is cached.
//
// Prefetch asks for a size before it is drawn: worker threads rasterise it meanwhile, and the draw
// that needs it takes the finished pixels (or waits for them, or does the work itself when no worker
// has started on it yet).
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_quad.h"
#include "engine/render/filter_mode.h"
#include "engine/render/raster_workers.h"

namespace engine {

struct TextureRaster {
    SDL_Texture* texture = nullptr;  // null when nothing of the picture is visible
    int width = 0, height = 0;       // the whole picture at this size
    // The part of the picture the texture holds. A trimmed raster leaves out fully transparent rows
    // and columns at the borders (a mountain layer is mostly empty sky), which the software renderer
    // would otherwise blend pixel by pixel for nothing.
    SDL_Rect content{0, 0, 0, 0};
    FilterMode filter = FilterMode::Bilinear;
    bool trimmed = false;
    bool opaque = false;  // every pixel of the texture fully covered: may be copied without blending
    // Every pixel the same colour (a plain square stretched into a backdrop or a fade): drawers fill
    // the rectangle with `average` instead, which costs the software renderer far less than a copy,
    // and one small raster serves every size.
    bool uniform = false;
    // Rows of the texture from this one down are fully covered across its whole width (a mountain
    // layer's ground, a panel's body): drawn at its own size they are copied without blending, which
    // costs the software renderer half as much. The texture's height when there is no such band.
    int opaqueFromRow = 0;
    SDL_Color average{255, 255, 255, 255};  // the picture's mean colour (opaque or uniform pictures)
    long lastUsedFrame = 0;
    // Made ahead for a scene and not drawn yet (a window that opens at the end of a run): kept however
    // long it waits, until the next scene's pictures are asked for.
    bool awaited = false;

    // The part of `local` (the whole picture's rectangle, y up) that the texture covers.
    Rect ContentRect(const Rect& local) const;
};

// Draws the whole of `raster` over `local` (the picture's rectangle, y up) mapped to window pixels by
// `m`, tinted: a uniform picture as a filled rectangle, an opaque one without blending.
void DrawPicture(SDL_Renderer* sdl, const TextureRaster& raster, const Affine2& m, const Rect& local,
                 Color tint, DrawStats& stats);

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* sdl);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A texture for drawing `path` about `pixelWidth` x `pixelHeight` pixels large (0 x 0: its natural
    // size). With `exactSize` a vector picture is redone for any change of a whole pixel (repeated
    // tiles must line up); otherwise sizes within a percent or two are shared. Null when the picture
    // cannot be loaded (logged once per path).
    // With `trim` the texture may leave out transparent borders (see TextureRaster::content); drawers
    // that cut the picture into parts themselves ask without.
    const TextureRaster* Get(std::string_view path, float pixelWidth, float pixelHeight, FilterMode filter,
                             bool exactSize = false, bool trim = false);
    // The picture's natural size in pixels.
    std::optional<Vec2> NaturalSize(std::string_view path);
    // Starts rasterising `path` at the size Get would pick for these arguments, on a worker thread,
    // unless that size is kept or on its way already. Sizes under a pixel are ignored.
    void Prefetch(std::string_view path, float pixelWidth, float pixelHeight, FilterMode filter,
                  bool exactSize = false, bool trim = false);
    // Waits for every prefetched picture and makes its texture (tests, and before a measured stretch).
    void FinishPrefetches();
    // A new scene's pictures are about to be asked for: those made ahead for the last one and never
    // drawn may go again when unused.
    void ForgetAwaited();
    // Prefetched sizes not yet turned into textures.
    size_t pendingPrefetches() const { return _jobs.size(); }

    // Called once a frame by the renderer: resets the rasterisation budget and drops stale sizes.
    void BeginFrame();
    // Vector pictures rasterised so far, and pictures decoded from files.
    long rasterizations() const { return _rasterizations; }
    long fileLoads() const { return _fileLoads; }
    // How many new SVG sizes may be rasterised in one frame; beyond it the nearest kept size is drawn
    // scaled (a picture never seen before is always rasterised).
    int rasterBudgetPerFrame = 4;
    void Clear();

private:
    struct Entry;
    // A picture's pixels, made on any thread, before they become a texture on the main thread.
    struct Decoded {
        SDL_Surface* surface = nullptr;  // null when nothing of the picture is visible
        int width = 0, height = 0;
        SDL_Rect content{0, 0, 0, 0};
        bool trimmed = false, opaque = false, uniform = false, failed = false;
        int opaqueFromRow = 0;
        SDL_Color average{255, 255, 255, 255};
        std::string error;
        Decoded() = default;
        Decoded(Decoded&& o) noexcept { *this = std::move(o); }
        Decoded& operator=(Decoded&& o) noexcept;
        ~Decoded();
    };
    struct Job;
    static Decoded Decode(const std::string& bytes, bool svg, int width, bool trim);
    int WidthFor(const Entry& e, float pixelWidth, float pixelHeight) const;
    TextureRaster* Adopt(Entry& e, Decoded& decoded, FilterMode filter);
    // The prefetch of this size, if one is on its way: finished here and made a texture.
    TextureRaster* TakePrefetch(Entry& e, int width, FilterMode filter, bool trim, bool exactSize);
    void AdoptFinishedPrefetches();
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Entry* Find(std::string_view path);
    TextureRaster* Rasterize(Entry& e, int width, FilterMode filter, bool trim);
    SDL_Renderer* _sdl;
    std::unordered_map<std::string, std::unique_ptr<Entry>, StringHash, std::equal_to<>> _entries;
    long _frame = 0;
    int _rasterizedThisFrame = 0;
    long _rasterizations = 0;
    long _fileLoads = 0;
    Uint32 _opaqueFormat = SDL_PIXELFORMAT_ARGB8888;  // the layout of opaque pictures drawn whole
    std::vector<std::unique_ptr<Job>> _jobs;
    std::unique_ptr<RasterWorkers> _workers;  // last: it goes first, before what its jobs read
};

}  // namespace engine
