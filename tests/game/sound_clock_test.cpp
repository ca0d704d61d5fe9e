// A headless run on the sound clock plays through the sound device and keeps its frames to it, so a
// capture through SDL's disk audio driver holds the whole run at game time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_game.h"

namespace fs = std::filesystem;

namespace {

// A folder of this test process's own: two test runs at once on one machine must not share a capture.
std::string OwnFolder(const std::string& name) {
    return ::testing::TempDir() + "/" + name + "-" + std::to_string(getpid());
}

int RunGame(const std::vector<std::string>& args, const std::string& capture) {
    return RunGameInChild(args, [&] {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
        unsetenv("SDL_DISKAUDIODELAY");  // the driver plays at real time
    });
}

TEST(SoundClock, TheCaptureHoldsTheWholeRun) {
    const std::string folder = OwnFolder("sound-clock");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string capture = folder + "/capture.raw";
    const std::string log = folder + "/log.txt";
    // 60 frames of 1/60 s: a second of the splash, which a headless run left to itself runs in a moment.
    ASSERT_EQ(RunGame({"--headless", "--sound-clock", "--draw-only-screenshots", "--frames", "60",
                       "--data-dir", folder + "/data", "--log", log},
                      capture),
              0);
    const auto bytes = fs::exists(capture) ? fs::file_size(capture) : 0;
    const double seconds = static_cast<double>(bytes) / (44100.0 * 2 * 2);
    EXPECT_GE(seconds, 1.0);
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Sound clock: the sound ran ahead of the frames by at most"), std::string::npos)
        << text;
    fs::remove_all(folder);
}

TEST(SoundClock, PacesOnlyAHeadlessRun) {
    const std::string folder = OwnFolder("sound-clock-window");
    fs::remove_all(folder);
    EXPECT_EQ(RunGame({"--sound-clock", "--frames", "1", "--data-dir", folder}, folder + "/capture.raw"), 2);
    fs::remove_all(folder);
}

}  // namespace
