#pragma once
// Draws one canvas: its elements from the root down, each object's graphics before its children,
// later siblings over earlier ones, clipped by the masks above them.
#include <SDL.h>

#include <vector>

namespace engine {

class Canvas;
class Graphic;
struct DrawContext;

// What the interface's opaque pictures (a window's panel) fill this frame, gathered from every canvas
// before anything is drawn: the world under them, and the interface's own graphics drawn before them
// (the window's dimming), leave those parts out.
struct InterfaceCovers {
    std::vector<SDL_Rect> rects;
    // Per rectangle, the place in the drawing order of the graphic that fills it (rising).
    std::vector<long> order;
    // The graphics in drawing order, as the covers were gathered; a draw that finds another graphic
    // in a place stops using covers for the frame.
    std::vector<const Graphic*> graphics;
    long drawn = 0;  // graphics drawn so far this frame
    bool valid = true;
    void Clear();
};

// Draws the canvas; with `covers` (gathered for this frame) each graphic leaves out what the ones
// drawn after it cover.
void DrawCanvas(Canvas& canvas, DrawContext& ctx, InterfaceCovers* covers = nullptr);
// Adds what the canvas's opaque pictures fill when it is drawn this frame to `covers` (canvases in the
// order they are drawn).
void AddCanvasCovers(Canvas& canvas, DrawContext& ctx, InterfaceCovers& covers);
// Asks for the pictures of every element of the canvas, hidden ones included, at their drawn sizes.
void PrefetchCanvas(Canvas& canvas, DrawContext& ctx);

}  // namespace engine
