#pragma once
// Where the main thread's time goes inside a frame, for the frame benchmark and the developer tools:
// the engine adds the time it spends rasterising pictures and text and saving files to a few running
// totals, which a reader takes (and resets) once a frame. Costs two clock reads per measured stretch.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace engine {

// Pictures: decoding and rasterising art; Text: laying out and rasterising labels; Save: writing files
// (on the main thread only: a write handed to a worker counts its hand-over).
enum class ProfilePhase { Pictures = 0, Text = 1, Save = 2, Count = 3 };

class FrameProfile {
public:
    static void Add(ProfilePhase phase, std::chrono::steady_clock::duration spent);
    // Seconds added since the last Take of this phase.
    static double Take(ProfilePhase phase);

private:
    static std::atomic<std::int64_t> _nanoseconds[static_cast<int>(ProfilePhase::Count)];
};

// Adds the time from its making to its end to `phase`.
class ProfileScope {
public:
    explicit ProfileScope(ProfilePhase phase) : _phase(phase), _start(std::chrono::steady_clock::now()) {}
    ~ProfileScope() { FrameProfile::Add(_phase, std::chrono::steady_clock::now() - _start); }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    ProfilePhase _phase;
    std::chrono::steady_clock::time_point _start;
};

}  // namespace engine
