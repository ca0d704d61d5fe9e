#pragma once
// On screens at least as wide as the target shape, insets its element from both sides (past a
// notch, or away from the far edges of an ultra-wide phone): an element stretched across gets its left
// and right edges that far in; one pinned to the left or the right edge moves in by that side's border
// (a corner button); one pinned between the edges stays. On any screen, a side whose edge lies outside
// the safe area (a notch, a rounded corner) is inset at least past it. Borders count from the window's
// edge, so on a canvas that already keeps to the safe area only what is left of them is added. This
// build reads the Android set; the iOS set is for iOS builds.
#include "engine/core/component.h"

class WideScreenFitter : public engine::Component {
    VR_COMPONENT(WideScreenFitter)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    float _targetAspectAndroid = 2.0f;
    float _borderLeftAndroid = 0;
    float _borderRightAndroid = 0;
    float _targetAspectIOS = 2.0f;
    float _borderLeftIOS = 0;
    float _borderRightIOS = 0;
};
