/*
 * Keeps one render-target texture per owner and tells the caller when its picture must be drawn
 * again. For hands out the texture and stamps the entry with the current frame; EndFrame destroys
 * those not asked for in that frame. The textures belong to this class.
 */
#include "engine/ui/scaled_snapshot.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

VR_REGISTER_COMPONENT(ScaledSnapshot);

SubtreeSnapshots::SubtreeSnapshots(SDL_Renderer* sdl) : _sdl(sdl) {
    const char* env = std::getenv("VR_SUBTREE_SNAPSHOTS");
    _enabled = !(env && std::strcmp(env, "0") == 0);
}

SubtreeSnapshots::~SubtreeSnapshots() {
    for (Entry& e : _entries) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
}

void SubtreeSnapshots::EndFrame() {
    std::erase_if(_entries, [this](Entry& e) {
        if (e.lastFrame == _frame) return false;
        if (e.texture) SDL_DestroyTexture(e.texture);
        return true;
    });
}

// A null result means there is no snapshot to use: switched off, an empty size or a failed
// creation, which is tried again on the next call.
SDL_Texture* SubtreeSnapshots::For(const void* owner, int width, int height, std::uint64_t look,
                                   bool& redraw) {
    redraw = false;
    if (!_enabled || width <= 0 || height <= 0) return nullptr;
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [owner](const Entry& e) { return e.owner == owner; });
    if (it == _entries.end()) {
        _entries.push_back(Entry{owner});
        it = _entries.end() - 1;
    }
    Entry& e = *it;
    e.lastFrame = _frame;
    if (!e.texture || e.width != width || e.height != height) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture =
            SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        e.width = width;
        e.height = height;
        e.known = false;
        if (!e.texture) return nullptr;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    if (!e.known || e.look != look) {
        redraw = true;
        // The look is recorded before anything is drawn, so a caller told to redraw must do it now
        // or call Forget.
        e.look = look;
        e.known = true;
        ++_draws;
    }
    return e.texture;
}

// Keeps the texture but makes the next For ask for a redraw, even with the same look.
void SubtreeSnapshots::Forget(const void* owner) {
    for (Entry& e : _entries) {
        if (e.owner == owner) e.known = false;
    }
}

long SubtreeSnapshots::bytes() const {
    long sum = 0;
    for (const Entry& e : _entries) {
        if (e.texture) sum += long(e.width) * e.height * 4;
    }
    return sum;
}

}  // namespace engine
