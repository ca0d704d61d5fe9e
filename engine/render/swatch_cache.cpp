/*
 * Blends a see-through colour over a rectangle by tiling it with copies of a small opaque texture
 * of that colour, the alpha applied as the texture's alpha mod. Blend takes the texture from Find,
 * which makes it at a colour's first use and stamps it with the frame count that BeginFrame
 * advances and ages squares by. A failed texture clears _usable for good, and callers fill from
 * then on. The renderer must outlive the cache.
 */
#include "engine/render/swatch_cache.h"

#include <algorithm>

namespace engine {
namespace {

// A square last used in frame 10 is kept through frame 130 and destroyed in frame 131.
constexpr long kDropUnusedAfterFrames = 120;

}  // namespace

SwatchCache::SwatchCache(SDL_Renderer* sdl, Uint32 target) : _sdl(sdl) {
    SDL_Window* window = sdl && target == SDL_PIXELFORMAT_UNKNOWN ? SDL_RenderGetWindow(sdl) : nullptr;
    if (window) target = SDL_GetWindowPixelFormat(window);
    _usable = sdl && target == SDL_PIXELFORMAT_RGB888;
}

SwatchCache::~SwatchCache() {
    for (Swatch& s : _swatches) SDL_DestroyTexture(s.texture);
}

void SwatchCache::BeginFrame() {
    ++_frame;
    std::erase_if(_swatches, [&](const Swatch& s) {
        if (s.lastUsedFrame >= _frame - kDropUnusedAfterFrames) return false;
        SDL_DestroyTexture(s.texture);
        return true;
    });
}

// Alpha is left out of the match, so a fade through many alphas uses one texture.
SDL_Texture* SwatchCache::Find(SDL_Color color) {
    for (Swatch& s : _swatches) {
        if (s.color.r == color.r && s.color.g == color.g && s.color.b == color.b) {
            s.lastUsedFrame = _frame;
            return s.texture;
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (!texture) {
        _usable = false;
        return nullptr;
    }
    // Red 255, green 128, blue 0 packs to 0x00ff8000.
    const Uint32 pixel = (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | Uint32(color.b);
    std::vector<Uint32> pixels(size_t(kWidth) * kHeight, pixel);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _swatches.push_back({color, texture, _frame});
    return texture;
}

bool SwatchCache::Blend(const SDL_Rect& rect, SDL_Color color, DrawStats& stats) {
    if (!_usable || rect.w <= 0 || rect.h <= 0) return _usable;
    SDL_Texture* texture = Find(color);
    if (!texture) return false;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, color.a);
    // Only the part inside the window is worth a copy.
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(_sdl, &outputW, &outputH);
    const SDL_Rect window{0, 0, outputW, outputH};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&rect, &window, &shown)) return true;
    for (int y = shown.y; y < shown.y + shown.h; y += kHeight) {
        for (int x = shown.x; x < shown.x + shown.w; x += kWidth) {
            // The last column and row are cut: 300 by 100 pixels take four copies, 256 and 44
            // wide, 64 and 36 high.
            const SDL_Rect src{0, 0, std::min(kWidth, shown.x + shown.w - x),
                               std::min(kHeight, shown.y + shown.h - y)};
            const SDL_Rect dst{x, y, src.w, src.h};
            SDL_RenderCopy(_sdl, texture, &src, &dst);
            ++stats.drawCalls;
        }
    }
    return true;
}

}  // namespace engine
