/*
 * Keeps rasterised text in two stores: labels by their owner's address, and immediate text by its
 * content and style. A lookup that misses fills an entry and passes it to Rasterize, which lays
 * the lines out, draws them white into one surface and uploads that. BeginFrame advances the frame
 * count that ages immediate entries, so it has to run once a frame. A raster from Immediate lies
 * inside a vector: use it before the next Immediate or BeginFrame call, which may move or erase
 * it.
 */
#include "engine/render/text_cache.h"

#include <algorithm>
#include <utility>

#include "engine/core/frame_profile.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// A destroyed label's texture can stay for up to this many frames, as labels are swept no more
// often.
constexpr long kSweepEveryFrames = 120;
// Immediate text last asked for in frame 10 is still there in frame 12 and goes in frame 13.
constexpr long kImmediateKeepFrames = 2;
}  // namespace

TextCache::TextCache(SDL_Renderer* sdl, FontCache& fonts) : _sdl(sdl), _fonts(fonts) {}

TextCache::~TextCache() {
    for (auto& [owner, e] : _labels) {
        if (e.raster.texture) SDL_DestroyTexture(e.raster.texture);
    }
    for (auto& e : _immediate) {
        if (e.raster.texture) SDL_DestroyTexture(e.raster.texture);
    }
}

void TextCache::BeginFrame() {
    ++_frame;
    std::erase_if(_immediate, [&](Entry& e) {
        bool stale = e.lastUsedFrame < _frame - kImmediateKeepFrames;
        if (stale && e.raster.texture) SDL_DestroyTexture(e.raster.texture);
        return stale;
    });
    if (_frame % kSweepEveryFrames != 0) return;
    // Labels that were destroyed give their textures back.
    std::erase_if(_labels, [](auto& item) {
        // The entry shares ownership of the token, so it can be read after the label itself is
        // gone.
        bool dead = !item.second.token->object;
        if (dead && item.second.raster.texture) SDL_DestroyTexture(item.second.raster.texture);
        return dead;
    });
}

const TextRaster* TextCache::ForLabel(const Referable& owner, std::string_view text, const TextStyle& style,
                                      bool* rasterized) {
    if (rasterized) *rasterized = false;
    auto [it, fresh] = _labels.try_emplace(&owner);
    Entry& e = it->second;
    // A new label can be allocated at the address of a destroyed one before the sweep runs. The
    // token tells them apart, so the old label's raster is not taken for the new one's.
    const bool sameOwner = !fresh && e.token == owner.Token();
    if (sameOwner && e.style == style && e.text == text) {
        e.lastUsedFrame = _frame;
        return &e.raster;
    }
    e.token = owner.Token();
    e.text.assign(text);
    e.style = style;
    e.lastUsedFrame = _frame;
    Rasterize(e);
    if (rasterized) *rasterized = true;
    return &e.raster;
}

const TextRaster* TextCache::Immediate(std::string_view text, const TextStyle& style) {
    for (auto& e : _immediate) {
        if (e.style == style && e.text == text) {
            e.lastUsedFrame = _frame;
            return &e.raster;
        }
    }
    Entry& e = _immediate.emplace_back();
    e.text.assign(text);
    e.style = style;
    e.lastUsedFrame = _frame;
    Rasterize(e);
    return &e.raster;
}

// Counts immediate text as well as labels, at 4 bytes a pixel: a raster of 200 by 30 adds 24000.
long TextCache::rasterBytes() const {
    long bytes = 0;
    for (const auto& [owner, e] : _labels) bytes += long(e.raster.width) * e.raster.height * 4;
    for (const Entry& e : _immediate) bytes += long(e.raster.width) * e.raster.height * 4;
    return bytes;
}

void TextCache::Warm(const TextStyle& style) {
    const std::pair<int, bool> key{std::clamp(style.pixelSize, 1, FontCache::kMaxPixelSize), style.bold};
    if (std::find(_warmed.begin(), _warmed.end(), key) != _warmed.end()) return;
    // Noted before the font is opened, so a font that fails to open is not tried again on each
    // call.
    _warmed.push_back(key);
    ProfileScope profile(ProfilePhase::Text);
    TTF_Font* font = _fonts.Get(key.first, key.second);
    if (!font) return;
    static constexpr const char* kSample =
        "0123456789+-:. ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, kSample, SDL_Color{255, 255, 255, 255}))
        SDL_FreeSurface(glyphs);
}

void TextCache::Rasterize(Entry& e) {
    ProfileScope profile(ProfilePhase::Text);
    // A label whose text changes without changing its size (a number counting up in digits of one
    // width) is drawn into the texture it has: no texture is made and let go in every frame.
    SDL_Texture* previous = std::exchange(e.raster.texture, nullptr);
    const int previousWidth = e.raster.width, previousHeight = e.raster.height;
    // From here on the entry no longer refers to its old texture, so an exit that does not reuse
    // it has to come through here or the texture leaks.
    auto dropPrevious = [&previous] {
        if (previous) SDL_DestroyTexture(std::exchange(previous, nullptr));
    };
    // An early return leaves this blank raster: no texture and no size.
    e.raster = TextRaster{};
    if (e.text.empty()) return dropPrevious();
    const TextStyle& st = e.style;
    const int asked = std::clamp(st.pixelSize, 1, FontCache::kMaxPixelSize);
    int size = asked;
    const bool fitting = st.bestFit && (st.fitWidth > 0 || st.fitHeight > 0);
    // A label that may shrink is measured first: only the size it is drawn at keeps a font.
    TTF_Font* font = fitting ? _fonts.Measure(size, st.bold) : _fonts.Get(size, st.bold);
    if (!font) return dropPrevious();
    LayoutText(font, e.text, st.wrapWidth, st.lineSpacing, _lines);
    if (fitting) {
        auto fits = [&](const TextLines& l) {
            return (st.fitWidth <= 0 || l.width <= st.fitWidth) &&
                   (st.fitHeight <= 0 || l.height <= st.fitHeight);
        };
        if (!fits(_lines)) {
            // The largest size that fits, found by halving the range of sizes.
            int lo = std::clamp(st.minPixelSize, 1, size), hi = size - 1, best = lo;
            // Asked for 32 with a minimum of 10, where 20 is the largest that fits: 20 fits, then
            // 26, 23 and 21 do not, and best stays 20. When no size fits, best is the minimum and
            // the text overflows its box. A minimum at or above the asked size skips the loop and
            // keeps the asked size.
            while (lo <= hi) {
                int mid = (lo + hi) / 2;
                TTF_Font* f = _fonts.Measure(mid, st.bold);
                if (!f) break;
                LayoutText(f, e.text, st.wrapWidth, st.lineSpacing, _lines);
                if (fits(_lines)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            size = best;
        }
        TTF_Font* drawn = _fonts.Get(size, st.bold);
        if (!drawn) return dropPrevious();
        // _lines holds the last size tried, not the one chosen (21 against 20 in the example
        // above), so it is laid out again with the font that draws.
        if (drawn != font || size != asked) LayoutText(drawn, e.text, st.wrapWidth, st.lineSpacing, _lines);
        font = drawn;
    }
    ++_rasterizations;
    e.raster.pixelSize = size;
    e.raster.lineCount = static_cast<int>(_lines.lines.size());
    if (_lines.width <= 0) return dropPrevious();  // only spaces and line breaks
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, _lines.width, _lines.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return dropPrevious();
    SDL_FillRect(block, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < _lines.lines.size(); ++i) {
        const std::string& line = _lines.lines[i];
        // A skipped line still takes up its row, because the rows are placed by index.
        if (line.empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), white);
        if (!glyphs) {
            Log::Warning("Text could not be drawn: ", TTF_GetError());
            continue;
        }
        // Glyph pixels are copied with their alpha. Blended onto the clear block, half-covered
        // white would turn grey, and blending it again at the draw would darken the edges.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_Rect at{static_cast<int>((_lines.width - glyphs->w) * st.alignX + 0.5f),
                    static_cast<int>(i) * _lines.lineSkip, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, block, &at);
        SDL_FreeSurface(glyphs);
    }
    Uint32 format = 0;
    // The format is compared because the renderer may have chosen another layout for the texture,
    // and SDL_UpdateTexture takes the pixels as they are. A reused texture keeps the blend and
    // scale modes set when it was made. If a test or the update fails, a new texture is made
    // below.
    if (previous && previousWidth == block->w && previousHeight == block->h &&
        SDL_QueryTexture(previous, &format, nullptr, nullptr, nullptr) == 0 &&
        format == block->format->format &&
        SDL_UpdateTexture(previous, nullptr, block->pixels, block->pitch) == 0) {
        e.raster.texture = std::exchange(previous, nullptr);
        e.raster.width = block->w;
        e.raster.height = block->h;
        SDL_FreeSurface(block);
        return;
    }
    dropPrevious();
    e.raster.texture = SDL_CreateTextureFromSurface(_sdl, block);
    e.raster.width = block->w;
    e.raster.height = block->h;
    SDL_FreeSurface(block);
    if (e.raster.texture) {
        SDL_SetTextureBlendMode(e.raster.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.raster.texture, SDL_ScaleModeLinear);
    }
}

}  // namespace engine
