/*
 * Keeps one running nanosecond total per phase, which Add raises and Take empties.
 */
#include "engine/core/frame_profile.h"

namespace engine {

std::atomic<std::int64_t> FrameProfile::_nanoseconds[static_cast<int>(ProfilePhase::Count)] = {};

void FrameProfile::Add(ProfilePhase phase, std::chrono::steady_clock::duration spent) {
    _nanoseconds[static_cast<int>(phase)].fetch_add(
        std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count(), std::memory_order_relaxed);
}

// The exchange reads and zeroes in one step, so a concurrent Add counts now or next time.
double FrameProfile::Take(ProfilePhase phase) {
    return static_cast<double>(_nanoseconds[static_cast<int>(phase)].exchange(0, std::memory_order_relaxed)) *
           1e-9;
}

}  // namespace engine
