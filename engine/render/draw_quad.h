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
    long turnedAhead = 0;  // turned pictures drawn from copies workers made (see TurnedCopies)
};

class TurnedCopies;
struct TurnedPlacement;
// `local` is a rectangle with its lowest x and y corner at (x, y), y pointing up; `src` the texture
// part to show (null: all of it). A turned copy of the whole texture asked for from `turned` this
// frame (RequestTurnedRect with the same arguments) is drawn from there.
void DrawTexturedRect(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Rect* src, const Affine2& toScreen,
                      const Rect& local, Color tint, bool opaque, DrawStats& stats,
                      TurnedCopies* turned = nullptr);
// Before the frame's draws: asks `turned` for the turned copy DrawTexturedRect will draw of the whole
// of `texture` with these arguments, if it draws one.
void RequestTurnedRect(TurnedCopies& turned, SDL_Texture* texture, const Affine2& toScreen, const Rect& local,
                       Color tint, bool opaque);
// How DrawTexturedRect draws `local` turned, in a texture part of `srcW` x `srcH` pixels; false when
// it is drawn upright (not turned, or turned by less than half a pixel at its corners).
bool TurnedPlacementFor(const Affine2& toScreen, const Rect& local, int srcW, int srcH, TurnedPlacement& out);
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
