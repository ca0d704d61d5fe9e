#pragma once
// The screen's size, shape and safe area, captured once when the game starts (kept across scenes).
#include "engine/core/component.h"
#include "engine/platform/screen.h"

class ScreenUtility : public engine::Component {
    VR_COMPONENT(ScreenUtility)
public:
    static int ScreenWidth() { return _screenWidth; }
    static int ScreenHeight() { return _screenHeight; }
    // Width / height: 0.45 on a 1080 x 2400 phone held upright.
    static float AspectRatio() { return _screenAspectRatio; }
    static engine::Rect SafeArea() { return _safeArea; }

    void Awake() override;

private:
    // Facts of the device, the same for every world of the process.
    inline static int _screenWidth = 0;
    inline static int _screenHeight = 0;
    inline static float _screenAspectRatio = 0;
    inline static engine::Rect _safeArea;
};
