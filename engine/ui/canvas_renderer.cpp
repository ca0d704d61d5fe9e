#include "engine/ui/canvas_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/draw_context.h"
#include "engine/render/scaled_copy.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scaled_snapshot.h"

namespace engine {
namespace {

struct Clip {
    bool active = false;
    SDL_Rect rect{0, 0, 0, 0};
};

void Apply(SDL_Renderer* sdl, const Clip& clip) {
    SDL_RenderSetClipRect(sdl, clip.active ? &clip.rect : nullptr);
}

// The world matrix an element is drawn with: its own, and a pressed button's shrink.
Affine2 DrawnWorld(GameObject& o, const Affine2& parentWorld, RectTransform* rt) {
    Affine2 world = parentWorld * o.transform().LocalMatrix();
    if (rt && rt->feedbackScale != 1.0f)
        world = world * Affine2::Trs({0, 0}, 0, {rt->feedbackScale, rt->feedbackScale});
    return world;
}

// The clip an element's mask sets for its children: its rectangle's window box within `clip`. False
// when nothing of the children can show.
bool MaskClip(const Affine2& toScreen, const Rect& rect, const Clip& clip, Clip& inner) {
    Vec2 c[4];
    RectCorners(toScreen, rect, c);
    int x0 = static_cast<int>(std::floor(std::min({c[0].x, c[1].x, c[2].x, c[3].x})));
    int y0 = static_cast<int>(std::floor(std::min({c[0].y, c[1].y, c[2].y, c[3].y})));
    int x1 = static_cast<int>(std::ceil(std::max({c[0].x, c[1].x, c[2].x, c[3].x})));
    int y1 = static_cast<int>(std::ceil(std::max({c[0].y, c[1].y, c[2].y, c[3].y})));
    if (clip.active) {
        x0 = std::max(x0, clip.rect.x);
        y0 = std::max(y0, clip.rect.y);
        x1 = std::min(x1, clip.rect.x + clip.rect.w);
        y1 = std::min(y1, clip.rect.y + clip.rect.h);
    }
    if (x1 <= x0 || y1 <= y0) return false;
    inner.active = true;
    inner.rect = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// The covers of the graphics drawn after the next one, which is `g`.
std::span<const SDL_Rect> CoversAfter(InterfaceCovers* covers, const Graphic* g) {
    if (!covers || !covers->valid) return {};
    const long at = covers->drawn++;
    if (at >= static_cast<long>(covers->graphics.size()) || covers->graphics[size_t(at)] != g) {
        covers->valid = false;  // the interface is not as it was when the covers were gathered
        return {};
    }
    const auto first = std::upper_bound(covers->order.begin(), covers->order.end(), at);
    const size_t from = static_cast<size_t>(first - covers->order.begin());
    return {covers->rects.data() + from, covers->rects.size() - from};
}

// The window box around some points.
struct Box {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(Vec2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Drawn as one picture: a marked element while it is scaled (see ScaledSnapshot).
bool DrawnAsSnapshot(GameObject& o, const DrawContext& ctx) {
    if (!ctx.snapshots || !ctx.snapshots->enabled()) return false;
    auto* marked = o.GetComponent<ScaledSnapshot>();
    if (!marked || !marked->isActiveAndEnabled()) return false;
    const Vec3 s = o.transform().localScale();
    return std::fabs(s.x - 1.0f) > 1e-4f || std::fabs(s.y - 1.0f) > 1e-4f;
}

void DrawTree(GameObject& o, const Affine2& parentWorld, const Clip& clip, DrawContext& ctx,
              InterfaceCovers* covers);

// The element's graphics, then under its mask its children, drawn with `world`.
void DrawObject(GameObject& o, RectTransform* rt, const Affine2& world, const Clip& clip, DrawContext& ctx,
                InterfaceCovers* covers) {
    const Affine2 toScreen = ctx.worldToScreen * world;
    if (rt) {
        const Rect r = rt->rect();
        for (size_t i = 0; i < o.components().size(); ++i) {
            auto* g = dynamic_cast<Graphic*>(o.components()[i].get());
            if (!g || !g->isActiveAndEnabled()) continue;
            ctx.covers = CoversAfter(covers, g);
            g->Render(ctx, toScreen, r);
            ctx.covers = {};
        }
    }
    Clip inner = clip;
    auto* mask = o.GetComponent<RectMask2D>();
    if (rt && mask && mask->isActiveAndEnabled()) {
        if (!MaskClip(toScreen, rt->rect(), clip, inner)) return;  // nothing of the children can show
        Apply(ctx.sdl, inner);
    }
    for (size_t i = 0; i < o.children().size(); ++i) DrawTree(*o.children()[i], world, inner, ctx, covers);
    if (inner.active != clip.active || inner.rect.x != clip.rect.x || inner.rect.y != clip.rect.y ||
        inner.rect.w != clip.rect.w || inner.rect.h != clip.rect.h) {
        Apply(ctx.sdl, clip);
    }
}

// The window box of what the subtree under `o` draws with `world`, and what its look depends on: each
// element's place, size and graphics. False when a graphic cannot tell what it looks like.
bool MeasureSubtree(GameObject& o, RectTransform* rt, const Affine2& world, const Affine2& worldToScreen,
                    Box& box, LookHash& look) {
    look.Add(&o);
    const Affine2 toScreen = worldToScreen * world;
    look.Add(toScreen);
    bool known = true;
    if (rt) {
        const Rect r = rt->rect();
        look.Add(r);
        Vec2 c[4];
        RectCorners(toScreen, r, c);
        for (const Vec2& p : c) box.Add(p);
        for (size_t i = 0; i < o.components().size(); ++i) {
            auto* g = dynamic_cast<Graphic*>(o.components()[i].get());
            if (!g || !g->isActiveAndEnabled()) continue;
            look.Add(g);
            known = g->AddLook(look) && known;
        }
        auto* mask = o.GetComponent<RectMask2D>();
        look.Add(mask && mask->isActiveAndEnabled());
    }
    for (size_t i = 0; i < o.children().size(); ++i) {
        GameObject& child = *o.children()[i];
        if (!child.activeInHierarchy() || child.IsPendingDestroy()) continue;
        auto* childRect = child.GetComponent<RectTransform>();
        known =
            MeasureSubtree(child, childRect, DrawnWorld(child, world, childRect), worldToScreen, box, look) &&
            known;
    }
    look.Add(o.children().size());
    return known;
}

// Straight colours from what drawing into a clear texture leaves: the renderer blends each colour in
// weighted by its alpha, and the texture is blended again when it is drawn.
void Unpremultiply(std::vector<Uint32>& pixels) {
    for (Uint32& p : pixels) {
        const Uint32 a = p >> 24;
        if (a == 0 || a == 255) continue;
        auto channel = [&](int shift) {
            return std::min<Uint32>(255, (((p >> shift) & 255) * 255 + a / 2) / a);
        };
        p = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
}

// Draws the scaled element `o` from its texture, drawn first when new or changed. False when it
// cannot be drawn so (turned, mirrored, too large): it is drawn as usual.
bool DrawSnapshot(GameObject& o, RectTransform* rt, const Affine2& world, const Clip& clip,
                  DrawContext& ctx) {
    const Vec3 s = o.transform().localScale();
    if (std::fabs(s.x) < 1e-3f || std::fabs(s.y) < 1e-3f) return true;  // nothing of it shows
    if (s.x < 0 || s.y < 0) return false;
    // The element at its own size.
    const Affine2 full = world * Affine2::Trs({0, 0}, 0, {1.0f / s.x, 1.0f / s.y});
    if (!IsAxisAligned(ctx.worldToScreen * full)) return false;
    Box bounds;
    LookHash look;
    const bool known = MeasureSubtree(o, rt, full, ctx.worldToScreen, bounds, look);
    if (bounds.empty()) return true;
    // A pixel around it for the edges' smoothing.
    const int x0 = static_cast<int>(std::floor(bounds.x0)) - 1,
              y0 = static_cast<int>(std::floor(bounds.y0)) - 1;
    const int w = static_cast<int>(std::ceil(bounds.x1)) + 1 - x0,
              h = static_cast<int>(std::ceil(bounds.y1)) + 1 - y0;
    SDL_Rect view;
    SDL_RenderGetViewport(ctx.sdl, &view);
    if (long(w) * h > long(view.w) * view.h) return false;
    bool redraw = false;
    SDL_Texture* texture = ctx.snapshots->For(&o, w, h, look.value, redraw);
    if (!texture) return false;
    if (redraw) {
        SDL_RenderFlush(ctx.sdl);
        SDL_Texture* previous = SDL_GetRenderTarget(ctx.sdl);
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(ctx.sdl, &r, &g, &b, &a);
        bool ok = SDL_SetRenderTarget(ctx.sdl, texture) == 0;
        if (ok) {
            SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(ctx.sdl, 0, 0, 0, 0);
            SDL_RenderClear(ctx.sdl);
            SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
            DrawContext inner = ctx;
            inner.worldToScreen = Affine2::Trs({float(-x0), float(-y0)}, 0, {1, 1}) * ctx.worldToScreen;
            inner.covers = {};
            DrawObject(o, rt, full, Clip{}, inner, nullptr);
            SDL_RenderSetClipRect(ctx.sdl, nullptr);
            std::vector<Uint32> pixels(size_t(w) * size_t(h));
            ok = SDL_RenderReadPixels(ctx.sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
            if (ok) {
                Unpremultiply(pixels);
                ok = SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4) == 0;
            }
        }
        SDL_SetRenderTarget(ctx.sdl, previous);
        SDL_SetRenderDrawColor(ctx.sdl, r, g, b, a);
        SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
        Apply(ctx.sdl, clip);
        if (!ok) {
            ctx.snapshots->Forget(&o);
            return false;
        }
    }
    if (!known) ctx.snapshots->Forget(&o);  // drawn again next frame
    // The texture's corners where the scaled element puts them.
    const Affine2 fullToScaled = (ctx.worldToScreen * world) * (ctx.worldToScreen * full).Inverse();
    const Vec2 p0 = fullToScaled.Apply({float(x0), float(y0)});
    const Vec2 p1 = fullToScaled.Apply({float(x0 + w), float(y0 + h)});
    const SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                        std::fabs(p1.y - p0.y)};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    CopyScaled(ctx.sdl, texture, nullptr, dst);
    ++ctx.stats->drawCalls;
    return true;
}

void DrawTree(GameObject& o, const Affine2& parentWorld, const Clip& clip, DrawContext& ctx,
              InterfaceCovers* covers) {
    if (!o.activeInHierarchy() || o.IsPendingDestroy()) return;
    auto* rt = o.GetComponent<RectTransform>();
    const Affine2 world = DrawnWorld(o, parentWorld, rt);
    if (DrawnAsSnapshot(o, ctx)) {
        // The covers were gathered without what is under it: none are used for the rest of the frame
        // should it be drawn as usual after all.
        if (DrawSnapshot(o, rt, world, clip, ctx)) return;
        if (covers) covers->valid = false;
    }
    DrawObject(o, rt, world, clip, ctx, covers);
}

// As DrawTree, gathering what the graphics fill instead of drawing, each cut to its masks.
void CoverTree(GameObject& o, const Affine2& parentWorld, const Clip& clip, DrawContext& ctx,
               InterfaceCovers& covers) {
    if (!o.activeInHierarchy() || o.IsPendingDestroy()) return;
    if (DrawnAsSnapshot(o, ctx)) return;  // one scaled picture: it hides nothing for sure
    auto* rt = o.GetComponent<RectTransform>();
    const Affine2 world = DrawnWorld(o, parentWorld, rt);
    const Affine2 toScreen = ctx.worldToScreen * world;
    if (rt) {
        const Rect r = rt->rect();
        for (size_t i = 0; i < o.components().size(); ++i) {
            auto* g = dynamic_cast<Graphic*>(o.components()[i].get());
            if (!g || !g->isActiveAndEnabled()) continue;
            std::vector<SDL_Rect>& rects = covers.rects;
            const size_t first = rects.size();
            g->AddCovers(ctx, toScreen, r, rects);
            for (size_t k = first; k < rects.size();) {
                if (!clip.active || SDL_IntersectRect(&rects[k], &clip.rect, &rects[k])) {
                    ++k;
                } else {
                    rects[k] = rects.back();
                    rects.pop_back();
                }
            }
            // The largest first: what is cut around them is cut into fewer parts.
            std::sort(rects.begin() + static_cast<std::ptrdiff_t>(first), rects.end(),
                      [](const SDL_Rect& a, const SDL_Rect& b) { return long(a.w) * a.h > long(b.w) * b.h; });
            covers.order.resize(rects.size(), static_cast<long>(covers.graphics.size()));
            covers.graphics.push_back(g);
        }
    }
    Clip inner = clip;
    auto* mask = o.GetComponent<RectMask2D>();
    if (rt && mask && mask->isActiveAndEnabled() && !MaskClip(toScreen, rt->rect(), clip, inner)) return;
    for (size_t i = 0; i < o.children().size(); ++i) CoverTree(*o.children()[i], world, inner, ctx, covers);
}

// As DrawTree, without drawing, through hidden elements too: they will show later at these sizes.
void PrefetchTree(GameObject& o, const Affine2& parentWorld, DrawContext& ctx) {
    if (o.IsPendingDestroy()) return;
    Affine2 world = parentWorld * o.transform().LocalMatrix();
    if (auto* rt = o.GetComponent<RectTransform>()) {
        const Rect r = rt->rect();
        const Affine2 toScreen = ctx.worldToScreen * world;
        // What is hidden now (a window made ahead) waits packed until it shows.
        const bool hidden = std::exchange(ctx.textures->prefetchHidden, !o.activeInHierarchy());
        for (size_t i = 0; i < o.components().size(); ++i) {
            if (auto* g = dynamic_cast<Graphic*>(o.components()[i].get())) g->Prefetch(ctx, toScreen, r);
        }
        ctx.textures->prefetchHidden = hidden;
    }
    for (size_t i = 0; i < o.children().size(); ++i) PrefetchTree(*o.children()[i], world, ctx);
}

}  // namespace

void PrefetchCanvas(Canvas& canvas, DrawContext& ctx) {
    if (canvas.gameObject().activeInHierarchy()) canvas.Layout();
    ctx.worldToScreen = canvas.WorldToScreen();
    ctx.pixelsPerUnit = canvas.PixelScale();
    const GameObject* parent = canvas.gameObject().parent();
    PrefetchTree(canvas.gameObject(), parent ? parent->transform().LocalToWorld() : Affine2{}, ctx);
}

void InterfaceCovers::Clear() {
    rects.clear();
    order.clear();
    graphics.clear();
    drawn = 0;
    valid = true;
}

void AddCanvasCovers(Canvas& canvas, DrawContext& ctx, InterfaceCovers& covers) {
    if (!canvas.gameObject().activeInHierarchy()) return;
    canvas.LayoutIfChanged();
    const Affine2 worldToScreen = ctx.worldToScreen;
    const float pixelsPerUnit = ctx.pixelsPerUnit;
    ctx.worldToScreen = canvas.WorldToScreen();
    ctx.pixelsPerUnit = canvas.PixelScale();
    const GameObject* parent = canvas.gameObject().parent();
    CoverTree(canvas.gameObject(), parent ? parent->transform().LocalToWorld() : Affine2{}, Clip{}, ctx,
              covers);
    ctx.worldToScreen = worldToScreen;
    ctx.pixelsPerUnit = pixelsPerUnit;
}

void DrawCanvas(Canvas& canvas, DrawContext& ctx, InterfaceCovers* covers) {
    canvas.LayoutIfChanged();
    ctx.worldToScreen = canvas.WorldToScreen();
    ctx.pixelsPerUnit = canvas.PixelScale();
    const GameObject* parent = canvas.gameObject().parent();
    Affine2 parentWorld = parent ? parent->transform().LocalToWorld() : Affine2{};
    DrawTree(canvas.gameObject(), parentWorld, Clip{}, ctx, covers);
    SDL_RenderSetClipRect(ctx.sdl, nullptr);
}

}  // namespace engine
