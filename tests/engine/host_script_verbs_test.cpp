// The automation verbs that stand for a gamepad and the window's focus: they reach the input (and the
// frame loop's focus) as a real pad and window would, and a bad line says what is wrong with it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/host/script.h"
#include "engine/input/input.h"

namespace {

using engine::Input;
using engine::ScriptRunner;

// Parses short automation scripts and runs them against a world, checking that each line reaches
// the input or the focus handler. A line starts with the frame it belongs to; RunDue is given the
// current frame, carries out the lines due by then and answers Continue, or Error with a message.
ScriptRunner Runner(const std::string& text) {
    std::string error;
    auto events = engine::ParseScript(text, error);
    // EXPECT is used because a gtest ASSERT cannot return from a function that yields a value;
    // after a failed parse the runner gets an empty script.
    EXPECT_TRUE(events.has_value()) << error;
    return ScriptRunner(events.value_or(std::vector<engine::ScriptEvent>{}));
}

// Input is static, so it is reset on both sides of each test to keep held buttons and pads from
// leaking into the next.
class ScriptVerbs : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    engine::World world;
    std::string message;
};

TEST_F(ScriptVerbs, PadLinesPressButtonsAndMoveAxesOfOnePad) {
    ScriptRunner run = Runner("0 pad a down\n0 axis righttrigger 0.9\n1 pad a up\n1 axis lefty -1\n");
    ASSERT_EQ(run.RunDue(world, 0, message), ScriptRunner::Outcome::Continue) << message;
    EXPECT_TRUE(Input::GetButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_GT(Input::GetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.8f);
    EXPECT_EQ(Input::lastDevice(), engine::InputDevice::Gamepad);
    Input::BeginFrame();
    ASSERT_EQ(run.RunDue(world, 1, message), ScriptRunner::Outcome::Continue) << message;
    EXPECT_FALSE(Input::GetButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FLOAT_EQ(Input::GetAxis(SDL_CONTROLLER_AXIS_LEFTY), -1);
    // The four lines on two frames all act on the same pad.
    EXPECT_EQ(Input::gamepadCount(), 1);
}

TEST_F(ScriptVerbs, FocusLinesReachTheWindowsFocus) {
    ScriptRunner run = Runner("0 focus lost\n1 focus gained\n");
    std::vector<bool> heard;
    run.SetFocusHandler([&](bool focused) { heard.push_back(focused); });
    // One call for frame 1 also runs the line of frame 0, in script order.
    ASSERT_EQ(run.RunDue(world, 1, message), ScriptRunner::Outcome::Continue) << message;
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ScriptVerbs, BadLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* says;
    };
    // These lines all parse and fail only when run. The last is well formed, but no focus handler
    // was set, which gives the "no window" error.
    for (const Case& c :
         {Case{"0 pad z down", "unknown pad button \"z\""}, Case{"0 pad a sideways", "\"down\" or \"up\""},
          Case{"0 axis leftx 2", "-1 to 1"}, Case{"0 axis sideways 0", "unknown pad axis"},
          Case{"0 focus maybe", "\"lost\" or \"gained\""}, Case{"0 focus lost", "no window"}}) {
        ScriptRunner run = Runner(std::string(c.line) + "\n");
        EXPECT_EQ(run.RunDue(world, 0, message), ScriptRunner::Outcome::Error) << c.line;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.line << ": " << message;
        EXPECT_NE(message.find("script line 1"), std::string::npos) << message;
    }
    std::string error;
    // A missing argument is already refused by the parser, unlike the wrong values above.
    EXPECT_FALSE(engine::ParseScript("0 pad a\n", error)) << "a pad line takes a button and down or up";
}

}  // namespace
