/*
 * Moves a pointer along a bar as the rover's distance changes. The spawn hook supplies the finish
 * distance, against which each reported distance is then scaled.
 */
#include "game/hud/ui_trip_controller.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "game/rover/rover_controller.h"
#include "game/world/gameplay_controller.h"

VR_REGISTER_COMPONENT(UITripController);

void UITripController::SetSettings(RoverController* rover, std::int32_t maxDistance) {
    rover->OnDistanceChanged.Subscribe([this](std::int32_t distance) { ValueChanged(distance); });
    _width = engine::RequireRectTransform(gameObject()).rect().width;
    _maxDistance = maxDistance;
}

void UITripController::ValueChanged(std::int32_t distance) {
    // Capped, so a rover past the finish keeps the pointer at the bar's end: 1200 of 1000 counts
    // as 1000.
    _currentDistance = std::min(distance, _maxDistance);
    engine::RectTransform* pointer = _pointer.Get();
    if (!pointer) return;
    // A finish at the start has the pointer at the end of the bar from the first metre.
    float share =
        _maxDistance > 0 ? static_cast<float>(_currentDistance) / static_cast<float>(_maxDistance) : 1.0f;
    engine::Vec2 p = pointer->anchoredPosition();
    // Only x changes: 250 of 1000 on a bar 400 wide puts it at 100.
    pointer->SetAnchoredPosition({_width * share, p.y});
}

void UITripController::OnRoverSpawned(GameplayController& session, RoverController& rover) {
    SetSettings(&rover, session.FinishDistance());
}
