/*
 * Sizes and places a canvas and lays out the elements under it. LayoutIfChanged is the gate: it
 * compares the canvas settings, screen and transform with those last seen, and runs Layout when
 * they differ or the layout was marked dirty. Layout first fits a root overlay canvas to the
 * window, then walks the tree from parent to child, since a child's rectangle depends on its
 * parent's finished size. The scale and matrix methods turn reference units and interface world
 * space into window pixels.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"

namespace engine {

VR_REGISTER_COMPONENT(Canvas);

namespace {

// The order matters: the fitter runs before the size is read, because it may change it, and the
// group arranges the children before the walk goes down to them. An object without a RectTransform
// hands its parent's size and pivot on unchanged.
void LayoutTree(GameObject& o, Vec2 parentSize, Vec2 parentPivot) {
    Vec2 size = parentSize, pivot = parentPivot;
    if (auto* fitter = o.GetComponent<ContentSizeFitter>(); fitter && fitter->isActiveAndEnabled())
        fitter->Fit();
    if (auto* rt = o.GetComponent<RectTransform>()) {
        // A canvas root takes its size from itself, not from a parent rectangle.
        if (rt->IsCanvasRoot()) {
            size = rt->size();
        } else {
            rt->ApplyLayout(parentSize, parentPivot);
            size = rt->SizeIn(parentSize);
        }
        pivot = rt->EffectivePivot();
    }
    if (auto* group = o.GetComponent<HorizontalLayoutGroup>(); group && group->isActiveAndEnabled())
        group->Arrange(size);
    for (size_t i = 0; i < o.children().size(); ++i) {
        GameObject* child = o.children()[i];
        if (child->activeSelf() && !child->IsPendingDestroy()) LayoutTree(*child, size, pivot);
    }
}

}  // namespace

// The frame comes from the nearest ancestor with a RectTransform, skipping plain objects between;
// with none it is a zero size with a centred pivot. The ancestors are not laid out here, so their
// sizes must already be current.
void LayoutSubtree(GameObject& root) {
    Vec2 parentSize{0, 0}, parentPivot{0.5f, 0.5f};
    for (GameObject* p = root.parent(); p; p = p->parent()) {
        if (auto* rt = p->GetComponent<RectTransform>()) {
            parentSize = rt->size();
            parentPivot = rt->EffectivePivot();
            break;
        }
    }
    LayoutTree(root, parentSize, parentPivot);
}

void Canvas::Fields(FieldVisitor& v) {
    v("renderMode", renderMode);
    v("scaleMode", scaleMode);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
    v("sortingOrder", sortingOrder);
    v("fitSafeArea", fitSafeArea);
}

void Canvas::Awake() {
    RequireRectTransform(gameObject());
    gameObject().world().System<UiEventSystem>();
}

void Canvas::OnEnable() {
    // Forces a pass after enabling even if the settings and screen still equal those last seen.
    _layoutDirty = true;
    RenderRegistry::Of(gameObject().world()).canvases.Add(this);
}
void Canvas::OnDisable() {
    RenderRegistry::Of(gameObject().world()).canvases.Remove(this);
}

// A Canvas on any ancestor makes this one nested, whether or not that one is enabled.
bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) return false;
    }
    return true;
}

float Canvas::ScreenScale() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    // Sizes are kept at 1 or more, so neither the division nor the logarithm meets a zero. For a
    // 2560x720 window and a 1280x720 reference the logs are 1 and 0: matching 0 gives scale 2, 1
    // gives 1, and 0.5 gives about 1.41.
    const float w = float(std::max(1, Screen::width())), h = float(std::max(1, Screen::height()));
    const float refW = std::max(referenceResolution.x, 1.0f), refH = std::max(referenceResolution.y, 1.0f);
    // Blend in log space, so that matching halfway between a wider and a taller screen is fair to both.
    const float logW = std::log2(w / refW), logH = std::log2(h / refH);
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

float Canvas::PixelScale() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return ScreenScale();
    Camera* cam = Camera::main();
    float ppu = cam ? cam->pixelsPerUnit() : 1.0f;
    Vec3 s = transform().lossyScale();
    // With uneven scaling the larger axis decides.
    return ppu * std::max(std::fabs(s.x), std::fabs(s.y));
}

Rect Canvas::PixelRect() const {
    if (fitSafeArea) return Screen::safeArea();
    return {0, 0, float(Screen::width()), float(Screen::height())};
}

Vec2 Canvas::CanvasSize() const {
    if (renderMode == RenderMode::WorldSpace) {
        auto* rt = gameObject().GetComponent<RectTransform>();
        return rt ? rt->sizeDelta() : Vec2{};
    }
    Rect r = PixelRect();
    float s = ScreenScale();
    // A 1920x1080 window with a 1280x720 reference has scale 1.5, which gives 1280x720 units
    // again.
    return {r.width / s, r.height / s};
}

Affine2 Canvas::WorldToScreen() const {
    if (renderMode == RenderMode::WorldSpace) {
        Camera* cam = Camera::main();
        return cam ? cam->WorldToScreenMatrix() : Affine2{};
    }
    // Overlay world space is window pixels with y pointing up.
    return Affine2{1, 0, 0, -1, 0, float(Screen::height())};
}

void Canvas::PlaceOnScreen() {
    if (renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas()) {
        Rect r = PixelRect();
        const float s = ScreenScale();
        Vec3 p = transform().position();
        // The rectangle's y runs down and the world's runs up, hence the flip: in a window 720
        // high, an area at y 40 with height 680 has its centre at 720 - (40 + 340) = 340. The
        // transform is written only where it differs, because a change bumps the version
        // StateChanged compares and would call for another pass.
        Vec3 centre{r.x + r.width * 0.5f, float(Screen::height()) - (r.y + r.height * 0.5f), p.z};
        if (p.x != centre.x || p.y != centre.y) transform().SetPosition(centre);
        if (transform().localScale().x != s || transform().localScale().y != s)
            transform().SetLocalScale({s, s, 1});
        if (transform().rotation() != 0) transform().SetRotation(0);
    }
}

void Canvas::Layout() {
    ++_layoutCount;
    PlaceOnScreen();
    LayoutSubtree(gameObject());
}

// sortingOrder is left out, as the layout does not depend on it.
bool Canvas::State::operator==(const State& o) const {
    return renderMode == o.renderMode && scaleMode == o.scaleMode &&
           referenceResolution == o.referenceResolution && matchWidthOrHeight == o.matchWidthOrHeight &&
           scaleFactor == o.scaleFactor && fitSafeArea == o.fitSafeArea && screenWidth == o.screenWidth &&
           screenHeight == o.screenHeight && safeArea.x == o.safeArea.x && safeArea.y == o.safeArea.y &&
           safeArea.width == o.safeArea.width && safeArea.height == o.safeArea.height &&
           transformVersion == o.transformVersion && parent == o.parent;
}

Canvas::State Canvas::CurrentState() const {
    State now;
    now.renderMode = renderMode;
    now.scaleMode = scaleMode;
    now.referenceResolution = referenceResolution;
    now.matchWidthOrHeight = matchWidthOrHeight;
    now.scaleFactor = scaleFactor;
    now.fitSafeArea = fitSafeArea;
    now.screenWidth = Screen::width();
    now.screenHeight = Screen::height();
    now.safeArea = Screen::safeArea();
    // Bumped when the canvas or anything above it moves, turns or scales.
    now.transformVersion = transform().version();
    now.parent = gameObject().parent();
    return now;
}

// Asking also remembers: a second call with nothing changed in between returns false. The default
// state has a screen width of -1, so the first call reports a change.
bool Canvas::StateChanged() {
    State now = CurrentState();
    if (now == _seen) return false;
    _seen = now;
    return true;
}

void Canvas::LayoutIfChanged() {
    if (StateChanged()) _layoutDirty = true;
    // A pass that moved something (an element placed anew, a group's child resized) marks the layout
    // again: the next pass sees the moved values, as an every-frame pass would.
    constexpr int kMostPasses = 4;
    for (int pass = 0; pass < kMostPasses && _layoutDirty; ++pass) {
        // Cleared before the pass, so that marks made during it survive. If the last allowed pass
        // still leaves a mark, the next call carries on from there.
        _layoutDirty = false;
        Layout();
        if (StateChanged()) _layoutDirty = true;
    }
}

void Canvas::ForceUpdateCanvases() {
    if (!World::HasCurrent()) return;
    auto* registry = World::Current().FindSystem<RenderRegistry>();
    if (!registry) return;
    for (Canvas* c : registry->canvases.items()) {
        // Nested canvases are skipped because the walk from their root reaches them.
        if (c->isRootCanvas()) c->LayoutIfChanged();
    }
}

}  // namespace engine
