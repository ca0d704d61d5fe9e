#pragma once
// Cutting outlines into pieces physics and drawing can use: triangles for meshes, convex pieces of at
// most a few corners for Box2D (which takes only convex polygons of up to eight vertices).
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Twice the enclosed area would be the shoelace sum; this is the area itself, positive when the
// outline runs counter-clockwise.
float PolygonSignedArea(const std::vector<Vec2>& outline);

// True when every corner turns the same way (collinear corners allowed).
bool IsConvexPolygon(const std::vector<Vec2>& outline);

// Ear clipping of a simple outline of either winding: appends three indices into `outline` per
// triangle to `indices`, each triangle counter-clockwise. Collinear corners are skipped. Returns false
// (leaving what it had produced so far) when the outline crosses itself.
bool TriangulatePolygon(const std::vector<Vec2>& outline, std::vector<int>& indices);

// Convex pieces (counter-clockwise, at most `maxVertices` corners each) that together cover a simple
// outline: the triangles of TriangulatePolygon merged greedily across shared edges. Returns false when
// the outline cannot be triangulated.
bool DecomposeIntoConvexPieces(const std::vector<Vec2>& outline, int maxVertices,
                               std::vector<std::vector<Vec2>>& pieces);

}  // namespace engine
