#pragma once
// A scaled, upright copy of a texture onto the render target, of which only the part inside the target
// is drawn. The software renderer copies a scaled picture that reaches past the target's edges by first
// scaling all of it into a new surface of its full drawn size, allocated, cleared and freed on every
// draw: a story picture zoomed a little past a 1920x1080 window made and threw away 10 MB a frame and
// took half the frame. Here the source is cut to the pixels that land inside, rounded to whole source
// pixels, so the picture moves by at most about half a pixel: the renderer's own whole-pixel rounding.
#include <SDL.h>

namespace engine {

// `src` null: the whole texture. `dst` in the target's pixels, as for SDL_RenderCopyF.
void CopyScaled(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst);

}  // namespace engine
