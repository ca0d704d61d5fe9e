#pragma once
// The interface fonts (DejaVu Sans, regular and bold) opened once per pixel size. The font files are
// read into memory once; each size is a separate handle on the same bytes.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at this pixel size (clamped to 1..512), or null when the font file is missing (logged once).
    TTF_Font* Get(int pixelSize, bool bold);
    static constexpr int kMaxPixelSize = 512;

private:
    std::string _bytes[2];  // regular, bold
    bool _missing[2] = {false, false};
    bool _ownsTtf = false;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
};

}  // namespace engine
