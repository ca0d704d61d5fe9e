#include "game/world/shown_layer_parts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Window pixels kept beyond the window's edges: the layers' places are rounded to whole pixels each
// frame, and a layer moved along with the camera by adding up its moves drifts from it by a little.
constexpr float kMarginPixels = 4;
// A layer in front counts as hiding what lies behind it only if the camera would have to go back this
// many windows' widths before the layer, wrapped forward only, runs out at the window's left edge.
constexpr float kWindowsBack = 5;

struct Span {
    float from = 1, to = 0;  // fractions across a picture; empty while from >= to
    bool empty() const { return from >= to; }
    void Add(Span s) {
        if (s.empty()) return;
        from = std::min(from, s.from);
        to = std::max(to, s.to);
    }
};

// The share of [lo, hi] that [viewLo, viewHi] covers, as fractions of it.
Span Share(float lo, float hi, float viewLo, float viewHi) {
    const float size = hi - lo;
    if (!(size > 0)) return {};
    return {std::clamp((viewLo - lo) / size, 0.0f, 1.0f), std::clamp((viewHi - lo) / size, 0.0f, 1.0f)};
}

bool Upright(const engine::Transform& t) {
    const engine::Affine2 m = t.LocalToWorld();
    return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0;
}

std::vector<engine::SpriteRenderer*> SpritesOf(engine::GameObject* layer) {
    std::vector<engine::SpriteRenderer*> sprites;
    if (layer) layer->GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
    return sprites;
}

// The stretch of x that the layer's sprites fill without a gap around `at`, in world units (empty: none
// there, or more sprites than it looks at). Allocates nothing: it runs every frame.
Span FilledAround(engine::GameObject* layer, float at) {
    constexpr size_t kMaxSprites = 8;
    std::array<Span, kMaxSprites> boxes;
    size_t count = 0;
    bool tooMany = false;
    auto visit = [&](auto&& self, engine::GameObject* o) -> void {
        if (const auto* sprite = o->GetComponent<engine::SpriteRenderer>()) {
            if (count == kMaxSprites) {
                tooMany = true;
                return;
            }
            const engine::Bounds b = sprite->bounds();
            boxes[count++] = {b.min().x, b.max().x};
        }
        for (engine::GameObject* child : o->children()) self(self, child);
    };
    if (layer) visit(visit, layer);
    if (tooMany) return {};
    for (size_t i = 1; i < count; ++i) {  // left to right (a handful of copies side by side)
        for (size_t j = i; j > 0 && boxes[j - 1].from > boxes[j].from; --j) std::swap(boxes[j - 1], boxes[j]);
    }
    Span run;
    for (size_t i = 0; i < count; ++i) {
        const Span& b = boxes[i];
        if (!run.empty() && b.from <= run.to + 1e-3f) {
            run.to = std::max(run.to, b.to);
            continue;
        }
        if (!run.empty() && run.from <= at && at <= run.to) return run;
        run = b;
    }
    return !run.empty() && run.from <= at && at <= run.to ? run : Span{};
}

// Half the window's width in world units, with the margin.
float HalfWindowWidth(const engine::Camera& camera) {
    return (float(engine::Screen::width()) * 0.5f + kMarginPixels) / camera.pixelsPerUnit();
}

}  // namespace

void ShowOnlyWhatTheCameraSees(const engine::Camera& camera, float cameraX,
                               const engine::Transform& background,
                               const std::vector<engine::Ref<engine::GameObject>>& layers,
                               const std::vector<float>& multipliers) {
    const float ppu = camera.pixelsPerUnit();
    if (!(ppu > 0) || engine::Screen::width() <= 0 || engine::Screen::height() <= 0) return;
    const float margin = kMarginPixels / ppu;
    const float halfWidth = float(engine::Screen::width()) * 0.5f / ppu + margin;
    const float halfHeight = float(engine::Screen::height()) * 0.5f / ppu + margin;
    const float backgroundY = background.position().y;
    std::vector<engine::SpriteRenderer*> sprites;
    for (size_t i = 0; i < layers.size(); ++i) {
        engine::GameObject* layer = layers[i].Get();
        if (!layer) continue;
        const bool fixed = i < multipliers.size() && multipliers[i] == 0;
        sprites.clear();
        layer->GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
        // One part for every sprite of the layer (they share its picture): what any of them shows.
        Span across, up;
        bool upright = true;
        for (engine::SpriteRenderer* sprite : sprites) {
            upright = upright && Upright(sprite->transform()) && !sprite->flipX && !sprite->flipY;
            const engine::Bounds box = sprite->bounds();
            const engine::Vec2 lo = box.min(), hi = box.max();
            // Steady, the background stands at the camera's height and a fixed layer keeps its offset
            // from the camera's x.
            const Span rows = Share(lo.y - backgroundY, hi.y - backgroundY, -halfHeight, halfHeight);
            const Span columns =
                fixed ? Share(lo.x - cameraX, hi.x - cameraX, -halfWidth, halfWidth) : Span{0, 1};
            if (rows.empty() || columns.empty()) continue;
            across.Add(columns);
            up.Add(rows);
        }
        const engine::Rect part =
            upright && !across.empty() && !up.empty()
                ? engine::Rect{across.from, up.from, across.to - across.from, up.to - up.from}
                : engine::Rect{0, 0, 1, 1};
        for (engine::SpriteRenderer* sprite : sprites) sprite->shownPart = part;
    }
}

bool HideWhatTheLayersInFrontCover(const engine::Camera& camera, float cameraX,
                                   const engine::Transform& background,
                                   const std::vector<engine::Ref<engine::GameObject>>& layers,
                                   const std::vector<float>& multipliers, std::vector<size_t>& covering) {
    const float ppu = camera.pixelsPerUnit();
    if (!(ppu > 0) || engine::Screen::width() <= 0) return false;
    const float margin = kMarginPixels / ppu, halfWidth = HalfWindowWidth(camera);
    const float backgroundY = background.position().y;
    // What each layer in front hides: from the bottom of its shown part up to where its ground ends,
    // relative to the background's height.
    struct Cover {
        size_t layer;
        Span rows;
    };
    std::vector<Cover> covers;
    for (size_t j = 1; j < layers.size(); ++j) {
        const auto sprites = SpritesOf(layers[j].Get());
        if (sprites.empty()) continue;
        float covered = -1;
        bool solid = true;
        for (engine::SpriteRenderer* sprite : sprites) {
            covered = std::max(covered, sprite->CoveredFromBottom());
            solid = solid && sprite->color.a >= 1 && !sprite->flipX && !sprite->flipY;
        }
        if (covered < 0) return false;  // not drawn yet
        if (!solid || covered == 0) continue;
        const Span filled = FilledAround(layers[j].Get(), cameraX);
        if (filled.empty() || filled.from > cameraX - halfWidth || filled.to < cameraX + halfWidth) continue;
        const float multiplier = j < multipliers.size() ? multipliers[j] : 1;
        if (multiplier != 0) {
            // Just after a wrap the layer reaches one width behind the camera at least; going back, its
            // left end closes in on the window's by `multiplier` of the way.
            const float width = sprites.front()->bounds().extents().x * 2;
            if ((width - halfWidth) / multiplier < kWindowsBack * 2 * halfWidth) continue;
        }
        const engine::SpriteRenderer* first = sprites.front();
        const engine::Bounds box = first->bounds();
        const float bottom = box.min().y - backgroundY, height = box.max().y - box.min().y;
        covers.push_back({j, {bottom + first->shownPart.y * height, bottom + covered * height}});
    }
    for (size_t i = 0; i + 1 < layers.size(); ++i) {
        for (engine::SpriteRenderer* sprite : SpritesOf(layers[i].Get())) {
            const engine::Bounds box = sprite->bounds();
            const float bottom = box.min().y - backgroundY, height = box.max().y - box.min().y;
            if (!(height > 0)) continue;
            engine::Rect& part = sprite->shownPart;
            const float keptTop = bottom + (part.y + part.height) * height;
            float keptBottom = bottom + part.y * height;
            for (bool raised = true; raised;) {  // covers may take over from one another
                raised = false;
                for (const Cover& c : covers) {
                    if (c.layer <= i || c.rows.from > keptBottom || c.rows.to - margin <= keptBottom)
                        continue;
                    keptBottom = std::min(c.rows.to - margin, keptTop);
                    if (std::find(covering.begin(), covering.end(), c.layer) == covering.end())
                        covering.push_back(c.layer);
                    raised = true;
                }
            }
            const float from = (keptBottom - bottom) / height;
            if (from > part.y) {
                part.height = part.y + part.height - from;
                part.y = from;
            }
        }
    }
    return true;
}

bool StillFillTheWindow(const engine::Camera& camera, float cameraX,
                        const std::vector<engine::Ref<engine::GameObject>>& layers,
                        const std::vector<size_t>& covering) {
    const float halfWidth = HalfWindowWidth(camera);
    for (size_t j : covering) {
        const Span filled = FilledAround(j < layers.size() ? layers[j].Get() : nullptr, cameraX);
        if (filled.empty() || filled.from > cameraX - halfWidth || filled.to < cameraX + halfWidth)
            return false;
    }
    return true;
}
