#pragma once
// Pictures turned into textures, cached by resource path. PNGs are loaded once. SVGs are vector art:
// each is rasterised at the pixel size it is drawn, and again only when the drawn size changes by more
// than a little; a few sizes are kept per picture and the unused ones are dropped after a while.
// Looking a picture up takes no allocation once it is cached.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/screen.h"
#include "engine/render/filter_mode.h"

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
    SDL_Color average{255, 255, 255, 255};  // the picture's mean colour
    long lastUsedFrame = 0;

    // The part of `local` (the whole picture's rectangle, y up) that the texture covers.
    Rect ContentRect(const Rect& local) const;
};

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
};

}  // namespace engine
