#pragma once
// Pictures drawn out of their own proportions, copied once at the size they are drawn. A vector
// picture is rasterised in its own proportions, so one stretched over a rectangle of another shape (a
// window's panel wider than its art) is drawn scaled on every frame: on the software renderer a scaled
// blend through two scratch surfaces, milliseconds for a panel at 1920x1080. Such a picture is scaled
// once into a texture of its drawn size when it comes into view (a window that opens), or once it has
// been drawn the same way for a few frames in a row, and from then on drawn from there at its own
// size, unscaled, while the source's texture is let go (a window's panel is kept packed). A picture
// whose place or size keeps changing (a window growing in, a popup sliding) is drawn the usual way
// until it settles.
//
// The copy holds the pixels the scaled draw would blend, at the pixels it would blend them to: what
// shows is the same. It is cut into pieces as a large picture is (see TextureRaster::pieces): its fully
// covered body is copied without blending and hides what is drawn under it (the world, a window's
// dimming). A copy not drawn for a few frames is let go, and the copies together hold at most
// one window's worth of pixels.
#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/filter_mode.h"
#include "engine/render/texture_cache.h"

namespace engine {

class StretchedCopies {
public:
    // Frames a picture is drawn the same way before it is copied.
    static constexpr int kSteadyFrames = 3;
    // Frames a copy is kept without being drawn.
    static constexpr long kKeepFrames = 30;

    // Pictures drawn over fewer pixels than this are scaled as they are drawn: a smaller scaled blend
    // costs little (a window's panel at 1280x720), and the copy and its source are held together for
    // the moment the copy is made, which would add to the peak memory of the frame a window opens.
    long minPixels = 400000;

    explicit StretchedCopies(SDL_Renderer* sdl);
    ~StretchedCopies();
    StretchedCopies(const StretchedCopies&) = delete;
    StretchedCopies& operator=(const StretchedCopies&) = delete;

    // Once a frame, before drawing: copies not drawn lately go.
    void BeginFrame();

    // The copy drawn for `owner` (the element drawing it) when it draws `path` over `local` mapped by
    // `m` to window pixels: a raster to draw over `local` at its own size in place of the picture, or
    // null when the picture is drawn the usual way. Without `source` (the raster the cache hands out
    // for the draw) only a copy kept already is handed out; with it, the copy is made at the owner's
    // first draw (none kept for it), else the draw counts towards the copy being made, which it is
    // once the draws have been alike for kSteadyFrames frames.
    const TextureRaster* For(const void* owner, std::string_view path, FilterMode filter, const Affine2& m,
                             const Rect& local, const TextureRaster* source);
    // As For without a source and without counting as a draw (for covers, before the draws).
    const TextureRaster* Kept(const void* owner, std::string_view path, FilterMode filter, const Affine2& m,
                              const Rect& local) const;

    // The bytes of pixels the copies hold, and how many were made.
    long bytes() const;
    long made() const { return _made; }
    // Whether the last For made the copy it handed out (its source need not be kept drawable).
    bool justMade() const { return _justMade; }
    // VR_STRETCHED_COPIES=0 turns copying off, to compare.
    bool enabled() const { return _enabled; }

private:
    // Where a draw puts the picture: the window box of the copy and, inside it, the rectangle the
    // scaled draw fills (whole pixels, as the renderer cuts them).
    struct Placement {
        SDL_Rect box{0, 0, 0, 0};
        SDL_Rect fill{0, 0, 0, 0};
    };
    // One owner's picture, drawn the same way (matrix and rectangle alike to the bit) frame after frame.
    struct Entry {
        const void* owner = nullptr;
        std::string path;
        FilterMode filter = FilterMode::Bilinear;
        Affine2 m;
        Rect local;
        const SDL_Texture* source = nullptr;  // the texture of the raster the steady draws used
        int steady = 0;
        bool failed = false;  // could not be copied: drawn the usual way
        long lastFrame = 0;
        TextureRaster copy;  // copy.texture null until made
    };
    bool PlacementFor(const Affine2& m, const Rect& local, const TextureRaster* source, Placement& out) const;
    const Entry* Find(const void* owner, std::string_view path, FilterMode filter, const Affine2& m,
                      const Rect& local) const;
    bool Make(Entry& e, const TextureRaster& source, const Placement& at);
    void Drop(Entry& e);

    SDL_Renderer* _sdl;
    bool _enabled = true;
    long _frame = 0;
    long _made = 0;
    bool _justMade = false;
    std::vector<std::unique_ptr<Entry>> _entries;
    // The owners that drew a picture the usual way (uncopied) this frame and the frame before: one
    // that did not has just come into view.
    std::vector<const void*> _drawnNow, _drawnBefore;
};

}  // namespace engine
