/*
 * Smooths the frame time in Update and draws it as a text bar in LateUpdate.
 */
#include "game/shell/frames_per_second.h"

#include <cstdio>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/debug_overlay.h"

VR_REGISTER_COMPONENT(FramesPerSecond);

std::string FramesPerSecond::Line(float dt) {
    char line[64];
    // A zero frame time gives "0.0 ms (0 FPS)" instead of a division by zero.
    std::snprintf(line, sizeof line, "%.1f ms (%.0f FPS)", dt * 1000.0f, dt > 0 ? 1.0f / dt : 0.0f);
    return line;
}

void FramesPerSecond::Update() {
    // Moves a tenth of the way to the newest frame time: from 0, steady 20 ms frames give 2, then
    // 3.8.
    deltaTime += (engine::Time::deltaTime() - deltaTime) * 0.1f;
}

void FramesPerSecond::LateUpdate() {
    const int h = engine::Screen::height() * 2 / 100;
    engine::DebugOverlay::Box({0, 0, float(engine::Screen::width()), float(h + 6)}, Line(deltaTime),
                              {1, 1, 1, 0.6f}, {0, 0, 0.5f, 1}, h);
}
