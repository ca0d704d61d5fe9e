#pragma once
// Lit segments of a segmented gauge for a fill fraction: a segment goes out when the level reaches its
// lower edge, so one stays lit until the store is exactly empty. A fraction that is not a number (the
// turbo of a rover without one) shows none.
#include <cmath>

inline float SegmentCount(float segments, float fraction) {
    if (std::isnan(fraction)) return 0;
    return std::ceil(segments * fraction);
}
