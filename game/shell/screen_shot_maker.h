#pragma once
// A developer key: while P is held, a screenshot every 3 seconds of real time, into the per-user data
// folder as "/screen" + a random number + ".png".
#include <string>

#include "engine/core/component.h"

namespace Tessarin::Utilities {

class ScreenShotMaker : public engine::Component {
    VR_COMPONENT(ScreenShotMaker)
public:
    void Update() override;
    static std::string NextPath();

private:
    engine::Routine Cooldown();
    bool _isScreenshotTimeout = false;
};

}  // namespace Tessarin::Utilities
