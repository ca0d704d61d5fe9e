#pragma once
// An orthographic 2D camera: it looks at the world from its transform's position (and rotation), and
// `orthographicSize` world units fit between the centre and the top of the window.
#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/render_registry.h"

namespace engine {

class Camera : public Component, public RegistryEntry {
    VR_COMPONENT(Camera)
public:
    float orthographicSize = 5;  // half the view height in world units
    Color backgroundColor{0.16f, 0.17f, 0.24f, 1};

    void Fields(FieldVisitor& v) override {
        v("orthographicSize", orthographicSize);
        v("backgroundColor", backgroundColor);
    }
    void OnEnable() override;
    void OnDisable() override;

    // The first active camera tagged "MainCamera", else the first active camera; null if none.
    static Camera* main();

    // Window pixels (origin top left, y down) for a world point, and back.
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 pixels) const;
    Affine2 WorldToScreenMatrix() const;
    float pixelsPerUnit() const;
    float aspect() const;
    // The world box the window shows.
    Bounds ViewBounds() const;
};

}  // namespace engine
