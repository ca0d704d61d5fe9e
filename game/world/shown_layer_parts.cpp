#include "game/world/shown_layer_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Window pixels kept beyond the window's edges: the layers' places are rounded to whole pixels each
// frame, and a layer moved along with the camera by adding up its moves drifts from it by a little.
constexpr float kMarginPixels = 4;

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

}  // namespace

void ShowOnlyWhatTheCameraSees(const engine::Camera& camera, const engine::Transform& background,
                               const std::vector<engine::Ref<engine::GameObject>>& layers,
                               const std::vector<float>& multipliers) {
    const float ppu = camera.pixelsPerUnit();
    if (!(ppu > 0) || engine::Screen::width() <= 0 || engine::Screen::height() <= 0) return;
    const float margin = kMarginPixels / ppu;
    const float halfWidth = float(engine::Screen::width()) * 0.5f / ppu + margin;
    const float halfHeight = float(engine::Screen::height()) * 0.5f / ppu + margin;
    const float cameraX = camera.transform().position().x;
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
