#pragma once
// The interface fonts (DejaVu Sans, regular and bold) opened once per pixel size they are drawn at.
// Each is read by the font library from its file as it needs it, so no copy of the file sits in
// memory. Sizes that are only tried (a label shrinking to fit its box) share one font per face, set
// to each size in turn, instead of keeping a font of their own (a quarter of a megabyte each).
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

    // The font at this pixel size (clamped to 1..512), kept for drawing, or null when the font file is
    // missing (logged once).
    TTF_Font* Get(int pixelSize, bool bold);
    // A font for measuring text at this pixel size: the size's own when it is kept, else the face's
    // measuring font set to it, good until the next call. Null as for Get.
    TTF_Font* Measure(int pixelSize, bool bold);
    // Fonts open now, for drawing and for measuring.
    size_t openFonts() const;
    static constexpr int kMaxPixelSize = 512;

private:
    TTF_Font* Open(int face, int pixelSize);
    bool _missing[2] = {false, false};
    bool _ownsTtf = false;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    TTF_Font* _measuring[2] = {nullptr, nullptr};
    int _measuringSize[2] = {0, 0};
};

}  // namespace engine
