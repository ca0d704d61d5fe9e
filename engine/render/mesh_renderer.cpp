#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/baked_texture_cache.h"
#include "engine/render/draw_context.h"
#include "engine/render/mesh.h"
#include "engine/render/texture_cache.h"
#include "engine/render/triangle_bands.h"

namespace engine {

VR_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::OnEnable() {
    RenderRegistry::Of(gameObject().world()).meshes.Add(this);
}
void MeshRenderer::OnDisable() {
    RenderRegistry::Of(gameObject().world()).meshes.Remove(this);
}

MeshSource* MeshRenderer::source() const {
    return gameObject().GetComponent<MeshSource>();
}

int MeshRenderer::MeshCount() const {
    MeshSource* s = source();
    return s ? s->MeshCount() : 0;
}

int MeshRenderer::MeshSortingOrder(int index) const {
    MeshSource* s = source();
    return sortingOrder + (s && index < s->MeshCount() ? s->GetMesh(index).sortingOrder : 0);
}

void MeshRenderer::Refresh(MeshSource& s) {
    const int count = std::max(0, s.MeshCount());
    if (_built && _version == s.MeshVersion() && static_cast<int>(_geometry.size()) == count) return;
    _geometry.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) BuildTiledGeometry(s.GetMesh(i), _geometry[static_cast<size_t>(i)]);
    _version = s.MeshVersion();
    _built = true;
    ++_rebuilds;
}

Bounds MeshRenderer::bounds() const {
    MeshSource* s = source();
    if (!s) return {};
    const_cast<MeshRenderer*>(this)->Refresh(*s);
    Affine2 m = transform().LocalToWorld();
    bool any = false;
    Bounds all;
    for (auto& g : _geometry) {
        if (g.empty()) continue;
        Vec2 lo = g.localBounds.min(), hi = g.localBounds.max();
        Vec2 c[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
        Bounds b = Bounds::Around(c, 4);
        if (!any) {
            all = b;
        } else {
            Vec2 p[4] = {all.min(), all.max(), b.min(), b.max()};
            all = Bounds::Around(p, 4);
        }
        any = true;
    }
    return all;
}

namespace {

// The pixel size of one repeat of the picture on screen: the picture is rasterised at exactly that
// size, so tiles line up.
Vec2 TilePixels(const TiledGeometry& g, const Affine2& m) {
    return {m.ApplyVector({g.unitsPerTile.x, 0}).Length(), m.ApplyVector({0, g.unitsPerTile.y}).Length()};
}

bool IsUpright(const Affine2& m) {
    const float scale = std::max(std::fabs(m.a) + std::fabs(m.b), std::fabs(m.c) + std::fabs(m.d));
    return std::fabs(m.b) <= 1e-5f * scale && std::fabs(m.c) <= 1e-5f * scale && m.a > 0 && m.d < 0;
}

// One side of a tile rectangle: window pixels and texture pixels. Edges are cut at whole pixels the
// way SDL places triangle corners, so rectangles meet each other and the triangles beside them
// without gaps; a part drawn at nearly its own size is copied pixel for pixel.
void Side(float from, float to, float uvFrom, float uvTo, int texSize, int& dst, int& dstLen, int& src,
          int& srcLen) {
    dst = static_cast<int>(std::floor(from));
    dstLen = static_cast<int>(std::floor(to)) - dst;
    src = static_cast<int>(std::lround(uvFrom * float(texSize)));
    srcLen = static_cast<int>(std::lround(uvTo * float(texSize))) - src;
    if (std::abs(srcLen - dstLen) <= 1) srcLen = dstLen;
    src = std::clamp(src, 0, std::max(0, texSize - srcLen));
    srcLen = std::min(srcLen, texSize);
}

// Whether a tile rectangle may reach into the window.
bool OnScreen(const Affine2& m, const TileRect& r, int outputW, int outputH) {
    const Vec2 p0 = m.Apply({r.local.x, r.local.y + r.local.height});  // top left on screen
    const Vec2 p1 = m.Apply({r.local.x + r.local.width, r.local.y});   // bottom right
    return !(p1.x < 0 || p0.x > float(outputW) || p1.y < 0 || p0.y > float(outputH));
}

// Where an upright tile rectangle lands in the window (`dst`) and which part of a `texW` x `texH` picture
// it shows (`src`); false when it shows nothing.
bool TileSides(const Affine2& m, const TileRect& r, int texW, int texH, int outputW, int outputH,
               SDL_Rect& dst, SDL_Rect& src) {
    if (!OnScreen(m, r, outputW, outputH)) return false;
    const Vec2 p0 = m.Apply({r.local.x, r.local.y + r.local.height});
    const Vec2 p1 = m.Apply({r.local.x + r.local.width, r.local.y});
    Side(p0.x, p1.x, r.uvTopLeft.x, r.uvBottomRight.x, texW, dst.x, dst.w, src.x, src.w);
    Side(p0.y, p1.y, r.uvTopLeft.y, r.uvBottomRight.y, texH, dst.y, dst.h, src.y, src.h);
    return dst.w > 0 && dst.h > 0 && (texW == 0 || (src.w > 0 && src.h > 0));
}

// Joins the rectangles from `first` on that continue each other (a column of tiles, then a row of
// columns of one height), so that a picture under them is cut into few pieces.
void JoinCovers(std::vector<SDL_Rect>& covers, size_t first) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = first; i < covers.size(); ++i) {
            for (size_t j = i + 1; j < covers.size(); ++j) {
                SDL_Rect& a = covers[i];
                const SDL_Rect& b = covers[j];
                const bool column = a.x == b.x && a.w == b.w && (a.y + a.h == b.y || b.y + b.h == a.y);
                const bool row = a.y == b.y && a.h == b.h && (a.x + a.w == b.x || b.x + b.w == a.x);
                if (!column && !row) continue;
                SDL_UnionRect(&a, &b, &a);
                covers[j] = covers.back();
                covers.pop_back();
                joined = true;
                --j;
            }
        }
    }
}

// Copies `src` of `texture` over `dst`. A tile whose window span is a pixel longer than its picture (its
// width on screen falls between whole pixels) is copied at its own size and its last column or row
// once more beside it: the software renderer would otherwise rescale the whole tile, through a scratch
// picture wherever it crosses the window's border, several times slower than a plain copy.
void CopyTile(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
              DrawStats& stats) {
    const int extraW = dst.w - src.w, extraH = dst.h - src.h;
    if (extraW < 0 || extraW > 1 || extraH < 0 || extraH > 1) {
        SDL_RenderCopy(sdl, texture, &src, &dst);
        ++stats.drawCalls;
        return;
    }
    auto copy = [&](int x, int y, int w, int h, int toX, int toY) {
        const SDL_Rect from{x, y, w, h}, to{toX, toY, w, h};
        SDL_RenderCopy(sdl, texture, &from, &to);
        ++stats.drawCalls;
    };
    const int lastX = src.x + src.w - 1, lastY = src.y + src.h - 1;
    copy(src.x, src.y, src.w, src.h, dst.x, dst.y);
    if (extraW) copy(lastX, src.y, 1, src.h, dst.x + src.w, dst.y);
    if (extraH) copy(src.x, lastY, src.w, 1, dst.x, dst.y + src.h);
    if (extraW && extraH) copy(lastX, lastY, 1, 1, dst.x + src.w, dst.y + src.h);
}

// Whether CopyTile copies `src` to `dst` at its own size (give or take the repeated last column or row).
bool NearlyOwnSize(const SDL_Rect& src, const SDL_Rect& dst) {
    return dst.w - src.w >= 0 && dst.w - src.w <= 1 && dst.h - src.h >= 0 && dst.h - src.h <= 1;
}

// How far, in window pixels, each triangle of an opaque mesh is pushed out past its edges. SDL's
// software triangle filler does not always light the pixels along an edge two triangles share, and a
// hairline of sky then shows through the ground; overlapping neighbours by a little more than half a
// pixel closes every such seam, and over an opaque picture the overlap cannot be seen.
constexpr float kSeamOverlap = 0.6f;
// A corner never moves further than this many times the overlap (sharp corners of thin slivers).
constexpr float kMaxCornerShift = 3.0f;

// The triangle a, b, c grown by `d` pixels on every side, texture coordinates and colours carried on
// by the triangle's own mapping so the picture does not shift.
// Texture coordinates are held half a texel inside the picture: SDL's software filler reads one texel
// past the last row or column for a coordinate of exactly 1.
SDL_FPoint Inside(SDL_FPoint uv, Vec2 inset) {
    return {std::clamp(uv.x, inset.x, 1 - inset.x), std::clamp(uv.y, inset.y, 1 - inset.y)};
}

// The triangle a, b, c grown by `d` pixels on every side and cut to `clip` (window pixels), appended
// to `out` as a fan. Texture coordinates and colours follow the triangle's own mapping, so the picture
// does not move. SDL's software filler also loses pixels of triangles that reach far past the window,
// which the cut avoids.
void GrowAndClip(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float d, Vec2 inset,
                 const Rect& clip, std::vector<SDL_Vertex>& out) {
    const Vec2 p[3] = {
        {a.position.x, a.position.y}, {b.position.x, b.position.y}, {c.position.x, c.position.y}};
    const float twiceArea = Vec2::Cross(p[1] - p[0], p[2] - p[0]);
    if (std::fabs(twiceArea) < 1e-4f) return;  // no pixel to light
    const float sign = twiceArea > 0 ? 1.0f : -1.0f;
    // Corners of the grown triangle: each moves out along both its edges' outward normals, to where
    // the shifted edges meet (no further than kMaxCornerShift times the overlap at a sharp corner).
    std::array<Vec2, 8> poly{}, next{};
    int count = 3;
    for (int i = 0; i < 3; ++i) {
        const Vec2 prev = p[(i + 2) % 3], here = p[i], after = p[(i + 1) % 3];
        const Vec2 e1 = (here - prev).Normalized(), e2 = (after - here).Normalized();
        const Vec2 n1{e1.y * sign, -e1.x * sign}, n2{e2.y * sign, -e2.x * sign};
        Vec2 bisector = n1 + n2;
        const float len = bisector.Length();
        poly[i] = here;
        if (len < 1e-4f) continue;
        bisector = bisector * (1.0f / len);
        const float cosine = std::max(Vec2::Dot(bisector, n1), 1.0f / kMaxCornerShift);
        poly[i] = here + bisector * (d / cosine);
    }
    // Cut against the four sides of the clip rectangle.
    auto cut = [&](auto inside, auto cross) {
        int n = 0;
        for (int i = 0; i < count && n < 8; ++i) {
            const Vec2 cur = poly[i], nxt = poly[(i + 1) % count];
            const bool curIn = inside(cur), nxtIn = inside(nxt);
            if (curIn) next[n++] = cur;
            if (curIn != nxtIn && n < 8) next[n++] = cross(cur, nxt);
        }
        poly = next;
        count = n;
    };
    const float x0 = clip.x, x1 = clip.x + clip.width, y0 = clip.y, y1 = clip.y + clip.height;
    auto atX = [](Vec2 u, Vec2 v, float x) { return Vec2{x, u.y + (v.y - u.y) * (x - u.x) / (v.x - u.x)}; };
    auto atY = [](Vec2 u, Vec2 v, float y) { return Vec2{u.x + (v.x - u.x) * (y - u.y) / (v.y - u.y), y}; };
    cut([&](Vec2 q) { return q.x >= x0; }, [&](Vec2 u, Vec2 v) { return atX(u, v, x0); });
    cut([&](Vec2 q) { return q.x <= x1; }, [&](Vec2 u, Vec2 v) { return atX(u, v, x1); });
    cut([&](Vec2 q) { return q.y >= y0; }, [&](Vec2 u, Vec2 v) { return atY(u, v, y0); });
    cut([&](Vec2 q) { return q.y <= y1; }, [&](Vec2 u, Vec2 v) { return atY(u, v, y1); });
    if (count < 3) return;
    auto vertexAt = [&](Vec2 q) {
        // Barycentric coordinates of q in the original triangle.
        const float s = Vec2::Cross(q - p[0], p[2] - p[0]) / twiceArea;
        const float t = Vec2::Cross(p[1] - p[0], q - p[0]) / twiceArea;
        const float r = 1 - s - t;
        auto mix = [&](float u, float v, float w) { return r * u + s * v + t * w; };
        auto channel = [&](Uint8 u, Uint8 v, Uint8 w) {
            return static_cast<Uint8>(std::clamp(std::lround(mix(float(u), float(v), float(w))), 0L, 255L));
        };
        SDL_Vertex out{{q.x, q.y},
                       {channel(a.color.r, b.color.r, c.color.r), channel(a.color.g, b.color.g, c.color.g),
                        channel(a.color.b, b.color.b, c.color.b), channel(a.color.a, b.color.a, c.color.a)},
                       {mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x),
                        mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)}};
        out.tex_coord = Inside(out.tex_coord, inset);
        return out;
    };
    const SDL_Vertex first = vertexAt(poly[0]);
    SDL_Vertex previous = vertexAt(poly[1]);
    for (int i = 2; i < count; ++i) {
        const SDL_Vertex current = vertexAt(poly[i]);
        out.push_back(first);
        out.push_back(previous);
        out.push_back(current);
        previous = current;
    }
}

// A turned tile as two triangles, in `color`.
void PushQuad(const Affine2& m, const TileRect& r, SDL_Color color, std::vector<SDL_Vertex>& verts,
              std::vector<int>& indices) {
    const int base = static_cast<int>(verts.size());
    const Vec2 q[4] = {m.Apply({r.local.x, r.local.y}), m.Apply({r.local.x + r.local.width, r.local.y}),
                       m.Apply({r.local.x + r.local.width, r.local.y + r.local.height}),
                       m.Apply({r.local.x, r.local.y + r.local.height})};
    const Vec2 uv[4] = {
        {r.uvTopLeft.x, r.uvBottomRight.y}, r.uvBottomRight, {r.uvBottomRight.x, r.uvTopLeft.y}, r.uvTopLeft};
    for (int k = 0; k < 4; ++k) verts.push_back({{q[k].x, q[k].y}, color, {uv[k].x, uv[k].y}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Whether SDL's software renderer takes the triangles `prev` and `cur` (indices into `verts`), met one
// after the other in a call, for an upright rectangle that it copies as one: they share two corners,
// and the corners it picks make a rectangle in one colour. The same tests as SDL makes, in its order.
bool TakenForRectangle(const std::vector<SDL_Vertex>& verts, const int* prev, const int* cur) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += prev[j] == cur[0] || prev[j] == cur[1] || prev[j] == cur[2];
    if (shared != 2) return false;
    auto at = [&](int k) { return verts[size_t(k)].position; };
    const SDL_FPoint p0 = at(cur[0]), p1 = at(cur[1]), p2 = at(cur[2]);
    int topLeft, bottomRight;
    if (p0.x <= p1.x && p0.y <= p1.y) {
        topLeft = p0.x <= p2.x && p0.y <= p2.y ? cur[0] : cur[2];
    } else {
        topLeft = p1.x <= p2.x && p1.y <= p2.y ? cur[1] : cur[2];
    }
    if (p0.x >= p1.x && p0.y >= p1.y) {
        bottomRight = p0.x >= p2.x && p0.y >= p2.y ? cur[0] : cur[2];
    } else {
        bottomRight = p1.x >= p2.x && p1.y >= p2.y ? cur[1] : cur[2];
    }
    auto other = [&](const int* tri) {
        if (tri[0] != topLeft && tri[0] != bottomRight) return tri[0];
        if (tri[1] != topLeft && tri[1] != bottomRight) return tri[1];
        return tri[2];
    };
    const int third = other(cur), fourth = other(prev);
    const SDL_FPoint a = at(topLeft), b = at(bottomRight);
    auto corner = [&](SDL_FPoint q) { return (a.x == q.x && b.y == q.y) || (a.y == q.y && b.x == q.x); };
    if (!corner(at(third)) || !corner(at(fourth))) return false;
    auto colour = [&](int k) {
        const SDL_Color c = verts[size_t(k)].color;
        return std::array<Uint8, 4>{c.r, c.g, c.b, c.a};
    };
    return colour(topLeft) == colour(bottomRight) && colour(topLeft) == colour(third) &&
           colour(topLeft) == colour(fourth);
}

// Whether every texture coordinate lies in the picture (SDL refuses a call with any outside).
bool UvInside(const std::vector<SDL_Vertex>& verts) {
    return std::all_of(verts.begin(), verts.end(), [](const SDL_Vertex& v) {
        return v.tex_coord.x >= 0 && v.tex_coord.y >= 0 && v.tex_coord.x <= 1 && v.tex_coord.y <= 1;
    });
}

}  // namespace

void MeshRenderer::Prefetch(DrawContext& ctx) {
    MeshSource* s = source();
    if (!s || color.a <= 0 || !ctx.textures) return;
    Refresh(*s);
    const Affine2 m = ctx.worldToScreen * transform().LocalToWorld();
    for (size_t i = 0; i < _geometry.size(); ++i) {
        const Mesh& mesh = s->GetMesh(static_cast<int>(i));
        if (mesh.texture.empty() || _geometry[i].empty()) continue;
        const Vec2 tile = TilePixels(_geometry[i], m);
        ctx.textures->Prefetch(mesh.texture, tile.x, tile.y, filter, true);
    }
}

bool MeshRenderer::InView(const DrawContext& ctx, const TiledGeometry& g) const {
    const Affine2 world = transform().LocalToWorld();
    const Vec2 lo = g.localBounds.min(), hi = g.localBounds.max();
    const Vec2 corners[4] = {world.Apply(lo), world.Apply({hi.x, lo.y}), world.Apply(hi),
                             world.Apply({lo.x, hi.y})};
    return Bounds::Around(corners, 4).Intersects(ctx.view);
}

void MeshRenderer::AddCovers(DrawContext& ctx, int meshIndex, std::vector<SDL_Rect>& covers) {
    MeshSource* s = source();
    if (!s || color.a < 1 || !ctx.textures) return;
    Refresh(*s);
    if (meshIndex < 0 || meshIndex >= static_cast<int>(_geometry.size())) return;
    const TiledGeometry& g = _geometry[static_cast<size_t>(meshIndex)];
    const Mesh& mesh = s->GetMesh(meshIndex);
    if (g.rects.empty() || mesh.texture.empty() || !InView(ctx, g)) return;
    const Affine2 m = ctx.worldToScreen * transform().LocalToWorld();
    if (!IsUpright(m)) return;
    // Only a raster Draw is sure to pick: one kept already at this size.
    const Vec2 tile = TilePixels(g, m);
    const TextureRaster* raster =
        ctx.textures->Peek(mesh.texture, tile.x, tile.y, filter, true, false, TextureCache::kUntinted);
    if (!raster || !raster->texture || !raster->opaque) return;
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(ctx.sdl, &outputW, &outputH);
    const SDL_Rect window{0, 0, outputW, outputH};
    const size_t first = covers.size();
    for (const TileRect& r : g.rects) {
        if (r.color.a * color.a < 1) continue;
        SDL_Rect dst, src, shown;
        if (TileSides(m, r, raster->width, raster->height, outputW, outputH, dst, src) &&
            SDL_IntersectRect(&dst, &window, &shown))
            covers.push_back(shown);
    }
    JoinCovers(covers, first);
}

void MeshRenderer::Draw(DrawContext& ctx, int meshIndex) {
    MeshSource* s = source();
    if (!s || color.a <= 0) return;
    Refresh(*s);
    if (meshIndex < 0 || meshIndex >= static_cast<int>(_geometry.size())) return;
    const TiledGeometry& g = _geometry[static_cast<size_t>(meshIndex)];
    const Mesh& mesh = s->GetMesh(meshIndex);
    if (g.empty() || !InView(ctx, g)) return;
    const Affine2 m = ctx.worldToScreen * transform().LocalToWorld();
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(ctx.sdl, &outputW, &outputH);

    const TextureRaster* raster = nullptr;
    if (!mesh.texture.empty()) {
        const Vec2 tile = TilePixels(g, m);
        raster = ctx.textures->Get(mesh.texture, tile.x, tile.y, filter, true);
        if (!raster) return;
        SDL_SetTextureColorMod(raster->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(raster->texture, 255);
    }
    SDL_Texture* texture = raster ? raster->texture : nullptr;
    auto tint = [&](Color c) { return Color{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a}; };

    auto& verts = *ctx.vertices;
    auto& visible = *ctx.indices;
    verts.resize(g.vertices.size());
    for (size_t i = 0; i < g.vertices.size(); ++i) {
        const TiledVertex& v = g.vertices[i];
        Vec2 p = m.Apply(v.position);
        verts[i] = {{p.x, p.y}, ToSdlColor(tint(v.color)), {v.uv.x, v.uv.y}};
    }
    visible.clear();
    // Only the triangles that touch the window go to SDL; a terrain chunk is mostly off screen.
    for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const SDL_FPoint& a = verts[size_t(g.indices[t])].position;
        const SDL_FPoint& b = verts[size_t(g.indices[t + 1])].position;
        const SDL_FPoint& c = verts[size_t(g.indices[t + 2])].position;
        if (std::max({a.x, b.x, c.x}) < 0 || std::min({a.x, b.x, c.x}) > float(outputW) ||
            std::max({a.y, b.y, c.y}) < 0 || std::min({a.y, b.y, c.y}) > float(outputH)) {
            continue;
        }
        visible.insert(visible.end(), {g.indices[t], g.indices[t + 1], g.indices[t + 2]});
    }

    if (texture && ctx.baked && g.oneColor) {
        const SDL_Color c = ToSdlColor(tint(g.color));
        if (c.a == 255) {
            if (const BakedTexture* baked = ctx.baked->Get(*raster, c)) {
                const SDL_Color avg = raster->average;
                const SDL_Color under{Uint8(avg.r * c.r / 255), Uint8(avg.g * c.g / 255),
                                      Uint8(avg.b * c.b / 255), 255};
                DrawBaked(ctx, g, *baked, under, m, outputW, outputH);
                return;
            }
        }
    }

    const bool opaque = color.a >= 1 && (texture ? raster->opaque : true);
    const bool upright = IsUpright(m);
    for (const TileRect& r : g.rects) {
        const Color c = tint(r.color);
        if (!upright) {
            // Turned: the rectangle goes with the triangles.
            if (OnScreen(m, r, outputW, outputH)) PushQuad(m, r, ToSdlColor(c), verts, visible);
            continue;
        }
        SDL_Rect dst, src;
        if (!TileSides(m, r, texture ? raster->width : 0, texture ? raster->height : 0, outputW, outputH, dst,
                       src))
            continue;
        if (!texture) {
            SDL_Color sc = ToSdlColor(c);
            SDL_SetRenderDrawColor(ctx.sdl, sc.r, sc.g, sc.b, sc.a);
            SDL_RenderFillRect(ctx.sdl, &dst);
        } else {
            SDL_Color sc = ToSdlColor(c);
            SDL_SetTextureColorMod(texture, sc.r, sc.g, sc.b);
            SDL_SetTextureAlphaMod(texture, sc.a);
            SDL_SetTextureBlendMode(texture,
                                    raster->opaque && sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            CopyTile(ctx.sdl, texture, src, dst, *ctx.stats);
            continue;
        }
        ++ctx.stats->drawCalls;
    }
    if (visible.empty()) return;
    if (opaque) {
        // Every triangle gets corners of its own, grown to overlap its neighbours.
        const Vec2 inset =
            raster ? Vec2{0.5f / float(std::max(raster->width, 1)), 0.5f / float(std::max(raster->height, 1))}
                   : Vec2{};
        const Rect clip{-1, -1, float(outputW) + 2, float(outputH) + 2};
        _grown.clear();
        for (size_t t = 0; t + 2 < visible.size(); t += 3) {
            GrowAndClip(verts[size_t(visible[t])], verts[size_t(visible[t + 1])],
                        verts[size_t(visible[t + 2])], kSeamOverlap, inset, clip, _grown);
        }
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // Blended even when opaque: SDL's software triangle filler is several times slower without.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (opaque && texture) {
        // SDL's software filler still leaves the odd pixel of a textured triangle unlit along its edges;
        // the picture's mean colour laid under the ground first keeps the sky from showing through.
        _under.resize(visible.size());
        for (size_t i = 0; i < visible.size(); ++i) {
            const SDL_Vertex& v = verts[size_t(visible[i])];
            const SDL_Color avg = raster->average;
            _under[i] = {v.position,
                         {Uint8(avg.r * v.color.r / 255), Uint8(avg.g * v.color.g / 255),
                          Uint8(avg.b * v.color.b / 255), 255},
                         {0, 0}};
        }
        SDL_BlendMode before = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(ctx.sdl, &before);
        SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(ctx.sdl, nullptr, _under.data(), static_cast<int>(_under.size()), nullptr, 0);
        SDL_SetRenderDrawBlendMode(ctx.sdl, before);
    }
    if (opaque) {
        SDL_RenderGeometry(ctx.sdl, texture, _grown.data(), static_cast<int>(_grown.size()), nullptr, 0);
    } else {
        SDL_RenderGeometry(ctx.sdl, texture, verts.data(), static_cast<int>(verts.size()), visible.data(),
                           static_cast<int>(visible.size()));
    }
    ++ctx.stats->drawCalls;
    ctx.stats->trianglesDrawn += static_cast<long>(visible.size() / 3);
}

void MeshRenderer::DrawBaked(DrawContext& ctx, const TiledGeometry& g, const BakedTexture& baked,
                             SDL_Color under, const Affine2& m, int outputW, int outputH) {
    auto& verts = *ctx.vertices;
    auto& visible = *ctx.indices;
    const SDL_Color white{255, 255, 255, 255};
    for (SDL_Vertex& v : verts) v.color = white;
    const bool opaque = baked.allOpaque();
    const bool upright = IsUpright(m);
    for (const TileRect& r : g.rects) {
        if (!upright) {
            if (OnScreen(m, r, outputW, outputH)) PushQuad(m, r, white, verts, visible);
            continue;
        }
        SDL_Rect dst, src;
        if (!TileSides(m, r, baked.width, baked.height, outputW, outputH, dst, src)) continue;
        // Copied at its own size: the picture's pixels as they are, rows by what they hold.
        const bool ownSize = NearlyOwnSize(src, dst);
        auto copyRows = [&](SDL_Texture* texture, int from, int to) {
            from = std::max(from, src.y);
            to = std::min(to, src.y + src.h);
            if (to <= from) return;
            const int extraRow = to == src.y + src.h ? dst.h - src.h : 0;
            SDL_Rect s{src.x, from, src.w, to - from};
            SDL_Rect d{dst.x, dst.y + (from - src.y), dst.w, to - from + extraRow};
            CopyTile(ctx.sdl, texture, s, d, *ctx.stats);
        };
        if (opaque && ownSize) {
            copyRows(baked.opaque, src.y, src.y + src.h);
        } else if (!baked.opaque || !ownSize) {
            if (!ownSize) {
                SDL_RenderCopy(ctx.sdl, opaque ? baked.opaque : baked.blended, &src, &dst);
                ++ctx.stats->drawCalls;
            } else {
                copyRows(baked.blended, baked.visibleFrom, baked.visibleTo);
            }
        } else {
            copyRows(baked.blended, baked.visibleFrom, baked.opaqueFrom);
            copyRows(baked.opaque, baked.opaqueFrom, baked.opaqueTo);
            copyRows(baked.blended, baked.opaqueTo, baked.visibleTo);
        }
    }
    if (visible.empty()) return;

    if (opaque) {
        // As with a tinted picture: the mean colour laid under the triangles, grown over their seams.
        const Vec2 inset{0.5f / float(baked.width), 0.5f / float(baked.height)};
        const Rect clip{-1, -1, float(outputW) + 2, float(outputH) + 2};
        _grown.clear();
        for (size_t t = 0; t + 2 < visible.size(); t += 3) {
            GrowAndClip(verts[size_t(visible[t])], verts[size_t(visible[t + 1])],
                        verts[size_t(visible[t + 2])], kSeamOverlap, inset, clip, _grown);
        }
        _under.resize(visible.size());
        for (size_t i = 0; i < visible.size(); ++i) {
            _under[i] = {verts[size_t(visible[i])].position, under, {0, 0}};
        }
        SDL_BlendMode before = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(ctx.sdl, &before);
        SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(ctx.sdl, nullptr, _under.data(), static_cast<int>(_under.size()), nullptr, 0);
        SDL_SetRenderDrawBlendMode(ctx.sdl, before);
        SDL_RenderGeometry(ctx.sdl, baked.opaque, _grown.data(), static_cast<int>(_grown.size()), nullptr, 0);
        ctx.stats->drawCalls += 2;
        ctx.stats->trianglesDrawn += static_cast<long>(visible.size() / 3);
        return;
    }

    // A picture with transparent parts (an edge strip) blends, but without a colour to multiply in.
    DrawStrip(ctx, baked, outputW, outputH);
    ctx.stats->trianglesDrawn += static_cast<long>(visible.size() / 3);
}

void MeshRenderer::DrawStrip(DrawContext& ctx, const BakedTexture& baked, int outputW, int outputH) {
    const auto& verts = *ctx.vertices;
    const auto& visible = *ctx.indices;
    auto whole = [&](size_t from, size_t to) {
        SDL_RenderGeometry(ctx.sdl, baked.blended, verts.data(), static_cast<int>(verts.size()),
                           visible.data() + 3 * from, static_cast<int>(3 * (to - from)));
        ++ctx.stats->drawCalls;
    };
    const size_t count = visible.size() / 3;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(ctx.sdl, &scaleX, &scaleY);
    const bool rowsDiffer = baked.opaque || baked.visibleFrom > 0 || baked.visibleTo < baked.height;
    if (!rowsDiffer || scaleX != 1 || scaleY != 1 || !UvInside(verts)) {
        whole(0, count);
        return;
    }
    // Each triangle is drawn once per rectangle of what its rows hold, clipped to it (see
    // CutTriangleByRows); pairs SDL copies as upright rectangles go to it as they are.
    const SDL_bool wasClipped = SDL_RenderIsClipEnabled(ctx.sdl);
    SDL_Rect before{0, 0, 0, 0};
    SDL_RenderGetClipRect(ctx.sdl, &before);
    SDL_Rect clip{0, 0, outputW, outputH};
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(ctx.sdl, &viewport);
    clip.w = std::min(clip.w, viewport.w);
    clip.h = std::min(clip.h, viewport.h);
    if (wasClipped) SDL_IntersectRect(&before, &clip, &clip);
    PictureRows rows{baked.width,     baked.height,     baked.visibleFrom,
                     baked.visibleTo, baked.opaqueFrom, baked.opaque ? baked.opaqueTo : baked.opaqueFrom};
    if (!baked.blocks.empty()) {
        rows.blocks = baked.blocks.data();
        rows.blockWidth = BakedTexture::kBlockWidth;
    }
    for (size_t t = 0; t < count;) {
        size_t last = t;
        while (last + 1 < count && TakenForRectangle(verts, &visible[3 * last], &visible[3 * last + 3]))
            ++last;
        if (last > t) {
            SDL_RenderSetClipRect(ctx.sdl, wasClipped ? &before : nullptr);
            whole(t, last + 1);
            t = last + 1;
            continue;
        }
        const SDL_Vertex corners[3] = {verts[size_t(visible[3 * t])], verts[size_t(visible[3 * t + 1])],
                                       verts[size_t(visible[3 * t + 2])]};
        _bands.clear();
        if (!CutTriangleByRows(corners[0], corners[1], corners[2], rows, clip, _bands)) {
            SDL_RenderSetClipRect(ctx.sdl, wasClipped ? &before : nullptr);
            whole(t, t + 1);
        }
        for (const TriangleBand& band : _bands) {
            SDL_RenderSetClipRect(ctx.sdl, &band.rect);
            SDL_RenderGeometry(ctx.sdl, band.opaque ? baked.opaque : baked.blended, corners, 3, nullptr, 0);
            ++ctx.stats->drawCalls;
        }
        ++t;
    }
    SDL_RenderSetClipRect(ctx.sdl, wasClipped ? &before : nullptr);
}

}  // namespace engine
