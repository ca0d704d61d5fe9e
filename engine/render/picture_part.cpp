/*
 * Turns a part's fractions into whole pixels, rounded outwards so that a partly covered pixel is
 * kept.
 */
#include "engine/render/picture_part.h"

#include <algorithm>
#include <cmath>

namespace engine {

SDL_Rect PicturePart::Pixels(int width, int height) const {
    const auto edge = [](float f, int size, bool up) {
        const float at = std::clamp(f, 0.0f, 1.0f) * float(size);
        return std::clamp(static_cast<int>(up ? std::ceil(at) : std::floor(at)), 0, size);
    };
    // At width 10, left 0.25 and right 0.75 give 2 and 8, so six pixels.
    const int x0 = edge(left, width, false), x1 = edge(right, width, true);
    const int y0 = edge(top, height, false), y1 = edge(bottom, height, true);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace engine
