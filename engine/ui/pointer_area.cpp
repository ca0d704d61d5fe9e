#include "engine/ui/pointer_area.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

VR_REGISTER_COMPONENT(PointerArea);

void PointerArea::Awake() {
    RequireRectTransform(gameObject());
}

void PointerArea::OnPointerDown(const PointerEventData& e) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(),
                           [&](const Held& h) { return h.finger == e.pointerId; });
    if (it != _fingers.end()) return;
    _fingers.push_back({e.pointerId, e.position});
    onPointerDown.Invoke(e);
}

void PointerArea::OnPointerUp(const PointerEventData& e) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(),
                           [&](const Held& h) { return h.finger == e.pointerId; });
    if (it == _fingers.end()) return;  // already let go when the area was hidden
    _fingers.erase(it);
    onPointerUp.Invoke(e);
}

void PointerArea::OnDisable() {
    // A pedal hidden under a held finger must not stay pressed for ever.
    while (!_fingers.empty()) {
        Held h = _fingers.back();
        _fingers.pop_back();
        PointerEventData e;
        e.pointerId = h.finger;
        e.position = e.pressPosition = h.position;
        onPointerUp.Invoke(e);
    }
}

}  // namespace engine
