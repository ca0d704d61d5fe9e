/*
 * Hands out fonts by face and pixel size, opening files only on demand. Get serves drawing from a
 * small pool per face and resizes the least recently used font once the pool is full. Measure
 * borrows a pooled font or resizes one of its own, so it never disturbs the pool. Both open files
 * through Open, which remembers a failure and stops trying that face.
 */
#include "engine/render/font_cache.h"

#include <algorithm>

#include "engine/core/file_io.h"
#include "engine/core/log.h"

namespace engine {
namespace {
const char* const kFontFiles[2] = {VR_FONT_DIR "/DejaVuSans.ttf", VR_FONT_DIR "/DejaVuSans-Bold.ttf"};
}

FontCache::FontCache() {
    if (TTF_Init() == 0) {
        _ownsTtf = true;
    } else {
        Log::Error("The font library could not start: ", TTF_GetError());
        // Marking both faces missing makes Open return null before it touches a library that did
        // not start.
        _missing[0] = _missing[1] = true;
    }
}

FontCache::~FontCache() {
    for (auto& kept : _fonts) {
        for (Kept& k : kept) TTF_CloseFont(k.font);
    }
    for (TTF_Font* font : _measuring) {
        if (font) TTF_CloseFont(font);
    }
    // Must come last: the fonts above have to be closed while the library still runs.
    if (_ownsTtf) TTF_Quit();
}

TTF_Font* FontCache::Open(int face, int pixelSize) {
    if (_missing[face]) return nullptr;
    if (!IsReadableRegularFile(kFontFiles[face])) {
        _missing[face] = true;
        Log::Error("The font \"", kFontFiles[face], "\" was not found; text is not drawn");
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(kFontFiles[face], pixelSize);
    if (!font) {
        Log::Error("The font \"", kFontFiles[face], "\" could not be opened: ", TTF_GetError());
        _missing[face] = true;
    }
    return font;
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const int face = bold ? 1 : 0;
    std::vector<Kept>& kept = _fonts[face];
    ++_uses;
    for (Kept& k : kept) {
        if (k.size == pixelSize) {
            k.lastUse = _uses;
            return k.font;
        }
    }
    if (kept.size() < kFontsPerFace) {
        TTF_Font* font = Open(face, pixelSize);
        if (!font) return nullptr;
        kept.push_back({font, pixelSize, _uses});
        return font;
    }
    // With sizes 12, 14 and 18 last used at 5, 9 and 7, asking for 20 resizes the 12 font, so a
    // pointer kept from the earlier call now renders at 20.
    Kept& oldest = *std::min_element(kept.begin(), kept.end(),
                                     [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; });
    if (TTF_SetFontSize(oldest.font, pixelSize) != 0) return nullptr;
    oldest.size = pixelSize;
    oldest.lastUse = _uses;
    return oldest.font;
}

TTF_Font* FontCache::Measure(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const int face = bold ? 1 : 0;
    for (const Kept& k : _fonts[face]) {
        // Leaves lastUse alone, so measuring does not change which font Get resizes next.
        if (k.size == pixelSize) return k.font;
    }
    TTF_Font*& font = _measuring[face];
    if (!font) {
        font = Open(face, pixelSize);
        if (font) _measuringSize[face] = pixelSize;
    } else if (_measuringSize[face] != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) {
        _measuringSize[face] = pixelSize;
    }
    // After a failed resize the recorded size still differs, so the caller gets null, not a font
    // of the wrong size.
    return font && _measuringSize[face] == pixelSize ? font : nullptr;
}

size_t FontCache::openFonts() const {
    return _fonts[0].size() + _fonts[1].size() + (_measuring[0] ? 1 : 0) + (_measuring[1] ? 1 : 0);
}

}  // namespace engine
