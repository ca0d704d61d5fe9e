#pragma once
// Draws one canvas: its elements from the root down, each object's graphics before its children,
// later siblings over earlier ones, clipped by the masks above them.
namespace engine {

class Canvas;
struct DrawContext;

void DrawCanvas(Canvas& canvas, DrawContext& ctx);
// Asks for the pictures of every element of the canvas, hidden ones included, at their drawn sizes.
void PrefetchCanvas(Canvas& canvas, DrawContext& ctx);

}  // namespace engine
