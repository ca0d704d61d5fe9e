#pragma once
// Shared pieces of the game-data tests: a fixture with a data folder and a world of its own, and small
// catalogs built in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_settings.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_settings.h"

namespace data_test {

// Each test gets an empty data folder and a world; the catalogs are the game's own unless a test holds
// others. Restart() drops the world (and with it the progress manager), as a new app start would.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        _originalFolder = engine::DataFolder::Path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        _folder = _originalFolder + "/" + name;
        std::filesystem::remove_all(_folder);
        engine::DataFolder::Use(_folder);
        engine::Prefs::DeleteAll();
        _world = std::make_unique<engine::World>();
    }

    void TearDown() override {
        _world.reset();
        LevelSettings::Use(nullptr);
        RoverSettings::Use(nullptr);
        engine::DataFolder::Use(_originalFolder);
    }

    void Restart() {
        _world.reset();
        _world = std::make_unique<engine::World>();
    }

    std::string PathOf(const std::string& name) const { return _folder + name; }
    // Replaces a file; a save still on its way lands first, so it cannot overwrite this.
    void WriteFile(const std::string& name, const std::string& bytes) const {
        FlushSaves();
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // What a file holds once the save on its way is written (saves are written on another thread).
    std::string ReadFile(const std::string& name) const {
        FlushSaves();
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& name) const {
        FlushSaves();
        return std::filesystem::exists(PathOf(name));
    }
    // Waits for the live progress manager's save, if any, and takes its outcome (as the next frame would).
    static void FlushSaves() {
        if (!engine::World::HasCurrent()) return;
        if (ProgressManager* progress = ProgressManager::Find()) progress->FlushSaves();
    }

    engine::World& world() { return *_world; }

private:
    std::string _originalFolder;
    std::string _folder;
    std::unique_ptr<engine::World> _world;
};

// A level catalog of (level id, rover id) pairs in story order.
inline std::shared_ptr<LevelSettings> Levels(const std::vector<std::pair<std::string, std::string>>& levels) {
    auto settings = std::make_shared<LevelSettings>();
    for (const auto& [id, rover] : levels) {
        LevelInfo level;
        level.Id = id;
        level.RoverId = rover;
        settings->LevelsInfo.push_back(level);
    }
    return settings;
}

inline std::vector<UpgradeInfo> Ladder(const std::string& prefix, const std::vector<int>& prices) {
    std::vector<UpgradeInfo> ladder;
    for (size_t k = 0; k < prices.size(); ++k) {
        UpgradeInfo step(prefix + "_" + std::to_string(k));
        step.Price = prices[k];
        ladder.push_back(step);
    }
    return ladder;
}

// A rover paying in "Credit" whose nine ladders hold steps "<category>_<n>" at these prices.
inline RoverInfo Rover(const std::string& id, const std::vector<int>& prices = {0, 100, 250}) {
    RoverInfo rover;
    rover.Id = id;
    rover.Currency = std::make_shared<const CurrencyInfo>("Credit");
    rover.EngineUpgradesInfo = Ladder("engine", prices);
    rover.TransmissionUpgradesInfo = Ladder("transmission", prices);
    rover.SuspensionUpgradesInfo = Ladder("suspension", prices);
    rover.WheelsUpgradesInfo = Ladder("wheels", prices);
    rover.GunUpgradesInfo = Ladder("gun", prices);
    rover.BatteryUpgradesInfo = Ladder("battery", prices);
    rover.MaleUpgradesInfo = Ladder("male", prices);
    rover.TurboUpgradesInfo = Ladder("turbo", prices);
    rover.StabilizerUpgradesInfo = Ladder("stabilizer", prices);
    return rover;
}

inline std::shared_ptr<RoverSettings> Rovers(std::vector<RoverInfo> rovers) {
    auto settings = std::make_shared<RoverSettings>();
    settings->RoverInfos = std::move(rovers);
    return settings;
}

}  // namespace data_test
