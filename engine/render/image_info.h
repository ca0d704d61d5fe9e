#pragma once
// The natural size of a picture in pixels, known without drawing it (sprites need it for their size in
// world units before any renderer has loaded them). SVG sizes come from the root element, PNG sizes
// from the header; anything else is decoded once.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class ImageInfo {
public:
    // Natural size of the picture at a resource path ("art/rover/wheel_basic.svg"); nothing when the
    // file is missing or unreadable. Cached per path.
    static std::optional<Vec2> NaturalSize(std::string_view resourcePath);
    // The size an SVG document declares (width/height, else its viewBox); nothing if it declares none.
    static std::optional<Vec2> SvgDeclaredSize(std::string_view svgText);
    static bool IsSvgPath(std::string_view path);
    static void ClearCache();
};

}  // namespace engine
