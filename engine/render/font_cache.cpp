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
    if (_ownsTtf) TTF_Quit();
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const int face = bold ? 1 : 0;
    if (_missing[face]) return nullptr;
    if (_bytes[face].empty()) {
        auto bytes = ReadWholeFile(kFontFiles[face]);
        if (!bytes || bytes->empty()) {
            _missing[face] = true;
            Log::Error("The font \"", kFontFiles[face], "\" was not found; text is not drawn");
            return nullptr;
        }
        _bytes[face] = std::move(*bytes);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes[face].data(), static_cast<int>(_bytes[face].size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        Log::Error("The font \"", kFontFiles[face], "\" could not be opened: ", TTF_GetError());
        _missing[face] = true;
        return nullptr;
    }
    _fonts.emplace(key, font);
    return font;
}

}  // namespace engine
