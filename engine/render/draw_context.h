#pragma once
// What a drawable is given when it draws: the SDL renderer, the caches, the matrix from its space to
// window pixels and scratch buffers that are reused from frame to frame.
#include <SDL.h>

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/draw_quad.h"

namespace engine {

class TextureCache;
class TextCache;
class BakedTextureCache;
class SwatchCache;
class TurnedCopies;
class StretchedCopies;
class SubtreeSnapshots;

struct DrawContext {
    SDL_Renderer* sdl = nullptr;
    TextureCache* textures = nullptr;
    TextCache* texts = nullptr;
    BakedTextureCache* baked = nullptr;     // tinted copies of repeated pictures (may be null)
    SwatchCache* swatches = nullptr;        // plain colours for large see-through rectangles (may be null)
    TurnedCopies* turned = nullptr;         // turned pictures made ahead this frame (may be null)
    StretchedCopies* stretched = nullptr;   // stretched pictures copied at their size (may be null)
    SubtreeSnapshots* snapshots = nullptr;  // interface subtrees drawn as one picture while scaled
    DrawStats* stats = nullptr;
    Affine2 worldToScreen;  // world units (y up) to window pixels (y down)
    float pixelsPerUnit = 1;
    Bounds view;  // the part of the world on screen
    std::vector<SDL_Vertex>* vertices = nullptr;
    std::vector<int>* indices = nullptr;
    // Window rectangles that opaque pictures drawn later in the frame cover: what falls inside them
    // need not be drawn.
    std::span<const SDL_Rect> covers;
};

}  // namespace engine
