#pragma once
// The root of an interface tree. A screen overlay canvas covers the window (or its safe area) and is
// drawn over the world; its layout is in reference units, scaled to the window so that the reference
// resolution fills it (matching the width, the height or a blend of both). A world-space canvas is a
// rectangle placed in the world by its transform (its scale turns reference units into world units).
#include <cstdint>
#include "engine/core/component.h"
#include "engine/platform/screen.h"
#include "engine/render/named_enum.h"
#include "engine/render/render_registry.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };
VR_NAMED_ENUM(RenderMode, "ScreenSpaceOverlay", "WorldSpace");
enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
VR_NAMED_ENUM(CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");

class GameObject;

class Canvas : public Component, public RegistryEntry {
    VR_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height
    float scaleFactor = 1;         // pixels per unit with ConstantPixelSize
    int sortingOrder = 0;          // higher canvases are drawn later and take touches first
    bool fitSafeArea = false;      // lay out inside Screen::safeArea() instead of the whole window

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const;
    // Window pixels per reference unit (for a world-space canvas: at the main camera).
    float PixelScale() const;
    // The window area an overlay canvas covers, origin top left.
    Rect PixelRect() const;
    // The canvas size in reference units.
    Vec2 CanvasSize() const;
    // From the interface's world space (for an overlay: pixels with y up) to window pixels.
    Affine2 WorldToScreen() const;

    // Places the canvas and lays out every element under it.
    void Layout();
    // Lays the canvas out if its layout was marked out of date (by its elements, see rect_transform.h)
    // or its own settings, its transform or the screen changed since the last pass; a pass that still
    // moved something runs again at once, until it settles (a few passes at most).
    void LayoutIfChanged();
    void MarkLayoutDirty() { _layoutDirty = true; }
    bool layoutDirty() const { return _layoutDirty; }
    // How many layout passes the canvas has made: what hangs on its layout can tell it is unchanged.
    std::uint64_t layoutCount() const { return _layoutCount; }
    // Lays out every canvas of the current world (touch routing and drawing do it themselves).
    static void ForceUpdateCanvases();

private:
    float ScreenScale() const;
    void PlaceOnScreen();
    // What the pass reads from the canvas itself and the screen, compared each time it is asked.
    struct State {
        RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
        CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        Vec2 referenceResolution{};
        float matchWidthOrHeight = 0, scaleFactor = 0;
        bool fitSafeArea = false;
        int screenWidth = -1, screenHeight = -1;
        Rect safeArea{};
        std::uint32_t transformVersion = 0;
        const GameObject* parent = nullptr;
        bool operator==(const State& o) const;
    };
    State CurrentState() const;
    bool StateChanged();
    State _seen;
    bool _layoutDirty = true;
    std::uint64_t _layoutCount = 0;
};

// Lays out one element and everything under it within its parent's current rectangle (a scroll view
// does this for its content before measuring it).
void LayoutSubtree(GameObject& root);

}  // namespace engine
