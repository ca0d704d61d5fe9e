#include "engine/ui/canvas_layout_cache.h"

#include <cstring>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

static_assert(std::is_trivially_copyable_v<CanvasLayoutCache::ElementState>);

bool CanvasLayoutCache::CanvasState::operator==(const CanvasState& o) const {
    return renderMode == o.renderMode && scaleMode == o.scaleMode &&
           referenceResolution == o.referenceResolution && matchWidthOrHeight == o.matchWidthOrHeight &&
           scaleFactor == o.scaleFactor && fitSafeArea == o.fitSafeArea && screenWidth == o.screenWidth &&
           screenHeight == o.screenHeight && safeArea.x == o.safeArea.x && safeArea.y == o.safeArea.y &&
           safeArea.width == o.safeArea.width && safeArea.height == o.safeArea.height &&
           transformVersion == o.transformVersion && parent == o.parent;
}

void CanvasLayoutCache::LookUp(Entry& e, GameObject& object) {
    e.object = &object;
    e.componentCount = object.components().size();
    e.firstComponent = e.componentCount ? object.components().front().get() : nullptr;
    e.lastComponent = e.componentCount ? object.components().back().get() : nullptr;
    e.rect = object.GetComponent<RectTransform>();
    e.fitter = object.GetComponent<ContentSizeFitter>();
    e.group = object.GetComponent<HorizontalLayoutGroup>();
}

void CanvasLayoutCache::Read(const Entry& e, ElementState& s) {
    // Compared byte for byte, so the padding between the fields must be the same every time.
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    s.localPosition = e.object->transform().localPosition().xy();
    if (e.rect) {
        s.anchorMin = e.rect->anchorMin();
        s.anchorMax = e.rect->anchorMax();
        s.pivot = e.rect->pivot();
        s.anchoredPosition = e.rect->anchoredPosition();
        s.sizeDelta = e.rect->sizeDelta();
    }
    if (e.fitter) {
        s.fitterLive = e.fitter->isActiveAndEnabled();
        s.horizontalFit = e.fitter->horizontalFit;
        s.verticalFit = e.fitter->verticalFit;
    }
    if (e.group) {
        s.groupLive = e.group->isActiveAndEnabled();
        s.padding = e.group->padding;
        s.spacing = e.group->spacing;
        s.childAlignment = e.group->childAlignment;
        s.childControlWidth = e.group->childControlWidth;
        s.childControlHeight = e.group->childControlHeight;
        s.childForceExpandWidth = e.group->childForceExpandWidth;
        s.childForceExpandHeight = e.group->childForceExpandHeight;
    }
}

void CanvasLayoutCache::Visit(GameObject& object, int parent, std::size_t& count, bool& changed) {
    const std::size_t index = count++;
    if (index == _entries.size()) _entries.emplace_back();
    {
        Entry& e = _entries[index];  // not held across the children: the list may grow under them
        const auto& components = object.components();
        const Component* first = components.empty() ? nullptr : components.front().get();
        auto dying = [](const Component* c) { return c && c->IsPendingDestroy(); };
        if (e.object != &object || e.componentCount != components.size() || e.firstComponent != first ||
            dying(e.rect) || dying(e.fitter) || dying(e.group)) {
            // Another object in this place, one that gained or lost a component, or one whose layout
            // component is going (the look-up no longer finds it): look again.
            LookUp(e, object);
            changed = true;
        }
        if (e.parent != parent) {
            e.parent = parent;
            changed = true;
        }
        ElementState now;
        Read(e, now);
        // Bytes, not values: a field that holds NaN still counts as unchanged.
        if (std::memcmp(&now, &e.seen, sizeof now) != 0) {
            std::memcpy(static_cast<void*>(&e.seen), &now, sizeof now);
            changed = true;
        }
    }
    const auto& kids = object.children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        GameObject* child = kids[i];
        if (child->activeSelf() && !child->IsPendingDestroy()) Visit(*child, int(index), count, changed);
    }
}

bool CanvasLayoutCache::Refresh(Canvas& canvas) {
    bool changed = false;
    CanvasState now;
    now.renderMode = int(canvas.renderMode);
    now.scaleMode = int(canvas.scaleMode);
    now.referenceResolution = canvas.referenceResolution;
    now.matchWidthOrHeight = canvas.matchWidthOrHeight;
    now.scaleFactor = canvas.scaleFactor;
    now.fitSafeArea = canvas.fitSafeArea;
    now.screenWidth = Screen::width();
    now.screenHeight = Screen::height();
    now.safeArea = Screen::safeArea();
    // Bumped when the canvas or anything above it moves, turns or scales.
    now.transformVersion = canvas.transform().version();
    now.parent = canvas.gameObject().parent();
    if (!(now == _canvas)) {
        _canvas = now;
        changed = true;
    }
    std::size_t count = 0;
    Visit(canvas.gameObject(), -1, count, changed);
    if (count != _entries.size()) {
        _entries.resize(count);  // only shrinks here: no allocation
        changed = true;
    }
    return changed;
}

void CanvasLayoutCache::LayoutElements(Canvas& canvas) {
    if (_entries.empty() || !_entries[0].rect) {
        LayoutSubtree(canvas.gameObject());
        return;
    }
    // The same pass as LayoutSubtree, in the same order (each element before its children), with the
    // components already at hand. Only the first entry is the root canvas; nested canvases are laid out
    // like any other element.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        Vec2 parentSize{0, 0}, parentPivot{0.5f, 0.5f};
        if (e.parent >= 0) {
            parentSize = _entries[std::size_t(e.parent)].size;
            parentPivot = _entries[std::size_t(e.parent)].effectivePivot;
        }
        if (e.fitter && e.fitter->isActiveAndEnabled()) e.fitter->Fit();
        Vec2 size = parentSize, pivot = parentPivot;
        if (e.rect) {
            if (i == 0) {
                size = e.rect->size();
                pivot = e.rect->EffectivePivot();
            } else {
                e.rect->PlaceInParent(parentSize, parentPivot);
                size = e.rect->SizeIn(parentSize);
                pivot = e.rect->pivot();
            }
        }
        e.size = size;
        e.effectivePivot = pivot;
        if (e.group && e.group->isActiveAndEnabled()) e.group->Arrange(size);
    }
}

}  // namespace engine
