#pragma once
// Copies of a picture's raster with a colour multiplied in, for drawers that repeat one picture over
// a large area (the ground's fill and its edge strip). SDL's software renderer multiplies a colour
// into every pixel it draws (a tinted copy costs it ~16 times a plain one), blends a picture with an
// alpha channel even where it is fully covered, and copies pixels row by row only when the picture is
// in the window's own layout and drawn without blending. A baked copy is made once per picture, size
// and tint: the colour multiplied in (the same arithmetic the renderer would do per pixel), once with
// its alpha channel for blending and once in the window's layout for the rows that are fully covered.
// A copy that would hold the very pixels of the raster (no tint, the same layout) is not made: the
// raster's own texture serves, and a fully covered picture keeps no blending copy at all.
//
// Copies are made on the main thread by drawing into a texture, when first asked for (the first frame
// of a level, under the loader). A copy unused for a while goes, so a raster the picture cache dropped
// and a new one made at the same address cannot be taken for it.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/triangle_bands.h"

namespace engine {

struct TextureRaster;

struct BakedTexture {
    // Tinted, with its alpha channel, blend mode BLEND; null when every pixel is fully covered.
    SDL_Texture* blended = nullptr;
    // Tinted, in the window's layout, blend mode NONE: only fully covered pixels (the rows in
    // [opaqueFrom, opaqueTo), the Covered blocks) may be drawn from it (null when no row is fully covered).
    SDL_Texture* opaque = nullptr;
    int width = 0, height = 0;
    // The longest run of rows fully covered across the whole width.
    int opaqueFrom = 0, opaqueTo = 0;
    // Rows with any covered pixel lie in [visibleFrom, visibleTo).
    int visibleFrom = 0, visibleTo = 0;
    // What each block of kBlockWidth columns of each row holds (see PictureRows).
    static constexpr int kBlockWidth = 8;
    std::vector<PictureBlock> blocks;
    // The raster's own texture stands in for the copy (untinted, same layout): not ours to destroy,
    // and drawers set its blend mode and colours before drawing from it.
    bool borrowedBlended = false, borrowedOpaque = false;
    bool allOpaque() const { return opaque && opaqueFrom == 0 && opaqueTo == height; }
};

class BakedTextureCache {
public:
    explicit BakedTextureCache(SDL_Renderer* sdl);
    ~BakedTextureCache();
    BakedTextureCache(const BakedTextureCache&) = delete;
    BakedTextureCache& operator=(const BakedTextureCache&) = delete;

    // The copy of `raster` with `tint` (its alpha ignored) multiplied in; null when it cannot be made
    // (the renderer draws into no texture), and the caller draws the raster tinted as before.
    const BakedTexture* Get(const TextureRaster& raster, SDL_Color tint);
    // Called once a frame: drops copies unused for a few frames.
    void BeginFrame();
    long bakes() const { return _bakes; }
    size_t size() const { return _entries.size(); }
    // The textures it made and holds (the raster's own ones it draws from not counted).
    int copies() const;

private:
    struct Entry {
        const TextureRaster* raster = nullptr;
        SDL_Texture* source = nullptr;
        int width = 0, height = 0;
        SDL_Color tint{};
        BakedTexture baked;
        long lastUsedFrame = 0;
    };
    bool Bake(const TextureRaster& raster, SDL_Color tint, BakedTexture& out);
    static void Release(BakedTexture& baked);
    static void Prepare(const BakedTexture& baked);
    SDL_Renderer* _sdl;
    Uint32 _opaqueFormat = SDL_PIXELFORMAT_ARGB8888;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<Uint32> _pixels;
    long _frame = 0;
    long _bakes = 0;
    bool _failed = false;  // the renderer cannot draw into textures: asked once
};

}  // namespace engine
