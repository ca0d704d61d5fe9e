#include "game/hud/ui_tutorial_spotlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

VR_REGISTER_COMPONENT(UITutorialSpotlight);

namespace {

engine::GameObject* FindByPath(const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindChild(std::string_view(path).substr(slash + 1));
}

// The dark rectangles that cover `area` except the `holes` (each already inside `area`): horizontal
// bands between every pair of neighbouring hole edges, each cut where holes cross it.
std::vector<engine::Rect> DarkBands(const engine::Rect& area, const std::vector<engine::Rect>& holes) {
    std::vector<float> ys{area.y, area.y + area.height};
    for (const engine::Rect& h : holes) {
        ys.push_back(h.y);
        ys.push_back(h.y + h.height);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<engine::Rect> bands;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const float y0 = ys[i], y1 = ys[i + 1];
        std::vector<std::pair<float, float>> lit;
        for (const engine::Rect& h : holes) {
            if (h.y <= y0 && h.y + h.height >= y1) lit.emplace_back(h.x, h.x + h.width);
        }
        std::sort(lit.begin(), lit.end());
        float x = area.x;
        for (auto [from, to] : lit) {
            if (from > x) bands.push_back({x, y0, from - x, y1 - y0});
            x = std::max(x, to);
        }
        if (x < area.x + area.width) bands.push_back({x, y0, area.x + area.width - x, y1 - y0});
    }
    return bands;
}

}  // namespace

void UITutorialSpotlight::Fields(engine::FieldVisitor& v) {
    v("_targets", _targets);
    v("_layer", _layer);
    v("_padding", _padding);
    v("_color", _color);
}

void UITutorialSpotlight::OnEnable() {
    _placedKey.clear();
    Place();
}

void UITutorialSpotlight::OnDisable() {
    for (auto& band : _bands) {
        if (engine::RectTransform* b = band.Get()) b->gameObject().SetActive(false);
    }
}

void UITutorialSpotlight::LateUpdate() {
    if (Unchanged()) return;
    Place();
}

bool UITutorialSpotlight::Unchanged() {
    // Everything the bands are worked out from: which objects the targets are, the screen, and for
    // the layer and each target its transform (bumped by any move of it or above it) and its canvas's
    // layout passes (a rectangle resized anywhere lays the canvas out again).
    std::vector<std::uintptr_t>& key = _nextKey;
    key.clear();
    key.push_back(static_cast<std::uintptr_t>(gameObject().world().objectsVersion()));
    key.push_back(static_cast<std::uintptr_t>(engine::Screen::width()));
    key.push_back(static_cast<std::uintptr_t>(engine::Screen::height()));
    auto add = [&key](engine::RectTransform* rect) {
        key.push_back(reinterpret_cast<std::uintptr_t>(rect));
        if (!rect) return;
        key.push_back(rect->gameObject().activeInHierarchy());
        key.push_back(rect->transform().version());
        engine::Canvas* canvas = rect->canvas();
        key.push_back(reinterpret_cast<std::uintptr_t>(canvas));
        if (canvas) {
            canvas->LayoutIfChanged();
            key.push_back(static_cast<std::uintptr_t>(canvas->layoutCount()));
        }
    };
    add(Layer());
    for (const engine::Ref<engine::GameObject>& found : _found) {
        engine::GameObject* target = found.Get();
        add(target ? target->GetComponent<engine::RectTransform>() : nullptr);
    }
    if (key == _placedKey) return true;
    std::swap(_placedKey, _nextKey);
    return false;
}

engine::RectTransform* UITutorialSpotlight::Layer() const {
    engine::GameObject* layer = _layer ? _layer.Get() : &gameObject();
    return layer ? layer->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* UITutorialSpotlight::Band(std::size_t index) {
    while (_bands.size() <= index) {
        engine::GameObject* band = engine::GameObject::Create(gameObject().name() + "Dim");
        band->SetParent(&Layer()->gameObject(), false);
        auto* rect = band->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        auto* image = band->AddComponent<engine::Image>();
        image->color = _color;
        image->raycastTarget = false;
        _bands.emplace_back(rect);
    }
    return _bands[index].Get();
}

void UITutorialSpotlight::Place() {
    engine::RectTransform* layer = Layer();
    if (!layer) return;
    if (engine::Canvas* canvas = layer->canvas()) canvas->LayoutIfChanged();
    // Worked out in window pixels (y down), where the edges are snapped.
    const engine::Rect area = layer->ScreenRect();
    std::vector<engine::Rect> holes;
    // The targets are looked up by name again only when the world's objects changed in a way that
    // could give another answer (one made, destroyed, renamed, moved or switched on or off).
    const std::uint64_t version = gameObject().world().objectsVersion();
    if (version != _foundVersion) {
        _found.clear();
        for (const std::string& path : _targets) _found.emplace_back(FindByPath(path));
        _foundVersion = version;
    }
    for (const engine::Ref<engine::GameObject>& found : _found) {
        engine::GameObject* target = found.Get();
        auto* rect =
            target && target->activeInHierarchy() ? target->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        if (engine::Canvas* canvas = rect->canvas()) canvas->LayoutIfChanged();
        const engine::Rect r = rect->ScreenRect();
        const float padding = _padding * (layer->canvas() ? layer->canvas()->PixelScale() : 1.0f);
        const float x0 = std::round(std::max(area.x, r.x - padding));
        const float y0 = std::round(std::max(area.y, r.y - padding));
        const float x1 = std::round(std::min(area.x + area.width, r.x + r.width + padding));
        const float y1 = std::round(std::min(area.y + area.height, r.y + r.height + padding));
        if (x1 > x0 && y1 > y0) holes.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    const engine::Rect snapped{std::round(area.x), std::round(area.y),
                               std::round(area.x + area.width) - std::round(area.x),
                               std::round(area.y + area.height) - std::round(area.y)};
    const std::vector<engine::Rect> bands = DarkBands(snapped, holes);
    const engine::Affine2 toLocal = layer->LocalToScreen().Inverse();
    const engine::Rect local = layer->rect();
    auto differs = [](engine::Vec2 a, engine::Vec2 b) {
        return std::fabs(a.x - b.x) > 0.001f || std::fabs(a.y - b.y) > 0.001f;
    };
    for (std::size_t i = 0; i < std::max(bands.size(), _bands.size()); ++i) {
        engine::RectTransform* band = Band(i);
        const bool used = i < bands.size();
        if (band->gameObject().activeSelf() != used) band->gameObject().SetActive(used);
        if (!used) continue;
        // Whole pixels [x0, x1): a fill that starts a little inside its first pixel and ends a little
        // past its last one's centre covers exactly those pixels, whether the renderer rounds the
        // corner and truncates the size or samples pixel centres.
        const engine::Rect& b = bands[i];
        const engine::Vec2 p = toLocal.Apply({b.x + 0.2f, b.y + b.height + 0.3f});
        const engine::Vec2 q = toLocal.Apply({b.x + b.width + 0.3f, b.y + 0.2f});
        const engine::Vec2 position{std::min(p.x, q.x) - local.x, std::min(p.y, q.y) - local.y};
        const engine::Vec2 size{std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
        // Only real moves touch the layout: an unchanged band costs the canvas nothing.
        if (differs(band->anchoredPosition(), position)) band->SetAnchoredPosition(position);
        if (differs(band->sizeDelta(), size)) band->SetSizeDelta(size);
    }
}

std::vector<engine::Rect> UITutorialSpotlight::ScreenBands() const {
    std::vector<engine::Rect> out;
    for (const auto& band : _bands) {
        const engine::RectTransform* b = band.Get();
        if (b && b->gameObject().activeInHierarchy()) out.push_back(b->ScreenRect());
    }
    return out;
}
