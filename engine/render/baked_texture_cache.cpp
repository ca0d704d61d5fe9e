/*
 * Keeps tinted copies of rasters, found by raster, texture, size and tint. Get returns a matching
 * entry or has Bake draw one, and marks it as used in the current frame; BeginFrame advances the
 * frame count and drops entries left unused. Bake also reads the pixels back to learn which rows
 * and blocks are fully covered, and from that decides which textures to keep. Some entries borrow
 * the raster's own texture, so Release must skip those and Prepare must reset their drawing state
 * before each use.
 */
#include "engine/render/baked_texture_cache.h"

#include <algorithm>

#include "engine/core/frame_profile.h"
#include "engine/core/log.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

// Shorter than the picture cache keeps an unused raster, so a copy never outlives its raster.
constexpr long kDropUnusedAfterFrames = 30;

// Alpha is left out because Bake ignores it: tints that differ only in alpha share one copy.
bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

BakedTextureCache::BakedTextureCache(SDL_Renderer* sdl) : _sdl(sdl) {
    SDL_Window* window = sdl ? SDL_RenderGetWindow(sdl) : nullptr;
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    // With no window, or a window in another format, ARGB8888 stays. Both formats take four bytes
    // a pixel, which the `w * 4` row lengths in Bake rely on.
    if (format == SDL_PIXELFORMAT_RGB888) _opaqueFormat = format;
}

BakedTextureCache::~BakedTextureCache() {
    // SDL frees a renderer's textures along with the renderer, so the cache has to go before it
    // does.
    for (auto& e : _entries) Release(e->baked);
}

void BakedTextureCache::Release(BakedTexture& baked) {
    // A borrowed texture belongs to the raster; only the pointer to it is forgotten.
    if (baked.blended && !baked.borrowedBlended) SDL_DestroyTexture(baked.blended);
    if (baked.opaque && !baked.borrowedOpaque) SDL_DestroyTexture(baked.opaque);
    baked.blended = baked.opaque = nullptr;
}

void BakedTextureCache::Prepare(const BakedTexture& baked) {
    // Other drawers of the raster leave its texture tinted or blended as they drew it.
    auto plain = [](SDL_Texture* texture, SDL_BlendMode mode) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, mode);
    };
    if (baked.borrowedBlended) plain(baked.blended, SDL_BLENDMODE_BLEND);
    if (baked.borrowedOpaque) plain(baked.opaque, SDL_BLENDMODE_NONE);
}

int BakedTextureCache::copies() const {
    int total = 0;
    for (const auto& e : _entries) {
        // Each bracket counts as 0 or 1: a tinted picture with some fully covered rows adds 2, one
        // that borrows its only texture adds 0.
        total +=
            (e->baked.blended && !e->baked.borrowedBlended) + (e->baked.opaque && !e->baked.borrowedOpaque);
    }
    return total;
}

void BakedTextureCache::BeginFrame() {
    ++_frame;
    std::erase_if(_entries, [&](const std::unique_ptr<Entry>& e) {
        // An entry last used in frame 10 survives BeginFrame up to frame 40 and is dropped in
        // frame 41.
        if (e->lastUsedFrame >= _frame - kDropUnusedAfterFrames) return false;
        Release(e->baked);
        return true;
    });
}

const BakedTexture* BakedTextureCache::Get(const TextureRaster& raster, SDL_Color tint) {
    if (!raster.texture || _failed) return nullptr;
    for (auto& e : _entries) {
        // The address alone is not enough: a raster given a new texture or size must not match its
        // old copy, which then ages out unused.
        if (e->raster == &raster && e->source == raster.texture && e->width == raster.width &&
            e->height == raster.height && SameColor(e->tint, tint)) {
            e->lastUsedFrame = _frame;
            // Needed on every hit, since a borrowed texture may have been drawn with other
            // settings since the last Get.
            Prepare(e->baked);
            return &e->baked;
        }
    }
    auto entry = std::make_unique<Entry>();
    entry->raster = &raster;
    entry->source = raster.texture;
    entry->width = raster.width;
    entry->height = raster.height;
    entry->tint = tint;
    entry->lastUsedFrame = _frame;
    if (!Bake(raster, tint, entry->baked)) {
        // One failure turns baking off for the life of this cache, so the warning and the cost of
        // trying come once.
        _failed = true;
        Log::Warning("Pictures cannot be drawn into textures here (", SDL_GetError(),
                     "); the ground is tinted while drawing");
        return nullptr;
    }
    ++_bakes;
    Prepare(entry->baked);
    _entries.push_back(std::move(entry));
    // Entries are held by pointer, so this address survives growth of the list; it is valid until
    // BeginFrame drops the entry.
    return &_entries.back()->baked;
}

bool BakedTextureCache::Bake(const TextureRaster& raster, SDL_Color tint, BakedTexture& out) {
    // Drawing into the copy makes the renderer carry out the frame's drawing queued so far; that is
    // done first, so the frame's profile counts it as drawing, not as the copy (~0.2 ms for an edge).
    SDL_RenderFlush(_sdl);
    ProfileScope profile(ProfilePhase::Pictures);
    int w = 0, h = 0;
    Uint32 sourceFormat = SDL_PIXELFORMAT_UNKNOWN;
    if (SDL_QueryTexture(raster.texture, &sourceFormat, nullptr, &w, &h) != 0 || w <= 0 || h <= 0)
        return false;
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255;
    SDL_Texture* target = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return false;

    // Draw the raster into the target with the tint, exactly as the renderer would tint it on screen.
    SDL_Texture* previousTarget = SDL_GetRenderTarget(_sdl);
    Uint8 dr = 0, dg = 0, db = 0, da = 0;
    SDL_GetRenderDrawColor(_sdl, &dr, &dg, &db, &da);
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(_sdl, &drawBlend);
    Uint8 mr = 255, mg = 255, mb = 255, ma = 255;
    SDL_GetTextureColorMod(raster.texture, &mr, &mg, &mb);
    SDL_GetTextureAlphaMod(raster.texture, &ma);
    SDL_BlendMode sourceBlend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(raster.texture, &sourceBlend);

    bool ok = SDL_SetRenderTarget(_sdl, target) == 0;
    if (ok) {
        SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 0);
        SDL_RenderClear(_sdl);
        SDL_SetTextureColorMod(raster.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(raster.texture, 255);
        // Without blending, the copy replaces the cleared pixels, so the raster's alpha arrives
        // unchanged and only the colours are multiplied: 200 under a tint of 128 becomes about
        // 100.
        SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_NONE);
        SDL_Rect all{0, 0, w, h};
        ok = SDL_RenderCopy(_sdl, raster.texture, &all, &all) == 0;
        _pixels.resize(size_t(w) * size_t(h));
        // Reads from the current render target, so it has to come before the previous target is
        // put back.
        ok = ok && SDL_RenderReadPixels(_sdl, &all, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), w * 4) == 0;
    }
    SDL_SetRenderTarget(_sdl, previousTarget);
    SDL_SetRenderDrawColor(_sdl, dr, dg, db, da);
    SDL_SetRenderDrawBlendMode(_sdl, drawBlend);
    SDL_SetTextureColorMod(raster.texture, mr, mg, mb);
    SDL_SetTextureAlphaMod(raster.texture, ma);
    SDL_SetTextureBlendMode(raster.texture, sourceBlend);
    if (!ok) {
        SDL_DestroyTexture(target);
        return false;
    }

    // Which rows are fully covered, and which show anything at all.
    out = BakedTexture{};
    out.width = w;
    out.height = h;
    // Starts past the last row so that the first visible row lowers it through min.
    out.visibleFrom = h;
    int runFrom = -1;
    // Goes one step past the last row; that extra step counts as not covered and closes a run
    // reaching the bottom edge. With h = 10 and rows 2 to 4 and 6 to 9 covered, the first run
    // closes at y = 5 with length 3, the second at y = 10 with length 4, giving [6, 10). Of
    // equally long runs the first is kept.
    for (int y = 0; y <= h; ++y) {
        Uint32 lo = 255, hi = 0;
        if (y < h) {
            for (int x = 0; x < w; ++x) {
                // Alpha is the top byte of an ARGB8888 pixel.
                const Uint32 a = _pixels[size_t(y) * size_t(w) + size_t(x)] >> 24;
                lo = std::min(lo, a);
                hi = std::max(hi, a);
            }
            if (hi > 0) {
                out.visibleFrom = std::min(out.visibleFrom, y);
                out.visibleTo = y + 1;
            }
        }
        const bool covered = y < h && lo == 255;
        if (covered && runFrom < 0) runFrom = y;
        if (!covered && runFrom >= 0) {
            if (y - runFrom > out.opaqueTo - out.opaqueFrom) {
                out.opaqueFrom = runFrom;
                out.opaqueTo = y;
            }
            runFrom = -1;
        }
    }
    // Nothing is visible, so the range becomes the empty [0, 0) instead of [h, 0).
    if (out.visibleTo == 0) out.visibleFrom = 0;
    // Has to read the pixels before the conversion below overwrites them in the window's layout,
    // where alpha may be gone.
    FindPictureBlocks(_pixels.data(), w, h, BakedTexture::kBlockWidth, out.blocks);

    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(raster.texture, &scale);
    SDL_SetTextureScaleMode(target, scale);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    const bool allCovered = out.opaqueFrom == 0 && out.opaqueTo == h;
    if (untinted && allCovered && sourceFormat == _opaqueFormat) {
        // Already in the window's layout with nothing to multiply in: the raster is the copy.
        out.opaque = raster.texture;
        out.borrowedOpaque = true;
    } else if (out.opaqueTo > out.opaqueFrom) {
        out.opaque = SDL_CreateTexture(_sdl, _opaqueFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (out.opaque) {
            if (_opaqueFormat != SDL_PIXELFORMAT_ARGB8888) {
                SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), w * 4, _opaqueFormat,
                                  _pixels.data(), w * 4);
            }
            SDL_UpdateTexture(out.opaque, nullptr, _pixels.data(), w * 4);
            SDL_SetTextureBlendMode(out.opaque, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(out.opaque, scale);
        }
    }
    // If the opaque texture could not be created, this is skipped and a blending texture is kept,
    // so the picture can still be drawn.
    if (out.opaque && allCovered) {
        // Nothing is ever blended from a fully covered picture.
        SDL_DestroyTexture(target);
    } else if (untinted && sourceFormat == SDL_PIXELFORMAT_ARGB8888) {
        // The copy would hold the raster's pixels as they are.
        SDL_DestroyTexture(target);
        out.blended = raster.texture;
        out.borrowedBlended = true;
    } else {
        out.blended = target;
    }
    // Keeps the row range in step with the texture: no opaque texture, no rows to draw from it.
    if (!out.opaque) out.opaqueFrom = out.opaqueTo = 0;
    std::vector<Uint32>().swap(_pixels);  // a whole picture's worth; bakes are few
    return true;
}

}  // namespace engine
