#pragma once
// A textured triangle of the ground's edge strip, cut into window rectangles by what the picture rows
// under them hold. The strip's picture is see-through above and below a band of fully covered rows, and
// SDL's software renderer blends every pixel of a triangle, several times slower than it copies one
// from a picture in the window's own layout. Drawing the same triangle once per rectangle, with the
// rectangle as the clip, keeps every pixel exactly where and what it was: SDL still lights the pixels
// of the whole triangle and looks their texels up through the triangle's own corners; the clip only
// leaves out the pixels outside the rectangle. So the rectangles where every pixel shows a fully
// covered row are copied from the window-layout picture without blending, those that show only empty
// rows are left out, and only the rest blends.
//
// Which texel a pixel shows follows SDL's own arithmetic: corners truncated to whole pixels, texture
// coordinates truncated to whole texels with the triangle's largest ones held one texel in, and the
// texel at the pixel's centre rounded down.
#include <SDL.h>

#include <vector>

namespace engine {

// What a picture holds: [visibleFrom, visibleTo) are the rows with anything in them, [opaqueFrom, opaqueTo)
// rows fully covered (none when opaqueTo <= opaqueFrom). With `blocks`, finer: for each row, one
// PictureBlock per `blockWidth` columns (the last block may be narrower), row after row.
enum class PictureBlock : Uint8 { Empty, Mixed, Covered };
struct PictureRows {
    int width = 0, height = 0;
    int visibleFrom = 0, visibleTo = 0;
    int opaqueFrom = 0, opaqueTo = 0;
    const PictureBlock* blocks = nullptr;
    int blockWidth = 0;
};

// The blocks of an ARGB8888 picture (`pixels`, `width` to a row) for PictureRows::blocks.
void FindPictureBlocks(const Uint32* pixels, int width, int height, int blockWidth,
                       std::vector<PictureBlock>& out);

struct TriangleBand {
    SDL_Rect rect{0, 0, 0, 0};  // window pixels
    bool opaque = false;        // every pixel of the triangle in it shows a fully covered row
};

// Appends to `out` the rectangles inside `clip` that together hold every pixel the triangle a, b, c
// (window positions, texture coordinates 0..1 of `rows`) lights in `clip` and shows something at; a
// rectangle is opaque when every such pixel in it shows a fully covered texel.
// False when the triangle is too large to be followed exactly; nothing is appended then, and the caller
// draws it whole.
bool CutTriangleByRows(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const PictureRows& rows,
                       const SDL_Rect& clip, std::vector<TriangleBand>& out);

}  // namespace engine
