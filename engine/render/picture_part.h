#pragma once
// The part of a picture that can ever show, as fractions across it from its top left corner (x to the
// right, y down): a sky that moves with the camera shows only the window's share of it. The texture
// cache keeps only that part of a raster.
#include <SDL.h>

namespace engine {

struct PicturePart {
    float left = 0, top = 0, right = 1, bottom = 1;
    bool whole() const { return left <= 0 && top <= 0 && right >= 1 && bottom >= 1; }
    bool operator==(const PicturePart&) const = default;
    // The pixels of a `width` x `height` raster it touches (empty when it touches none).
    SDL_Rect Pixels(int width, int height) const;
};

}  // namespace engine
