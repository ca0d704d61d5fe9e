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
        _missing[0] = _missing[1] = true;
    }
}

FontCache::~FontCache() {
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
    for (TTF_Font* font : _measuring) {
        if (font) TTF_CloseFont(font);
    }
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
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = Open(bold ? 1 : 0, pixelSize);
    if (font) _fonts.emplace(key, font);
    return font;
}

TTF_Font* FontCache::Measure(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (auto it = _fonts.find(std::make_pair(pixelSize, bold)); it != _fonts.end()) return it->second;
    const int face = bold ? 1 : 0;
    TTF_Font*& font = _measuring[face];
    if (!font) {
        font = Open(face, pixelSize);
        if (font) _measuringSize[face] = pixelSize;
    } else if (_measuringSize[face] != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) {
        _measuringSize[face] = pixelSize;
    }
    return font && _measuringSize[face] == pixelSize ? font : nullptr;
}

size_t FontCache::openFonts() const {
    return _fonts.size() + (_measuring[0] ? 1 : 0) + (_measuring[1] ? 1 : 0);
}

}  // namespace engine
