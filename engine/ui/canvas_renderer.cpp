#include "engine/ui/canvas_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/draw_context.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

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

void DrawTree(GameObject& o, const Affine2& parentWorld, const Clip& clip, DrawContext& ctx,
              InterfaceCovers* covers) {
    if (!o.activeInHierarchy() || o.IsPendingDestroy()) return;
    auto* rt = o.GetComponent<RectTransform>();
    const Affine2 world = DrawnWorld(o, parentWorld, rt);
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

// As DrawTree, gathering what the graphics fill instead of drawing, each cut to its masks.
void CoverTree(GameObject& o, const Affine2& parentWorld, const Clip& clip, DrawContext& ctx,
               InterfaceCovers& covers) {
    if (!o.activeInHierarchy() || o.IsPendingDestroy()) return;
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
