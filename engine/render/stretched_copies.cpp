#include "engine/render/stretched_copies.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/frame_profile.h"

namespace engine {
namespace {

// Smaller pictures cost little to scale each time.
constexpr int kMinSide = 32;

bool SameMatrix(const Affine2& x, const Affine2& y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}
bool SameRect(const Rect& x, const Rect& y) {
    return x.x == y.x && x.y == y.y && x.width == y.width && x.height == y.height;
}

}  // namespace

StretchedCopies::StretchedCopies(SDL_Renderer* sdl) : _sdl(sdl) {
    const char* env = std::getenv("VR_STRETCHED_COPIES");
    _enabled = !(env && std::strcmp(env, "0") == 0);
}

StretchedCopies::~StretchedCopies() {
    for (auto& e : _entries) Drop(*e);
}

void StretchedCopies::BeginFrame() {
    ++_frame;
    std::swap(_drawnBefore, _drawnNow);
    _drawnNow.clear();
    std::erase_if(_entries, [this](const std::unique_ptr<Entry>& e) {
        if (_frame - e->lastFrame <= kKeepFrames) return false;
        Drop(*e);
        return true;
    });
}

long StretchedCopies::bytes() const {
    long sum = 0;
    for (const auto& e : _entries) {
        if (e->copy.texture) sum += long(e->copy.width) * e->copy.height * 4;
    }
    return sum;
}

bool StretchedCopies::PlacementFor(const Affine2& m, const Rect& local, const TextureRaster* source,
                                   Placement& out) const {
    if (!source || !source->texture || source->uniform || local.width <= 0 || local.height <= 0) return false;
    // Upright and unmirrored: local y points up, window y down.
    const float scale = std::max(std::fabs(m.a), std::fabs(m.d));
    if (std::fabs(m.b) > 1e-4f * scale || std::fabs(m.c) > 1e-4f * scale || m.a <= 0 || m.d >= 0)
        return false;
    const Rect content = source->ContentRect(local);
    const float cw = content.width * m.a, ch = -content.height * m.d;
    // Drawn at its own size already.
    if (std::fabs(cw - float(source->content.w)) < 0.5f && std::fabs(ch - float(source->content.h)) < 0.5f)
        return false;
    const float w = local.width * m.a, h = -local.height * m.d;
    const int boxW = static_cast<int>(std::lround(w)), boxH = static_cast<int>(std::lround(h));
    if (boxW < kMinSide || boxH < kMinSide || long(boxW) * boxH < minPixels ||
        std::fabs(w - float(boxW)) >= 0.5f || std::fabs(h - float(boxH)) >= 0.5f)
        return false;
    // As DrawPicture places a picture drawn at its own size: its top left corner rounded.
    const Vec2 topLeft = m.Apply({local.x, local.y + local.height});
    out.box = {static_cast<int>(std::round(topLeft.x)), static_cast<int>(std::round(topLeft.y)), boxW, boxH};
    // As the renderer places the scaled draw: position and size cut down to whole pixels.
    const Vec2 contentTopLeft = m.Apply({content.x, content.y + content.height});
    out.fill = {static_cast<int>(contentTopLeft.x) - out.box.x,
                static_cast<int>(contentTopLeft.y) - out.box.y, static_cast<int>(cw), static_cast<int>(ch)};
    // The scaled draw must land inside the copy (a picture at a fractional place may round its box one
    // way and its pixels the other): what falls outside would be lost.
    return out.fill.w > 0 && out.fill.h > 0 && out.fill.x >= 0 && out.fill.y >= 0 &&
           out.fill.x + out.fill.w <= out.box.w && out.fill.y + out.fill.h <= out.box.h;
}

const StretchedCopies::Entry* StretchedCopies::Find(const void* owner, std::string_view path,
                                                    FilterMode filter, const Affine2& m,
                                                    const Rect& local) const {
    for (const auto& e : _entries) {
        if (e->owner == owner && e->path == path && e->filter == filter && SameMatrix(e->m, m) &&
            SameRect(e->local, local))
            return e.get();
    }
    return nullptr;
}

const TextureRaster* StretchedCopies::Kept(const void* owner, std::string_view path, FilterMode filter,
                                           const Affine2& m, const Rect& local) const {
    if (!_enabled) return nullptr;
    const Entry* e = Find(owner, path, filter, m, local);
    return e && e->copy.texture ? &e->copy : nullptr;
}

const TextureRaster* StretchedCopies::For(const void* owner, std::string_view path, FilterMode filter,
                                          const Affine2& m, const Rect& local, const TextureRaster* source) {
    _justMade = false;
    if (!_enabled) return nullptr;
    if (const Entry* found = Find(owner, path, filter, m, local)) {
        Entry& e = const_cast<Entry&>(*found);
        if (e.copy.texture) {
            e.lastFrame = _frame;
            return &e.copy;
        }
        if (!source || e.failed) return nullptr;
        if (e.lastFrame != _frame) {
            const bool steady = e.source == source->texture && e.lastFrame == _frame - 1;
            e.steady = steady ? e.steady + 1 : 1;
            e.source = source->texture;
            e.lastFrame = _frame;
        }
        if (e.steady < kSteadyFrames) return nullptr;
        Placement at;
        if (!PlacementFor(m, local, source, at) || !Make(e, *source, at)) {
            e.failed = true;
            return nullptr;
        }
        return &e.copy;
    }
    if (!source) return nullptr;
    const bool drawnBefore = std::find(_drawnBefore.begin(), _drawnBefore.end(), owner) != _drawnBefore.end();
    _drawnNow.push_back(owner);
    // The owner draws another picture, or the same one elsewhere: what it kept goes.
    auto old = std::find_if(_entries.begin(), _entries.end(),
                            [owner](const std::unique_ptr<Entry>& e) { return e->owner == owner; });
    Placement at;
    if (!PlacementFor(m, local, source, at)) {
        if (old != _entries.end()) {
            Drop(**old);
            _entries.erase(old);
        }
        return nullptr;
    }
    // A picture that has just come into view (a window that opens) is copied at once: making the copy
    // costs about what one scaled draw does. One that moves on from a place or size it had waits until
    // it holds still again.
    const bool appears = old == _entries.end() && !drawnBefore;
    if (old == _entries.end()) {
        _entries.push_back(std::make_unique<Entry>());
        old = _entries.end() - 1;
    }
    Entry& e = **old;
    Drop(e);
    e.owner = owner;
    e.path = std::string(path);
    e.filter = filter;
    e.m = m;
    e.local = local;
    e.source = source->texture;
    e.steady = 1;
    e.failed = false;
    e.lastFrame = _frame;
    if (!appears) return nullptr;
    if (!Make(e, *source, at)) {
        e.failed = true;
        return nullptr;
    }
    return &e.copy;
}

bool StretchedCopies::Make(Entry& e, const TextureRaster& source, const Placement& at) {
    SDL_Rect view;
    SDL_RenderGetViewport(_sdl, &view);
    // Only a picture wholly inside the window: the scaled draw of one reaching past it is cut first.
    if (at.box.x < 0 || at.box.y < 0 || at.box.x + at.box.w > view.w || at.box.y + at.box.h > view.h)
        return false;
    // Together the copies hold at most the window's pixels.
    if (bytes() + long(at.box.w) * at.box.h * 4 > long(view.w) * view.h * 4) return false;
    // Drawing into the copy makes the renderer carry out the frame's drawing queued so far: that is
    // done first, so the frame's profile counts it as drawing.
    SDL_RenderFlush(_sdl);
    ProfileScope profile(ProfilePhase::Pictures);
    SDL_Texture* target =
        SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, at.box.w, at.box.h);
    if (!target) return false;

    SDL_Texture* texture = source.texture;
    SDL_Texture* previousTarget = SDL_GetRenderTarget(_sdl);
    Uint8 dr = 0, dg = 0, db = 0, da = 0;
    SDL_GetRenderDrawColor(_sdl, &dr, &dg, &db, &da);
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(_sdl, &drawBlend);
    Uint8 mr = 255, mg = 255, mb = 255, ma = 255;
    SDL_GetTextureColorMod(texture, &mr, &mg, &mb);
    SDL_GetTextureAlphaMod(texture, &ma);
    SDL_BlendMode sourceBlend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &sourceBlend);

    // The scaled pixels themselves, as the scaled draw would blend them (colour and alpha are applied
    // when the copy is drawn).
    bool ok = SDL_SetRenderTarget(_sdl, target) == 0;
    if (ok) {
        SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 0);
        SDL_RenderClear(_sdl);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        ok = SDL_RenderCopy(_sdl, texture, nullptr, &at.fill) == 0;
        // Carried out now, while the source is there.
        SDL_RenderFlush(_sdl);
    }
    // Its pieces, as the texture cache cuts a large picture: a panel's body is copied without blending
    // and hides what is drawn under it. Read back a row of tiles at a time, so that no second copy of
    // its pixels is held at the frame a window opens, when memory peaks.
    std::vector<TexturePiece> pieces;
    if (ok) {
        std::vector<Uint32> rows;
        int top = -1, count = 0;
        pieces = CutRowsIntoPieces(at.box.w, at.box.h, TextureCache::kTileSide, [&](int y) -> const Uint32* {
            if (top < 0 || y >= top + count) {
                top = y;
                count = std::min(TextureCache::kTileSide, at.box.h - y);
                rows.resize(size_t(at.box.w) * size_t(count));
                const SDL_Rect strip{0, y, at.box.w, count};
                if (SDL_RenderReadPixels(_sdl, &strip, SDL_PIXELFORMAT_ARGB8888, rows.data(), at.box.w * 4) !=
                    0)
                    return nullptr;
            }
            return rows.data() + size_t(y - top) * size_t(at.box.w);
        });
    }
    SDL_SetRenderTarget(_sdl, previousTarget);
    SDL_SetRenderDrawColor(_sdl, dr, dg, db, da);
    SDL_SetRenderDrawBlendMode(_sdl, drawBlend);
    SDL_SetTextureColorMod(texture, mr, mg, mb);
    SDL_SetTextureAlphaMod(texture, ma);
    SDL_SetTextureBlendMode(texture, sourceBlend);
    if (!ok) {
        SDL_DestroyTexture(target);
        return false;
    }

    TextureRaster& copy = e.copy;
    copy = TextureRaster{};
    copy.texture = target;
    copy.width = at.box.w;
    copy.height = at.box.h;
    copy.content = {0, 0, at.box.w, at.box.h};
    copy.filter = source.filter;
    copy.tint = source.tint;
    copy.average = source.average;
    copy.opaque = source.opaque;
    copy.pieces = std::move(pieces);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_SetTextureScaleMode(target, scale);
    SDL_SetTextureBlendMode(target, copy.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    ++_made;
    _justMade = true;
    return true;
}

void StretchedCopies::Drop(Entry& e) {
    if (e.copy.texture) SDL_DestroyTexture(e.copy.texture);
    e.copy = TextureRaster{};
}

}  // namespace engine
