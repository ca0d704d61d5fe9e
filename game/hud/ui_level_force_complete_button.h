#pragma once
// Marks the pause window's force-complete button, a developer's shortcut that players never see: it
// switches its own object off as soon as it wakes.
#include "engine/core/component.h"

class UILevelForceCompleteButton : public engine::Component {
    VR_COMPONENT(UILevelForceCompleteButton)
public:
    void Awake() override;
};
