/*
 * Maps between world units and window pixels from the camera's transform, its half height and the
 * current Screen size. Enabled cameras sit in their world's RenderRegistry, where main() looks for
 * one. Both point conversions and ViewBounds build on WorldToScreenMatrix, which is worked out
 * anew on each call.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/platform/screen.h"

namespace engine {

VR_REGISTER_COMPONENT(Camera);

void Camera::OnEnable() {
    RenderRegistry::Of(gameObject().world()).cameras.Add(this);
}
void Camera::OnDisable() {
    RenderRegistry::Of(gameObject().world()).cameras.Remove(this);
}

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    auto* registry = World::Current().FindSystem<RenderRegistry>();
    if (!registry) return nullptr;
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Camera* c : registry->cameras.items()) {
        // The lowest serial wins whatever the order of the list. A tagged camera with serial 5 is
        // still preferred to an untagged one with serial 2.
        if (!first || c->registrySerial < first->registrySerial) first = c;
        if (c->gameObject().CompareTag("MainCamera") &&
            (!tagged || c->registrySerial < tagged->registrySerial))
            tagged = c;
    }
    return tagged ? tagged : first;
}

float Camera::pixelsPerUnit() const {
    // A height of 720 with orthographicSize 5 gives 72 pixels a unit. The lower limit keeps a zero
    // or negative size from dividing by zero or flipping the picture.
    return Screen::height() / (2.0f * std::max(orthographicSize, 1e-4f));
}

float Camera::aspect() const {
    return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.0f;
}

Affine2 Camera::WorldToScreenMatrix() const {
    const Transform& t = transform();
    Affine2 view = Affine2::Trs(t.position().xy(), t.rotation(), {1, 1}).Inverse();
    const float ppu = pixelsPerUnit();
    // The negative scale turns y up into y down, and the offset puts the camera's position
    // mid-window. At 1280x720 and 72 pixels a unit, a point one unit above an unrotated camera
    // lands at (640, 288).
    Affine2 toPixels{ppu, 0, 0, -ppu, Screen::width() * 0.5f, Screen::height() * 0.5f};
    return toPixels * view;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreenMatrix().Apply(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 pixels) const {
    return WorldToScreenMatrix().Inverse().Apply(pixels);
}

Bounds Camera::ViewBounds() const {
    Affine2 inv = WorldToScreenMatrix().Inverse();
    const float w = float(Screen::width()), h = float(Screen::height());
    // All four corners are needed because a rotated camera's view is a tilted rectangle; the box
    // around it is then larger than what is shown.
    Vec2 corners[4] = {inv.Apply({0, 0}), inv.Apply({w, 0}), inv.Apply({w, h}), inv.Apply({0, h})};
    return Bounds::Around(corners, 4);
}

}  // namespace engine
