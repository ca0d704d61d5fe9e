// The run's own sounds: which falls make a thump and how loud.
#include <gtest/gtest.h>

#include "game/world/run_sound_controller.h"

namespace {

TEST(RunSoundController, OnlyAHardStopAfterAFastFallThumps) {
    RunSoundController sounds;  // designer defaults: hard from 4.5 units/s, full volume at 12
    struct Case {
        float before, after, want;
        const char* what;
    } cases[] = {
        {-3.0f, 0.0f, 0, "a drop off a kerb is silent"},
        {-8.0f, -7.0f, 0, "still falling: the wheels only brushed the ground"},
        {-8.0f, 0.5f, 0.35f + 0.65f * (8.5f - 4.5f) / 7.5f, "a landing from a jump"},
        {-20.0f, 1.0f, 1.0f, "a crash from high up plays at full volume"},
        {-4.5f, 0.0f, 0.35f, "just hard enough: the softest thump"},
        {5.0f, 0.0f, 0, "coming down from a climb is no landing"},
    };
    for (const Case& c : cases) EXPECT_NEAR(sounds.LandingVolume(c.before, c.after), c.want, 1e-5f) << c.what;
}

}  // namespace
