#pragma once
// Drawing a picture over a rectangle of some local space, given the matrix from that space to window
// pixels. Unrotated rectangles become plain copies (snapped to whole pixels when drawn at the
// texture's own size, which keeps text and vector art crisp and the software renderer on its fast
// path); rotated ones become rotated copies.
#include <SDL.h>

#include "engine/core/math.h"
#include "engine/platform/screen.h"

namespace engine {

struct DrawStats {
    long drawCalls = 0;
    long coveredPixels = 0;  // pixels of pictures left out for being covered by later ones
    long spritesDrawn = 0;
    long trianglesDrawn = 0;
};

// `local` is a rectangle with its lowest x and y corner at (x, y), y pointing up; `src` the texture
// part to show (null: all of it).
void DrawTexturedRect(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Rect* src, const Affine2& toScreen,
                      const Rect& local, Color tint, bool opaque, DrawStats& stats);
class SwatchCache;
// A see-through upright rectangle of some size is blended from `swatches` when given (see SwatchCache).
void DrawSolidRect(SDL_Renderer* sdl, const Affine2& toScreen, const Rect& local, Color color,
                   DrawStats& stats, SwatchCache* swatches = nullptr);
// Whether `toScreen` neither turns nor shears (mirroring and scaling aside).
bool IsAxisAligned(const Affine2& toScreen);
// The four corners of `local` in window pixels: bottom-left, bottom-right, top-right, top-left.
void RectCorners(const Affine2& toScreen, const Rect& local, Vec2 out[4]);
SDL_Color ToSdlColor(Color c);

}  // namespace engine
