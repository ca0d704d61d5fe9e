/*
 * A routine on the rover compares its rotation and speed with limits and keeps the rover's
 * upside-down flag in step. The flag also picks the pace: while it is unset the loop sleeps
 * between looks, and once set it counts time frame by frame until the rover rights itself or is
 * wrecked.
 */
#include "game/rover/rover_upside_down_watch.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/rover/rover_controller.h"

namespace {
// While upright the rover is looked at twice a second; on its back every frame.
constexpr float kUpsideDownCheckInterval = 0.5f;
constexpr float kWreckAfterSeconds = 3.0f;
}  // namespace

float RoverUpsideDownWatch::ReduceAngle(float degrees) {
    float angle = std::fmod(degrees, 360.0f);
    if (angle > 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    return angle;
}

bool RoverUpsideDownWatch::IsOnItsBack(float degrees) {
    const float angle = ReduceAngle(degrees);
    // Exactly 90 or -90 degrees still counts as upright.
    return angle < -90.0f || angle > 90.0f;
}

void RoverUpsideDownWatch::Start(RoverController& rover) {
    // Ends an earlier watch first, so two never count side by side.
    Stop(rover);
    _routine = rover.StartRoutine(Watch(rover));
}

void RoverUpsideDownWatch::Stop(RoverController& rover) {
    if (_routine != 0) rover.StopRoutine(_routine);
    _routine = 0;
}

engine::Routine RoverUpsideDownWatch::Watch(RoverController& rover) {
    float timer = 0;
    while (true) {
        const bool onItsBack = IsOnItsBack(rover.ChassisRotation());
        if (rover.Velocity() >= CrushVelocityTreshold) {
            // Speed clears the count but not the flag, so a sliding rover stays on the per-frame
            // path.
            timer = 0;
        } else if (onItsBack && !rover.IsUpsideDown()) {
            rover.SetIsUpsideDown(true);
        }
        if (!rover.IsUpsideDown()) {
            co_await engine::WaitSeconds{kUpsideDownCheckInterval};
            continue;
        }
        if (!onItsBack) {
            rover.SetIsUpsideDown(false);
            timer = 0;
        } else {
            timer += engine::Time::deltaTime();
            if (timer >= kWreckAfterSeconds) {
                // Cleared before the crush, so a Stop called from there finds no routine to end.
                _routine = 0;  // this watch ends here
                rover.StartCrush();
                co_return;
            }
        }
        co_await engine::WaitFrame{};
    }
}
