// A scripted run is the same whether the rasters kept on disk are there or not: the second run, which
// draws from them, saves the same file byte for byte and shows the same frames as the first, which
// made them. A headless run keeps none unless asked to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "tests/support/run_game.h"

namespace fs = std::filesystem;

namespace {

int RunGame(const std::vector<std::string>& args) {
    return RunGameInChild(args, [] { unsetenv("VR_RASTER_CACHE"); });
}

// The wreck script on the desert, drawing a frame at its start, one mid-run and one after the wreck.
int Wreck(const std::string& data, const std::string& shots, bool keepRasters) {
    std::vector<std::string> args = {"--headless", "--draw-only-screenshots",
                                     "--data-dir", data,
                                     "--scene",    "Level_Desert",
                                     "--script",   VR_SOURCE_ASSETS "/scripts/level_desert_wreck.script",
                                     "--frames",   "20000"};
    for (int frame : {1, 400, 1300}) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(frame) + ":" + shots + "/" + std::to_string(frame) + ".png");
    }
    if (keepRasters) args.push_back("--raster-cache");
    return RunGame(args);
}

TEST(RasterCacheRun, AWarmCacheChangesNeitherTheSaveNorWhatIsDrawn) {
    const std::string root = ::testing::TempDir() + "/raster-cache-run";
    fs::remove_all(root);
    for (const char* d : {"cold", "warm", "shots-cold", "shots-warm"}) fs::create_directories(root + "/" + d);
    ASSERT_EQ(Wreck(root + "/cold", root + "/shots-cold", true), 0);
    ASSERT_TRUE(fs::exists(root + "/cold/cache/rasters"));
    ASSERT_FALSE(fs::is_empty(root + "/cold/cache/rasters"));
    // The same fresh start, but with the rasters the first run kept.
    fs::copy(root + "/cold/cache", root + "/warm/cache", fs::copy_options::recursive);
    ASSERT_EQ(Wreck(root + "/warm", root + "/shots-warm", true), 0);

    const auto coldSave = engine::ReadWholeFile(root + "/cold/sg.dat");
    ASSERT_TRUE(coldSave);
    EXPECT_EQ(coldSave, engine::ReadWholeFile(root + "/warm/sg.dat"));
    for (const char* shot : {"1.png", "400.png", "1300.png"}) {
        SCOPED_TRACE(shot);
        const auto cold = engine::ReadWholeFile(root + "/shots-cold/" + shot);
        ASSERT_TRUE(cold);
        EXPECT_TRUE(cold == engine::ReadWholeFile(root + "/shots-warm/" + shot));
    }
}

TEST(RasterCacheRun, AHeadlessRunKeepsNoRastersUnlessAsked) {
    const std::string root = ::testing::TempDir() + "/raster-cache-off";
    fs::remove_all(root);
    fs::create_directories(root + "/shots");
    ASSERT_EQ(Wreck(root + "/data", root + "/shots", false), 0);
    EXPECT_TRUE(fs::exists(root + "/data/sg.dat"));
    EXPECT_FALSE(fs::exists(root + "/data/cache"));
}

}  // namespace
