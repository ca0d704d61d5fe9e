#pragma once
// Pictures turned into textures, cached by resource path. PNGs are loaded once. SVGs are vector art:
// each is rasterised at the pixel size it is drawn, and again only when the drawn size changes by more
// than a little; a few sizes are kept per picture and the unused ones are dropped after a while. A
// picture drawn at a size that keeps changing (an effect that grows, a window popping in) is drawn
// from a kept size up to a half step larger, scaled down, and new sizes for it are taken from a ladder
// of half steps (widths 2^(k/2)), so a growing puff needs a handful of rasters for all its life. A large
// picture whose size changes slowly (a story picture zooming over many seconds) is drawn from a raster
// at most a fine step (9 %) larger instead, made again a few times over the change, and the sizes it
// has left behind are let go as soon as the next one is drawn.
// Looking a picture up takes no allocation once it is cached.
//
// Prefetch asks for a size before it is drawn: worker threads rasterise it meanwhile, and the draw
// that needs it takes the finished pixels (or waits for them, or does the work itself when no worker
// has started on it yet).
//
// A picture that is always drawn in one colour (a level's layers in its evening light, a painted
// spring) may be asked for with that colour baked in: its pixels are multiplied by it when they are
// rasterised, so drawing it needs no colour mod, which throws the software renderer off its fast
// copies. Only the colour is baked; the alpha stays a mod, so such a picture still fades.
//
// With a disk cache (UseDiskCache), a vector picture's rasterised pixels are kept on disk and found
// there on the next start; the disk is only ever read and written by the workers (a draw that needs a
// picture the disk has waits for a worker to read it rather than rasterising it itself).
//
// A large picture is cut, when it is rasterised, into tiles that are empty (skipped), fully covered
// (copied without blending) or mixed (blended); drawn at its own size, only its mixed tiles blend.
//
// Pictures of things not shown yet (a window made ahead, a part of the rover not fitted, debris) are
// kept compressed: the worker that rasterises such a picture packs its pixels, the texture is made
// from them when it is first drawn (unpacking a window's panel takes a millisecond or two, far less
// than rasterising it), and let go again once the picture has not been drawn for a few seconds.
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_quad.h"
#include "engine/render/filter_mode.h"
#include "engine/render/picture_part.h"
#include "engine/render/pixel_budget.h"
#include "engine/render/raster_disk_cache.h"
#include "engine/render/raster_workers.h"

namespace engine {

// A part of a picture: its rectangle (in the raster's content), whether every pixel of it is fully
// covered, and where its pixels are kept: at `from` in the raster's texture, or in its `covered` one
// (see TextureRaster::compacted).
struct TexturePiece {
    SDL_Rect rect{0, 0, 0, 0};
    bool opaque = false;
    SDL_Point from{0, 0};
};

// The colour baked into a raster for a sprite drawn in `c`: its red, green and blue as bytes.
SDL_Color BakedTint(Color c);
inline bool SameTint(SDL_Color x, SDL_Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b;
}
inline bool IsWhite(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

struct TextureRaster {
    SDL_Texture* texture = nullptr;  // null when nothing of the picture is visible
    int width = 0, height = 0;       // the whole picture at this size
    // The part of the picture the texture holds. A trimmed raster leaves out fully transparent rows
    // and columns at the borders (a mountain layer is mostly empty sky), which the software renderer
    // would otherwise blend pixel by pixel for nothing.
    SDL_Rect content{0, 0, 0, 0};
    FilterMode filter = FilterMode::Bilinear;
    bool trimmed = false;
    PicturePart part;                    // the part of the picture it was asked for (see PicturePart)
    SDL_Color tint{255, 255, 255, 255};  // the colour multiplied into the pixels (white: none)
    bool opaque = false;  // every pixel of the texture fully covered: may be copied without blending
    // Every pixel the same colour (a plain square stretched into a backdrop or a fade): drawers fill
    // the rectangle with `average` instead, which costs the software renderer far less than a copy,
    // and one small raster serves every size.
    bool uniform = false;
    // The parts of the texture that hold anything, for drawing it at its own size: fully covered
    // pieces (a mountain layer's ground, a panel's body) are copied without blending, the rest is
    // blended, and the empty sky between is left out. Empty when the texture is drawn whole.
    std::vector<TexturePiece> pieces;
    // The pieces are kept side by side instead of where they lie in the picture, the empty tiles between
    // them left out (a layer's sky between its peaks), and the fully covered ones in `covered`, in the
    // window's own layout, which the software renderer copies as they are rather than converting every
    // pixel. Only layers (a part of a picture) are: they are drawn at their own size, piece by piece.
    bool compacted = false;
    SDL_Texture* covered = nullptr;         // null: every piece is in `texture`
    int keptPixels = 0;                     // of both textures together
    SDL_Color average{255, 255, 255, 255};  // the picture's mean colour (opaque or uniform pictures)
    long lastUsedFrame = 0;
    // Made ahead for a scene and not drawn yet (a window that opens at the end of a run): kept however
    // long it waits, until the next scene's pictures are asked for.
    bool awaited = false;
    // The last round of scene prefetches that asked for this size (see TextureCache::BeginClaims).
    long claimed = 0;
    // The pixels compressed (see TextureCache::prefetchHidden), from which the texture is made again
    // whenever it was let go; empty for a picture kept only as its texture.
    std::vector<unsigned char> packed;
    // The first row (of the whole picture) from which every row down to the bottom of its part is fully
    // covered across the whole part (a layer's ground); `height` when there is none.
    int coveredFrom = 0;
    // A smaller part was cut from it (see TextureCache::Get): its texture went, the rest goes at the
    // next frame.
    bool superseded = false;

    // The part of `local` (the whole picture's rectangle, y up) that the texture covers.
    Rect ContentRect(const Rect& local) const;
};

// Draws the whole of `raster` over `local` (the picture's rectangle, y up) mapped to window pixels by
// `m`, tinted (the part of the tint baked into the raster is not applied again): a uniform picture as
// a filled rectangle, an opaque one without blending, one cut into pieces piece by piece when drawn
// at its own size.
// What falls inside `covers` (window rectangles that opaque pictures drawn later fill) is left out
// of a picture drawn piece by piece. A uniform one is blended from `swatches` when given (see
// SwatchCache).
// A turned one is drawn from `turned` when it was asked for there (RequestTurnedPicture).
void DrawPicture(SDL_Renderer* sdl, const TextureRaster& raster, const Affine2& m, const Rect& local,
                 Color tint, DrawStats& stats, std::span<const SDL_Rect> covers = {},
                 SwatchCache* swatches = nullptr, TurnedCopies* turned = nullptr);
// Before the frame's draws: asks `turned` for the turned copy DrawPicture, given the same arguments,
// will draw, if it draws one.
void RequestTurnedPicture(TurnedCopies& turned, const TextureRaster& raster, const Affine2& m,
                          const Rect& local, Color tint);
// Adds to `covers` the window rectangles that DrawPicture, given the same arguments, fills with
// fully covered pixels (the ground of a layer drawn at its own size, an opaque sky).
void AddPictureCovers(SDL_Renderer* sdl, const TextureRaster& raster, const Affine2& m, const Rect& local,
                      Color tint, std::vector<SDL_Rect>& covers);

// The parts of an ARGB picture that hold anything, cut as the cache cuts a large raster into its
// pieces (see TextureRaster::pieces); empty when it is best drawn whole.
std::vector<TexturePiece> CutPictureIntoPieces(SDL_Surface* surface);
// As CutPictureIntoPieces, for an ARGB picture `width` x `height` whose rows `rowAt(y)` hands out (each
// asked for once, top to bottom; null when it cannot be read, which leaves no pieces), cut into tiles
// of `side` pixels.
std::vector<TexturePiece> CutRowsIntoPieces(int width, int height, int side,
                                            const std::function<const Uint32*(int)>& rowAt);

class TextureCache {
public:
    static constexpr SDL_Color kUntinted{255, 255, 255, 255};
    // The side of the tiles a picture is cut into: smaller tiles blend less of a layer's outline but
    // cost more copies (on the software renderer at 1280x720 and 1920x1080, 16 to 24 pixels drew the
    // layers fastest).
    static constexpr int kTileSide = 24;
    // The pixel buffers rasterising on the workers may hold at once: a large layer of a level at a
    // time, beside small pictures (see PixelBudget).
    static constexpr size_t kRasterisingBytes = size_t(12) << 20;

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
    // With a `tint` other than white, the raster with that colour baked in, if one is kept or was
    // prefetched; otherwise the untinted one (see TextureRaster::tint), which the drawer tints.
    // With a `part` other than the whole picture, the texture holds only that part (it is trimmed, see
    // TextureRaster::content); what lies outside it is never drawn. A part inside one kept already (a
    // layer that learned what the layers in front of it hide) is cut from that raster's pixels, not
    // rasterised, once no picture is on its way (until then the larger one serves), and the larger
    // one goes.
    const TextureRaster* Get(std::string_view path, float pixelWidth, float pixelHeight, FilterMode filter,
                             bool exactSize = false, bool trim = false, SDL_Color tint = kUntinted,
                             PicturePart part = {});
    // The raster Get would hand out for these arguments if one is kept that serves them, without
    // rasterising, prefetching or marking anything used; null otherwise.
    const TextureRaster* Peek(std::string_view path, float pixelWidth, float pixelHeight, FilterMode filter,
                              bool exactSize, bool trim, SDL_Color tint, PicturePart part = {});
    // The picture's natural size in pixels.
    std::optional<Vec2> NaturalSize(std::string_view path);
    // Starts rasterising `path` at the size Get would pick for these arguments, on a worker thread,
    // unless that size is kept or on its way already. Sizes under a pixel are ignored.
    void Prefetch(std::string_view path, float pixelWidth, float pixelHeight, FilterMode filter,
                  bool exactSize = false, bool trim = false, SDL_Color tint = kUntinted,
                  PicturePart part = {});
    // Waits for every prefetched picture and makes its texture (tests, and before a measured stretch).
    void FinishPrefetches();
    // A new scene's pictures are about to be asked for: those made ahead for the last one and never
    // drawn may go again when unused.
    void ForgetAwaited();
    // The scenes in the world changed: from here on every Prefetch claims the size it asks for, until
    // ReleaseUnclaimed drops every size no Prefetch of the round claimed (and no draw used since): the
    // pictures of scenes that are gone, which no scene in memory will draw again. A dropped picture that
    // is drawn after all is rasterised again; a picture of one colour keeps its one small raster.
    void BeginClaims();
    void ReleaseUnclaimed();
    // Vector pictures' pixels are looked for in `disk` and kept there (null: none are).
    void UseDiskCache(std::shared_ptr<RasterDiskCache> disk) { _disk = std::move(disk); }
    // Prefetched sizes not yet turned into textures.
    size_t pendingPrefetches() const { return _jobs.size(); }
    // While set, Prefetch asks for pictures of something hidden (a window or a part that shows later):
    // they are kept packed until they are drawn, and packed again when they have not been drawn for a
    // while. Whoever sets it clears it again.
    bool prefetchHidden = false;
    // The layout of the window's pixels, for a renderer drawing into a surface of its own (which has no
    // window to ask): opaque pictures are kept in it (see TextureRaster::covered).
    void UseWindowLayout(Uint32 format);

    // The raster's texture is not drawn for now (a copy of it is drawn instead): one kept packed lets
    // it go at once, to be made again from its packed pixels when it is drawn.
    void LetTextureGo(const TextureRaster& raster);
    // Called once a frame by the renderer: resets the rasterisation budget and drops stale sizes.
    void BeginFrame();
    // Vector pictures rasterised so far, and pictures decoded from files.
    long rasterizations() const { return _rasterizations; }
    long fileLoads() const { return _fileLoads; }
    // The bytes of pixels the kept textures hold (and the pixels kept to turn small pictures).
    long rasterBytes() const;
    // The bytes of the packed pictures (see prefetchHidden), and how many of them have no texture now.
    long packedBytes() const;
    int packedOnly() const;
    // How many new SVG sizes may be rasterised in one frame; beyond it the nearest kept size is drawn
    // scaled (a picture never seen before is always rasterised).
    int rasterBudgetPerFrame = 4;
    // How long, in milliseconds, a frame spends turning finished prefetches into textures (at least
    // one a frame); the rest wait for the next frames. A picture drawn before its turn is made at once.
    double uploadBudgetMs = 3;
    void Clear();

private:
    struct Entry;
    // A picture's pixels, made on any thread, before they become a texture on the main thread.
    struct Decoded {
        SDL_Surface* surface = nullptr;  // null when nothing of the picture is visible
        int width = 0, height = 0;
        SDL_Rect content{0, 0, 0, 0};
        bool trimmed = false, opaque = false, uniform = false, failed = false;
        // The pieces' places in the textures to be made (see TextureRaster::compacted): `surface` still
        // holds the whole content.
        bool compacted = false;
        SDL_Point mixedSize{0, 0}, coveredSize{0, 0};
        SDL_Color tint = kUntinted;
        PicturePart part;
        int coveredFrom = 0;
        std::vector<TexturePiece> pieces;
        std::vector<unsigned char> packed;  // the pixels compressed, in place of `surface`
        SDL_Color average{255, 255, 255, 255};
        std::string error;
        // Rasterised (not read from disk), for a worker to keep on disk: packed already when a worker
        // rasterised it, so the rasters waiting to be written hold little memory; the pixels as they
        // are when the main thread did (a worker packs them).
        std::shared_ptr<const RasterDiskCache::Packed> unsaved;
        std::shared_ptr<SDL_Surface> unsavedPixels;
        RasterKey key;
        Decoded() = default;
        Decoded(Decoded&& o) noexcept { *this = std::move(o); }
        Decoded& operator=(Decoded&& o) noexcept;
        ~Decoded();
    };
    struct Job;
    static Decoded Decode(const std::string& bytes, bool svg, int width, bool trim, SDL_Color tint,
                          RasterDiskCache* disk = nullptr, const RasterKey& key = {}, bool pack = false,
                          PicturePart part = {}, Uint32 opaqueFormat = SDL_PIXELFORMAT_ARGB8888);
    // Looks `surface` (the content of `d`, `part` of the picture) over: opaque, one colour, its pieces
    // and how far up it is covered; with `compact`, lays its pieces out side by side.
    static void Examine(SDL_Surface* surface, Decoded& d, const PicturePart& part, bool compact,
                        Uint32 opaqueFormat);
    // The textures of `raster`, compacted as `d` lays it out (its pieces moved to `raster` already),
    // copied out of `surface` (taken when they are made); false when they cannot be made.
    bool MakeCompactTextures(const Entry& e, SDL_Surface* surface, const Decoded& d, TextureRaster& raster);
    static void DestroyTextures(TextureRaster& raster);
    // The texture of `surface` (taken), in the layout drawing it wants; null when it cannot be made.
    SDL_Texture* MakeTexture(const Entry& e, SDL_Surface* surface, bool opaque, bool trimmed,
                             FilterMode filter);
    // Makes the texture of a packed raster that has none; false when it cannot be made.
    bool Unpack(const Entry& e, TextureRaster& raster);
    RasterKey DiskKey(Entry& e, int width, SDL_Color tint) const;
    // Waits for a prefetch: one the disk has is left to the workers, who read it; else it is run here
    // if no worker has started it.
    void Finish(Job& job);
    int WidthFor(const Entry& e, float pixelWidth, float pixelHeight) const;
    // Starts rasterising `e` `width` pixels wide on a worker.
    void Submit(Entry& e, int width, FilterMode filter, bool trim, SDL_Color tint, const PicturePart& part);
    // The width of the next size of a changing picture drawn `want` pixels wide.
    int NextStep(const Entry& e, int want) const;
    // Lets go of the sizes of `e` like `kept` that were not drawn this frame or the last.
    void DropStepsBehind(Entry& e, const TextureRaster& kept);
    TextureRaster* Adopt(Entry& e, Decoded& decoded, FilterMode filter, bool rasterised = true);
    // A raster for `part` cut from a kept one of the same size and kind that holds all of it (that one
    // itself while prefetches are on their way); null when there is none or its pixels cannot be read.
    TextureRaster* CutFromKept(Entry& e, int width, FilterMode filter, bool exactSize, SDL_Color tint,
                               PicturePart part);
    // The prefetch of this size, if one is on its way: finished here and made a texture.
    TextureRaster* TakePrefetch(Entry& e, int width, FilterMode filter, bool trim, bool exactSize,
                                SDL_Color tint, PicturePart part);
    // Makes textures of finished prefetches, in the order they were asked for, until `budgetMs` is
    // spent (at least one).
    void AdoptFinishedPrefetches(double budgetMs);
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Entry* Find(std::string_view path);
    TextureRaster* Rasterize(Entry& e, int width, FilterMode filter, bool trim, PicturePart part);
    SDL_Renderer* _sdl;
    std::unordered_map<std::string, std::unique_ptr<Entry>, StringHash, std::equal_to<>> _entries;
    long _frame = 0;
    int _rasterizedThisFrame = 0;
    long _rasterizations = 0;
    long _fileLoads = 0;
    long _claimRound = 0;
    long _claimFrame = 0;              // the frame the round began in
    bool _trimWhenPrefetched = false;  // the round's prefetches, once in, give free memory back
    Uint32 _opaqueFormat = SDL_PIXELFORMAT_ARGB8888;  // the layout of opaque pictures drawn whole
    bool _software = false;                           // the renderer draws with the processor
    std::vector<std::unique_ptr<Job>> _jobs;
    bool _superseded = false;  // some raster is (see TextureRaster::superseded)
    std::shared_ptr<RasterDiskCache> _disk;
    PixelBudget _rasterising{kRasterisingBytes};               // what the workers' buffers may hold at once
    std::vector<std::shared_ptr<RasterWorkers::Job>> _stores;  // rasters on their way to the disk
    std::unique_ptr<RasterWorkers> _workers;  // last: it goes first, before what its jobs read
};

}  // namespace engine
