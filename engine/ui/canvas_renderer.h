#pragma once
// Draws one canvas: its elements from the root down, each object's graphics before its children,
// later siblings over earlier ones, clipped by the masks above them.
#include <SDL.h>

#include <vector>

namespace engine {

class Canvas;
struct DrawContext;

void DrawCanvas(Canvas& canvas, DrawContext& ctx);
// Adds to `covers` the window rectangles that the canvas's opaque pictures (a window's panel) fill
// when it is drawn this frame: what is drawn before the canvas need not be drawn there.
void AddCanvasCovers(Canvas& canvas, DrawContext& ctx, std::vector<SDL_Rect>& covers);
// Asks for the pictures of every element of the canvas, hidden ones included, at their drawn sizes.
void PrefetchCanvas(Canvas& canvas, DrawContext& ctx);

}  // namespace engine
