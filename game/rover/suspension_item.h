#pragma once
// The spring of one axis: how it swings and where the wheel hangs from the chassis.
#include "engine/core/fields.h"

struct SuspensionItem {
    float DampingRatio = 0.5f;
    float Frequency = 7;  // hertz
    float AnchorY = 0;    // chassis-local height of the wheel's attachment

    void Fields(engine::FieldVisitor& v) {
        v("DampingRatio", DampingRatio);
        v("Frequency", Frequency);
        v("AnchorY", AnchorY);
    }
};
