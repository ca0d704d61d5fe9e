#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/render/mesh.h"
#include "engine/render/texture_cache.h"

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

}  // namespace

void MeshRenderer::Draw(DrawContext& ctx, int meshIndex) {
    MeshSource* s = source();
    if (!s || color.a <= 0) return;
    Refresh(*s);
    if (meshIndex < 0 || meshIndex >= static_cast<int>(_geometry.size())) return;
    const TiledGeometry& g = _geometry[static_cast<size_t>(meshIndex)];
    const Mesh& mesh = s->GetMesh(meshIndex);
    if (g.empty()) return;
    Affine2 world = transform().LocalToWorld();
    Vec2 lo = g.localBounds.min(), hi = g.localBounds.max();
    Vec2 corners[4] = {world.Apply(lo), world.Apply({hi.x, lo.y}), world.Apply(hi),
                       world.Apply({lo.x, hi.y})};
    if (!Bounds::Around(corners, 4).Intersects(ctx.view)) return;
    const Affine2 m = ctx.worldToScreen * world;
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(ctx.sdl, &outputW, &outputH);

    const TextureRaster* raster = nullptr;
    if (!mesh.texture.empty()) {
        // Rasterise the picture at exactly the size one tile takes on screen, so tiles line up.
        float tileW = m.ApplyVector({g.unitsPerTile.x, 0}).Length();
        float tileH = m.ApplyVector({0, g.unitsPerTile.y}).Length();
        raster = ctx.textures->Get(mesh.texture, tileW, tileH, filter, true);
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

    const bool upright = IsUpright(m);
    for (const TileRect& r : g.rects) {
        Vec2 p0 = m.Apply({r.local.x, r.local.y + r.local.height});  // top left on screen
        Vec2 p1 = m.Apply({r.local.x + r.local.width, r.local.y});   // bottom right
        if (p1.x < 0 || p0.x > float(outputW) || p1.y < 0 || p0.y > float(outputH)) continue;
        const Color c = tint(r.color);
        if (!upright) {
            // Turned: the rectangle goes with the triangles.
            const int base = static_cast<int>(verts.size());
            const SDL_Color sc = ToSdlColor(c);
            Vec2 q[4] = {m.Apply({r.local.x, r.local.y}), m.Apply({r.local.x + r.local.width, r.local.y}),
                         m.Apply({r.local.x + r.local.width, r.local.y + r.local.height}),
                         m.Apply({r.local.x, r.local.y + r.local.height})};
            Vec2 uv[4] = {{r.uvTopLeft.x, r.uvBottomRight.y},
                          r.uvBottomRight,
                          {r.uvBottomRight.x, r.uvTopLeft.y},
                          r.uvTopLeft};
            for (int k = 0; k < 4; ++k) verts.push_back({{q[k].x, q[k].y}, sc, {uv[k].x, uv[k].y}});
            visible.insert(visible.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            continue;
        }
        SDL_Rect dst, src;
        if (!texture) {
            Side(p0.x, p1.x, 0, 0, 0, dst.x, dst.w, src.x, src.w);
            Side(p0.y, p1.y, 0, 0, 0, dst.y, dst.h, src.y, src.h);
            if (dst.w <= 0 || dst.h <= 0) continue;
            SDL_Color sc = ToSdlColor(c);
            SDL_SetRenderDrawColor(ctx.sdl, sc.r, sc.g, sc.b, sc.a);
            SDL_RenderFillRect(ctx.sdl, &dst);
        } else {
            Side(p0.x, p1.x, r.uvTopLeft.x, r.uvBottomRight.x, raster->width, dst.x, dst.w, src.x, src.w);
            Side(p0.y, p1.y, r.uvTopLeft.y, r.uvBottomRight.y, raster->height, dst.y, dst.h, src.y, src.h);
            if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) continue;
            SDL_Color sc = ToSdlColor(c);
            SDL_SetTextureColorMod(texture, sc.r, sc.g, sc.b);
            SDL_SetTextureAlphaMod(texture, sc.a);
            SDL_SetTextureBlendMode(texture,
                                    raster->opaque && sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(ctx.sdl, texture, &src, &dst);
        }
        ++ctx.stats->drawCalls;
    }
    if (visible.empty()) return;
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // Blended even when opaque: SDL's software triangle filler is several times slower without.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(ctx.sdl, texture, verts.data(), static_cast<int>(verts.size()), visible.data(),
                       static_cast<int>(visible.size()));
    ++ctx.stats->drawCalls;
    ctx.stats->trianglesDrawn += static_cast<long>(visible.size() / 3);
}

}  // namespace engine
