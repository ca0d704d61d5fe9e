#pragma once
// Lit segments of a segmented gauge for a fill fraction: a segment goes out when the level reaches its
// lower edge, so one stays lit until the store is exactly empty. A fraction that is not a number (the
// turbo of a rover without one) shows none.
#include <cmath>

#include "engine/ui/slider.h"

inline float SegmentCount(float segments, float fraction) {
    if (std::isnan(fraction)) return 0;
    return std::ceil(segments * fraction);
}

// Lights the gauge's segments for `fraction`. The rover publishes its level every frame while the lit
// count changes far more rarely: the slider (and its fill's layout) is only touched when it does.
inline void ShowSegments(engine::Slider& slider, float fraction) {
    const float lit = SegmentCount(slider.maxValue, fraction);
    if (lit != slider.value()) slider.SetValue(lit);
}
