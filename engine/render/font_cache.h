#pragma once
// The interface fonts (DejaVu Sans, regular and bold). Each is read by the font library from its file
// as it needs it, so no copy of the file sits in memory. A font costs a quarter of a megabyte, and a
// level with its windows draws a dozen sizes: each face keeps a few fonts, those of the sizes drawn
// most recently (the glyphs they rendered stay ready), and a size it has no font for turns the face's
// least recently used font to it (which forgets that font's glyphs). Labels are rasterised once into
// textures, so a label drawn at a rarer size pays only the rendering of its own few glyphs.
#include <SDL_ttf.h>

#include <cstddef>
#include <vector>

namespace engine {

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // A font at this pixel size (clamped to 1..512), good until the next call for the same face; null
    // when the font file is missing (logged once).
    TTF_Font* Get(int pixelSize, bool bold);
    // A font for measuring text at this pixel size: the size's own when it is kept, else the face's
    // measuring font turned to it (so trying sizes, as a label shrinking to fit does, leaves the kept
    // fonts alone), good until the next call. Null as for Get.
    TTF_Font* Measure(int pixelSize, bool bold);
    // Fonts open now.
    size_t openFonts() const;
    static constexpr int kMaxPixelSize = 512;

    // Fonts kept open for each face.
    static constexpr size_t kFontsPerFace = 3;

private:
    TTF_Font* Open(int face, int pixelSize);
    struct Kept {
        TTF_Font* font = nullptr;
        int size = 0;
        long lastUse = 0;
    };
    bool _missing[2] = {false, false};
    bool _ownsTtf = false;
    std::vector<Kept> _fonts[2];
    long _uses = 0;
    TTF_Font* _measuring[2] = {nullptr, nullptr};
    int _measuringSize[2] = {0, 0};
};

}  // namespace engine
