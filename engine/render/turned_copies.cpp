#include "engine/render/turned_copies.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/render/scaled_copy.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace engine {
namespace {

// Room around a copy beyond its turned corners (SDL rounds the turned box outwards to whole pixels).
constexpr int kMargin = 2;
// Copy textures are made in steps of this many pixels each way, so that one serves a picture as
// its box grows and shrinks with the angle.
constexpr int kSlotStep = 8;
// A copy texture not used for this many frames goes.
constexpr long kSlotFrames = 120;
// A picture drawn smaller or larger than its texture by the same factor each way, to within this
// share, is turned at the texture's own size and the copy drawn scaled (see Request).
constexpr double kEvenScale = 0.01;
// Angles in degrees as near as this are the same turn of a picture drawn scaled.
constexpr double kSameAngle = 1e-3;

int RoundUp(int v) {
    return (v + kSlotStep - 1) / kSlotStep * kSlotStep;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// What a picture's pixels hold, row by row (whatever the rows' pitch).
Uint64 PixelHash(const void* pixels, int pitch, int w, int h) {
    Uint64 hash = Uint64(w) << 32 | Uint64(h);
    const std::hash<std::string_view> rowHash;
    for (int y = 0; y < h; ++y) {
        const char* row = static_cast<const char*>(pixels) + size_t(y) * size_t(pitch);
        hash = (hash ^ rowHash(std::string_view(row, size_t(w) * 4))) * 0x9E3779B97F4A7C15ull;
    }
    return hash;
}

}  // namespace

// Everything a copy's pixels follow from: the picture (its pixels, as their hash), its scale mode,
// the turned rectangle's size, the angle, the mirroring, the blend mode and, for an opaque picture
// (tinted before it is turned), the tint. Not where it lands: SDL turns a rectangle cut to whole
// pixels, so a copy serves the same picture wherever it is drawn.
struct TurnedCopies::Look {
    SDL_Texture* source = nullptr;
    Uint32 format = 0;
    int tw = 0, th = 0;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    float w = 0, h = 0;
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_Color mod{255, 255, 255, 255};  // white for a blended picture, tinted as it is blended
    bool scaled = false;                // turned at the texture's size, to be drawn scaled
    Uint64 hash = 0;

    bool SameBut(const Look& o) const {  // all but the pixels' hash
        // A picture drawn scaled finds its angle through another scale each frame, which may differ in
        // the last digits.
        const bool sameAngle = scaled ? std::fabs(angle - o.angle) < kSameAngle : angle == o.angle;
        return source == o.source && format == o.format && tw == o.tw && th == o.th && scale == o.scale &&
               w == o.w && h == o.h && sameAngle && flip == o.flip && mode == o.mode &&
               SameColor(mod, o.mod) && scaled == o.scaled;
    }
};

struct TurnedCopies::Slot {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
    bool busy = false;
    // The copy the slot's pixels hold from an earlier frame, if any: a piece of debris at rest, or
    // anything drawn again the same, is drawn from it without being turned again.
    bool holds = false;
    Look held;
};

struct TurnedCopies::Copy {
    SDL_Texture* source = nullptr;
    TurnedPlacement at;
    SDL_Color mod{255, 255, 255, 255};
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    Slot* slot = nullptr;
    int w = 0, h = 0;               // the part of the slot the copy fills
    SDL_Point origin{0, 0};         // where its top left corner lands in the window
    SDL_FRect local{0, 0, 0, 0};    // the turned rectangle within the copy
    SDL_Surface* pixels = nullptr;  // the source's pixels, read on the main thread
    void* target = nullptr;         // the slot's pixels, locked until the copy is drawn or dropped
    int pitch = 0;
    bool locked = false, drawn = false, ok = false;
    // Taken by the worker that turns it, or by the main thread when it draws the picture itself.
    std::atomic<bool> claimed{false};
    std::shared_ptr<RasterWorkers::Job> job;
    bool kept = false;    // drawn from what the slot holds from an earlier frame
    bool scaled = false;  // turned at the texture's own size, drawn scaled to `at`
    bool made = false;    // within the budget, with a slot, to be turned this frame
    Look look;            // its hash filled in as it is turned

    ~Copy() {
        if (pixels) SDL_FreeSurface(pixels);
    }

    // On a worker: the source turned into the slot by a software renderer of its own, exactly as the
    // window's renderer would turn it. The copy is drawn without blending there, so that it holds the
    // turned pixels themselves (alpha included) over a cleared, see-through box.
    void Turn() {
        if (claimed.exchange(true, std::memory_order_acq_rel)) return;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(target, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
        look.hash = PixelHash(pixels->pixels, pixels->pitch, pixels->w, pixels->h);
        SDL_FreeSurface(pixels);
        pixels = nullptr;
        if (texture) {
            SDL_FillRect(surface, nullptr, 0);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(texture, scale);
            if (mode == SDL_BLENDMODE_NONE) {
                // An opaque picture is tinted before it is turned, as the window's renderer does.
                SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
                SDL_SetTextureAlphaMod(texture, mod.a);
            }
            ok = SDL_RenderCopyExF(renderer, texture, nullptr, &local, at.angle, nullptr, at.flip) == 0 &&
                 SDL_RenderFlush(renderer) == 0;
            SDL_DestroyTexture(texture);
        }
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

int TurnedCopies::DefaultThreads() {
    int cores = RasterWorkers::DefaultThreads() + 1;
#ifdef __linux__
    cpu_set_t usable;
    if (sched_getaffinity(0, sizeof usable, &usable) == 0) cores = std::min(cores, CPU_COUNT(&usable));
#endif
    return std::max(1, cores - 1);
}

TurnedCopies::TurnedCopies(SDL_Renderer* sdl, int threads) : _sdl(sdl), _workers(threads) {
    SDL_RendererInfo info;
    _enabled = sdl && SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (const char* choice = std::getenv("VR_TURNED_AHEAD"); choice && std::strcmp(choice, "0") == 0)
        _enabled = false;
}

TurnedCopies::~TurnedCopies() {
    EndFrame();
    for (auto& slot : _slots) SDL_DestroyTexture(slot->texture);
}

size_t TurnedCopies::bytes() const {
    size_t total = 0;
    for (const auto& slot : _slots) total += size_t(slot->w) * size_t(slot->h) * 4;
    return total;
}

TurnedCopies::Slot* TurnedCopies::SlotFor(int w, int h) {
    // A slot holding a copy drawn last frame is taken last: it is likely drawn again this frame.
    auto recent = [this](const Slot& slot) { return slot.holds && slot.lastUsed + 1 >= _frame; };
    Slot* best = nullptr;
    for (auto& slot : _slots) {
        if (slot->busy || slot->w < w || slot->h < h) continue;
        if (!best || recent(*best) > recent(*slot) ||
            (recent(*best) == recent(*slot) && long(slot->w) * slot->h < long(best->w) * best->h))
            best = slot.get();
    }
    if (!best) {
        const int sw = RoundUp(w), sh = RoundUp(h);
        const size_t need = size_t(sw) * size_t(sh) * 4;
        // The textures kept stay within the budget: free ones go first, the largest first.
        while (bytes() + need > _budget) {
            auto largest = _slots.end();
            for (auto it = _slots.begin(); it != _slots.end(); ++it) {
                if (!(*it)->busy && (largest == _slots.end() ||
                                     long((*it)->w) * (*it)->h > long((*largest)->w) * (*largest)->h))
                    largest = it;
            }
            if (largest == _slots.end()) return nullptr;
            SDL_DestroyTexture((*largest)->texture);
            _slots.erase(largest);
        }
        auto slot = std::make_unique<Slot>();
        slot->w = sw;
        slot->h = sh;
        slot->texture =
            SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, slot->w, slot->h);
        if (!slot->texture) return nullptr;
        SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
        _slots.push_back(std::move(slot));
        best = _slots.back().get();
    }
    best->busy = true;
    best->holds = false;
    best->lastUsed = _frame;
    return best;
}

void TurnedCopies::Request(SDL_Texture* texture, const TurnedPlacement& at, SDL_Color mod,
                           SDL_BlendMode mode) {
    if (!_enabled || !texture) return;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_BYTESPERPIXEL(format) != 4)
        return;
    // Without blending, SDL clears a see-through picture's box through a mask before it adds the turned
    // pixels; only an opaque layout is drawn the same way from a copy.
    if (mode != SDL_BLENDMODE_BLEND && (mode != SDL_BLENDMODE_NONE || SDL_ISPIXELFORMAT_ALPHA(format)))
        return;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(_sdl, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return;
    if (static_cast<int>(at.dst.w) <= 0 || static_cast<int>(at.dst.h) <= 0) return;
    // A picture drawn at another size than its texture's (a dust puff growing from a raster a step
    // larger, scaled down) is turned at its texture's size and the copy drawn scaled: the copy then
    // serves every size the picture grows through at that angle. SDL would scale it first and then
    // turn it, a new turn every frame; both steps filter the same, and what shows differs by no more
    // than a shade of the filtering at its edges. A picture squashed unevenly is turned as SDL turns it.
    const double scaleW = at.dst.w / tw, scaleH = at.dst.h / th;
    const bool scaled = (static_cast<int>(at.dst.w) != tw || static_cast<int>(at.dst.h) != th) &&
                        mode == SDL_BLENDMODE_BLEND && std::fabs(scaleW - scaleH) <= kEvenScale * scaleW;
    const float turnedW = scaled ? float(tw) : at.dst.w, turnedH = scaled ? float(th) : at.dst.h;
    const int w = static_cast<int>(turnedW), h = static_cast<int>(turnedH);
    if (_copies.empty()) {
        // A quarter of the window's own pixels, for the copies and, apart, the pictures they are made from.
        int ww = 0, wh = 0;
        SDL_GetRendererOutputSize(_sdl, &ww, &wh);
        _budget = size_t(std::max(ww, 0)) * size_t(std::max(wh, 0));
    }

    auto copy = std::make_unique<Copy>();
    const double turn = at.angle * (M_PI / 180.0);
    const double c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    copy->w = static_cast<int>(std::ceil(w * c + h * s)) + 2 * kMargin;
    copy->h = static_cast<int>(std::ceil(w * s + h * c)) + 2 * kMargin;
    copy->source = texture;
    copy->at = at;
    copy->mod = mod;
    copy->mode = mode;
    copy->scaled = scaled;
    // SDL cuts the rectangle's corner to whole pixels and turns the picture about the centre of its
    // unrounded size: the same size at a whole pixel of the copy turns the same.
    const int x0 = (copy->w - w) / 2, y0 = (copy->h - h) / 2;
    copy->local = {float(x0), float(y0), turnedW, turnedH};
    copy->origin = {static_cast<int>(at.dst.x) - x0, static_cast<int>(at.dst.y) - y0};
    SDL_GetTextureScaleMode(texture, &copy->scale);
    copy->look = {texture,
                  format,
                  tw,
                  th,
                  copy->scale,
                  turnedW,
                  turnedH,
                  at.angle,
                  at.flip,
                  mode,
                  mode == SDL_BLENDMODE_NONE ? mod : SDL_Color{255, 255, 255, 255},
                  scaled};
    if (Slot* kept = KeptCopy(copy->look)) {
        kept->busy = true;
        kept->lastUsed = _frame;
        copy->slot = kept;
        copy->kept = copy->ok = true;
        copy->claimed.store(true, std::memory_order_relaxed);
        _copies.push_back(std::move(copy));
        return;
    }
    _copies.push_back(std::move(copy));
}

bool TurnedCopies::Prepare(Copy& copy) {
    const int tw = copy.look.tw, th = copy.look.th;
    // The pictures this frame's copies are made from stay within the budget, as the copies' textures
    // do (see SlotFor): past that, a burst of debris is turned as ever.
    const size_t need = size_t(tw) * size_t(th) * 4;
    if (_frameBytes + need > _budget) return false;
    // The pixels are read now: the texture may be let go before a worker gets to them.
    copy.pixels = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, copy.look.format);
    void* pixels = nullptr;
    int pitch = 0;
    if (!copy.pixels || SDL_LockTexture(copy.source, nullptr, &pixels, &pitch) != 0) return false;
    SDL_ConvertPixels(tw, th, copy.look.format, pixels, pitch, copy.look.format, copy.pixels->pixels,
                      copy.pixels->pitch);
    SDL_UnlockTexture(copy.source);

    copy.slot = SlotFor(copy.w, copy.h);
    if (!copy.slot) return false;
    const SDL_Rect part{0, 0, copy.w, copy.h};
    if (SDL_LockTexture(copy.slot->texture, &part, &copy.target, &copy.pitch) != 0) {
        copy.slot->busy = false;
        copy.slot = nullptr;
        return false;
    }
    copy.locked = true;
    _frameBytes += need;
    return true;
}

TurnedCopies::Slot* TurnedCopies::KeptCopy(const Look& look) {
    for (auto& slot : _slots) {
        if (slot->busy || !slot->holds || !slot->held.SameBut(look)) continue;
        // The same texture, turned the same: its pixels decide (a texture let go and another made at
        // the same address holds another picture).
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(look.source, nullptr, &pixels, &pitch) != 0) return nullptr;
        const Uint64 hash = PixelHash(pixels, pitch, look.tw, look.th);
        SDL_UnlockTexture(look.source);
        return hash == slot->held.hash ? slot.get() : nullptr;
    }
    return nullptr;
}

void TurnedCopies::StartTurning() {
    // Within the budget, copies that are drawn scaled come first (one serves the frames after too),
    // then the last to be drawn: the main thread turns the first ones itself anyway.
    for (const bool scaled : {true, false}) {
        for (size_t i = _copies.size(); i-- > _submitted;) {
            Copy& copy = *_copies[i];
            if (!copy.kept && copy.scaled == scaled) copy.made = Prepare(copy);
        }
    }
    // The workers take them in the order they are handed: first those the main thread turned itself
    // last frame (drawn the same again, they are kept from now on), then the last to be drawn first.
    auto wanted = [this](const Copy& copy) {
        return std::any_of(_wantedBefore.begin(), _wantedBefore.end(),
                           [&](const Look& look) { return look.SameBut(copy.look); });
    };
    for (const bool first : {true, false}) {
        for (size_t i = _copies.size(); i-- > _submitted;) {
            Copy* work = _copies[i].get();
            if (work->made && !work->job && wanted(*work) == first)
                work->job = _workers.Submit([work] { work->Turn(); });
        }
    }
    _submitted = _copies.size();
}

bool TurnedCopies::Draw(SDL_Texture* texture, const TurnedPlacement& at, SDL_Color mod, SDL_BlendMode mode) {
    for (size_t i = _next; i < _copies.size(); ++i) {
        Copy& copy = *_copies[i];
        if (copy.drawn || copy.source != texture || !(copy.at == at) || !SameColor(copy.mod, mod) ||
            copy.mode != mode)
            continue;
        if (!copy.job && !copy.kept) return false;  // asked for after the workers started
        copy.drawn = true;
        while (_next < _copies.size() && _copies[_next]->drawn) ++_next;
        if (!copy.kept) {
            // SDL keeps draws in a queue until it has to draw them. What lies under this picture is
            // drawn now, while the workers turn, instead of after all the turned pictures are in.
            SDL_RenderFlush(_sdl);
            if (_wait) {
                copy.job->Finish();
            } else if (!copy.claimed.exchange(true, std::memory_order_acq_rel)) {
                // No worker got to it yet: turned here the usual way, which costs less than turning a
                // copy (SDL turns a see-through picture without blending through a mask). Asked for
                // the same next frame, the workers make it first, and the frames after draw it kept.
                _wanted.push_back(copy.look);
                return false;
            } else {
                copy.job->Wait();  // a worker is at it
            }
            SDL_UnlockTexture(copy.slot->texture);
            copy.locked = false;
        }
        if (!copy.ok) return false;
        // A blended picture is tinted as it is blended, as SDL tints the turned one.
        const bool tintHere = mode == SDL_BLENDMODE_BLEND;
        SDL_SetTextureColorMod(copy.slot->texture, tintHere ? mod.r : 255, tintHere ? mod.g : 255,
                               tintHere ? mod.b : 255);
        SDL_SetTextureAlphaMod(copy.slot->texture, tintHere ? mod.a : 255);
        const SDL_Rect src{0, 0, copy.w, copy.h};
        ++_drawn;
        if (copy.kept) ++_drawnKept;
        if (copy.scaled) {
            // The copy's turned rectangle onto the one asked for, about its centre where SDL turns it
            // (its corner cut to whole pixels, as SDL cuts it), to the nearest whole pixels.
            const float sx = at.dst.w / copy.local.w, sy = at.dst.h / copy.local.h;
            const float cx = std::floor(at.dst.x) + at.dst.w * 0.5f,
                        cy = std::floor(at.dst.y) + at.dst.h * 0.5f;
            const SDL_FRect box{std::round(cx - (copy.local.x + copy.local.w * 0.5f) * sx),
                                std::round(cy - (copy.local.y + copy.local.h * 0.5f) * sy),
                                std::round(float(copy.w) * sx), std::round(float(copy.h) * sy)};
            SDL_SetTextureScaleMode(copy.slot->texture, copy.scale);
            CopyScaled(_sdl, copy.slot->texture, &src, box);
            return true;
        }
        const SDL_Rect dst{copy.origin.x, copy.origin.y, copy.w, copy.h};
        return SDL_RenderCopy(_sdl, copy.slot->texture, &src, &dst) == 0;
    }
    return false;
}

void TurnedCopies::EndFrame() {
    for (auto& copy : _copies) {
        copy->claimed.store(true, std::memory_order_release);
        if (copy->job) copy->job->Finish();  // one no worker has started returns at once
        if (!copy->slot) continue;
        if (copy->locked) SDL_UnlockTexture(copy->slot->texture);
        copy->slot->busy = false;
        if (copy->ok && !copy->kept) {
            copy->slot->holds = true;
            copy->slot->held = copy->look;
        }
    }
    _copies.clear();
    _wantedBefore.swap(_wanted);
    _wanted.clear();
    _next = 0;
    _submitted = 0;
    _frameBytes = 0;
    ++_frame;
    std::erase_if(_slots, [this](const std::unique_ptr<Slot>& slot) {
        if (_frame - slot->lastUsed <= kSlotFrames) return false;
        SDL_DestroyTexture(slot->texture);
        return true;
    });
}

}  // namespace engine
