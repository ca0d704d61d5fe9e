#pragma once
// Text turned into textures. A label's texture is made again only when its text or its style (size,
// boldness, wrap width, alignment, spacing) changes; colour is applied when drawing, so a colour
// change or a fade costs nothing. Glyphs are rasterised white and tinted by the draw.
#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/font_cache.h"
#include "engine/render/text_layout.h"

namespace engine {

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0: one line per paragraph
    float alignX = 0;   // 0 left, 0.5 centre, 1 right: where shorter lines sit
    float lineSpacing = 1;
    // Shrinking to fit: the largest size from pixelSize down to minPixelSize whose lines fit the box.
    bool bestFit = false;
    int minPixelSize = 1;
    int fitWidth = 0, fitHeight = 0;  // pixels
    bool operator==(const TextStyle&) const = default;
};

struct TextRaster {
    SDL_Texture* texture = nullptr;  // null for empty text
    int width = 0, height = 0;
    int pixelSize = 0;  // the size used (smaller than asked when shrunk to fit)
    int lineCount = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* sdl, FontCache& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of one label (identified by its owner) for this text and style. `rasterized` tells
    // whether it had to be made now.
    const TextRaster* ForLabel(const Referable& owner, std::string_view text, const TextStyle& style,
                               bool* rasterized = nullptr);
    // Texture for immediate-mode text: kept while it is asked for every frame, dropped soon after.
    const TextRaster* Immediate(std::string_view text, const TextStyle& style);

    // Opens the font of `style` and loads the glyphs of digits and Latin letters in it, so the first
    // label drawn in it later does not pay for them.
    void Warm(const TextStyle& style);

    void BeginFrame();
    long rasterizations() const { return _rasterizations; }
    // The bytes of pixels the kept label textures hold.
    long rasterBytes() const;

private:
    struct Entry {
        std::shared_ptr<LifeToken> token;
        std::string text;
        TextStyle style;
        TextRaster raster;
        long lastUsedFrame = 0;
    };
    void Rasterize(Entry& e);
    SDL_Renderer* _sdl;
    FontCache& _fonts;
    std::unordered_map<const void*, Entry> _labels;
    std::vector<Entry> _immediate;
    TextLines _lines;
    std::vector<std::pair<int, bool>> _warmed;  // font sizes and faces warmed already
    long _frame = 0;
    long _rasterizations = 0;
};

}  // namespace engine
