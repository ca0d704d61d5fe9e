// Animator controller files: what a designer's mistake in one reports.
#include <gtest/gtest.h>

#include "engine/anim/animator_controller.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

using engine::AnimatorController;

namespace {

// Loads animator controllers by both routes. Load takes a resource name, hands back the same
// object on a repeated call, and answers a missing file with null and a logged error. FromJson
// takes parsed JSON plus the name to blame, and throws ContentError when the content breaks a
// rule. The first test follows a good controller and a missing one, the second feeds in one broken
// controller after another.
TEST(AnimatorControllerFile, ReadsStatesParametersAndTransitions) {
    auto c = AnimatorController::Load("Animations/TestDoor");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->states[c->defaultState].name, "Closed");
    const auto& opening = c->states[c->FindState("Opening")];
    EXPECT_FLOAT_EQ(opening.clip.duration, 1.0f);
    ASSERT_EQ(opening.clip.tracks.size(), 2u);
    EXPECT_EQ(opening.clip.tracks[0].components, 2);
    EXPECT_EQ(c->anyStateTransitions.size(), 2u);
    // Without a duration a state lasts to its last key or event, an empty one a second.
    EXPECT_FLOAT_EQ(c->states[c->FindState("Closed")].clip.duration, 1.0f);
    EXPECT_EQ(AnimatorController::Load("Animations/TestDoor"), c);  // loaded once

    // The capture has to exist before the failing Load, since the error is logged during that
    // call.
    engine::LogCapture log;
    EXPECT_EQ(AnimatorController::Load("Animations/NoSuchController"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Animations/NoSuchController"));
}

TEST(AnimatorControllerFile, MistakesAreContentErrorsThatSayWhere) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each entry pairs a small controller with a fragment of the message it must cause. The
    // fragment names the place or the rule: key times 0.5 then 0.2 do not rise, and an event at
    // 0.7 lies after a duration of 0.5.
    const Case cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "size", "keys": [{"time": 0, "value": 1}]}]}]})",
         "states[0].tracks[0]: property \"size\""},
        {R"({"states": [{"name": "A", "tracks": [{"property": "position", "keys": [{"time": 0, "value": 1}]}]}]})",
         "takes 2 to 3 values"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 0}]}]}]})",
         "key times must rise"},
        {R"({"states": [{"name": "A", "duration": 0.5, "events": [{"time": 0.7, "function": "F"}]}]})",
         "lies after the end"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "a second state named \"A\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
         "no state named \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "AnyState", "to": "A"}]})",
         "needs a condition"},
        {R"({"parameters": [{"name": "On", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "On", "mode": "greater"}]}]})",
         "does not fit"},
        {R"({"parameters": [{"name": "On", "type": "switch"}], "states": [{"name": "A"}]})",
         "type \"switch\""},
        {R"({"states": [{"name": "A", "lenght": 1}]})", "unknown field"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::FromJson(nlohmann::json::parse(c.json), "broken.json");
            // Reached only when FromJson did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The name passed to FromJson must come back in the message, so a designer knows which
            // file to open.
            EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
