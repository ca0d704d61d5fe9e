#pragma once
// Squares of one plain colour in the window's pixel layout, for blending large see-through rectangles
// (a window's dimming, the tutorial's dark bands). The software renderer blends a copy of a picture
// without an alpha channel, given an alpha mod, two to three times faster than it fills a rectangle with
// a see-through colour, and to within two steps of a colour channel of the same result.
#include <SDL.h>

#include <vector>

#include "engine/render/draw_quad.h"

namespace engine {

class SwatchCache {
public:
    static constexpr int kWidth = 256, kHeight = 64;
    // Rectangles smaller than this many pixels are filled as they are.
    static constexpr long kMinArea = 128 * 128;

    // `target` is the pixel layout the renderer draws into; unknown asks the renderer's window.
    explicit SwatchCache(SDL_Renderer* sdl, Uint32 target = SDL_PIXELFORMAT_UNKNOWN);
    ~SwatchCache();
    SwatchCache(const SwatchCache&) = delete;
    SwatchCache& operator=(const SwatchCache&) = delete;

    // Blends `rect` (window pixels) with `color` from copies of a square of it; false when that cannot be
    // done here (the window is in another layout, no texture can be made), and the caller fills it.
    bool Blend(const SDL_Rect& rect, SDL_Color color, DrawStats& stats);
    // Called once a frame: drops squares unused for a while.
    void BeginFrame();
    size_t size() const { return _swatches.size(); }

private:
    struct Swatch {
        SDL_Color color{};
        SDL_Texture* texture = nullptr;
        long lastUsedFrame = 0;
    };
    SDL_Texture* Find(SDL_Color color);
    SDL_Renderer* _sdl;
    bool _usable = false;  // the window is in the layout the fast blend needs
    std::vector<Swatch> _swatches;
    long _frame = 0;
};

}  // namespace engine
