// Test entry: quiet console log (captures still see every line) and a private data folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsole(std::getenv("VR_TEST_LOG") != nullptr);
    auto dir = std::filesystem::temp_directory_path() / ("voltrover-test-" + std::to_string(::getpid()));
    engine::DataFolder::Use(dir.string());
    engine::Resources::AddRoot(VR_TEST_DATA);
    engine::Resources::AddRoot(VR_SOURCE_ASSETS);
    engine::Resources::AddRoot(VR_GENERATED_ASSETS);
#ifdef VR_DEMO_ASSETS
    engine::Resources::AddRoot(VR_DEMO_ASSETS);  // the engine tests also load the demo scenes
#endif
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}
