#pragma once
// Marks an interface element that is drawn as one picture while it is scaled (a window growing in or
// shrinking away): it and everything under it are drawn once at their own size into a texture, and
// that texture is drawn scaled in each frame of the animation instead of every picture and label under
// it, each scaled and blended on its own. The texture is drawn again in the frame after anything under
// the element changes how it looks (a label's text, a picture, a colour, the layout, a child switched
// on or off); once the element is back at its own size it is drawn as usual again and the texture goes
// (see SubtreeSnapshots).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class ScaledSnapshot : public Component {
    VR_COMPONENT(ScaledSnapshot)
public:
    void Fields(FieldVisitor&) override {}
};

// The textures of the elements drawn as one picture, kept by the renderer while they are drawn so: a
// texture not drawn in a frame goes at its end.
class SubtreeSnapshots {
public:
    // VR_SUBTREE_SNAPSHOTS=0 draws every element as usual, to compare.
    explicit SubtreeSnapshots(SDL_Renderer* sdl);
    ~SubtreeSnapshots();
    SubtreeSnapshots(const SubtreeSnapshots&) = delete;
    SubtreeSnapshots& operator=(const SubtreeSnapshots&) = delete;

    bool enabled() const { return _enabled; }
    void BeginFrame() { ++_frame; }
    // After the frame's drawing: the textures not drawn in it go.
    void EndFrame();
    // The texture of `owner`, `width` x `height` pixels, for a subtree that looks as `look` says;
    // `redraw` is set when it must be drawn (new, or it looked otherwise). Null when none can be made.
    SDL_Texture* For(const void* owner, int width, int height, std::uint64_t look, bool& redraw);
    // The texture's look cannot be known: it is drawn again next time.
    void Forget(const void* owner);

    long bytes() const;
    long draws() const { return _draws; }  // subtrees drawn into textures so far

private:
    struct Entry {
        const void* owner = nullptr;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t look = 0;
        bool known = false;
        long lastFrame = 0;
    };
    SDL_Renderer* _sdl;
    bool _enabled = true;
    long _frame = 0;
    long _draws = 0;
    std::vector<Entry> _entries;
};

}  // namespace engine
