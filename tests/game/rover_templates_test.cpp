// Every rover template on a flat floor: it stands on its wheels, drives off under gas, and its best
// parts make it go farther than its base parts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/data/rover_settings.h"
#include "tests/game/rover_test_support.h"

namespace {

class RoverTemplates : public rover_test::RoverTest, public ::testing::WithParamInterface<const char*> {
protected:
    // How far the rover gets in three seconds of gas from a standing start, and whether it stayed upright.
    struct Run {
        float travelled = 0;
        float worstTilt = 0;
        float batteryUsed = 0;
    };
    Run Drive(const std::string& id) {
        Floor();
        RoverController* rover = Spawn(id, {0, 1.2f, 0});
        Step(16);  // lands and settles
        Run run;
        const float startX = rover->GetPosition().x;
        const float battery = rover->BatteryLevel();
        InputController::Command().Acceleration = 1;
        for (int frame = 0; frame < 24; ++frame) {
            Step();
            run.worstTilt = std::max(run.worstTilt, std::fabs(Body(rover)->rotation()));
        }
        InputController::Command().Acceleration = 0;
        run.travelled = rover->GetPosition().x - startX;
        run.batteryUsed = battery - rover->BatteryLevel();
        return run;
    }
    std::vector<std::string> BestSteps(const std::string& id) {
        const RoverInfo* info = RoverSettings::Instance()->GetRoverInfoById(id);
        std::vector<std::string> best;
        for (UpgradeType type : {UpgradeType::Motor, UpgradeType::Transmission, UpgradeType::Suspension,
                                 UpgradeType::Wheels, UpgradeType::Battery, UpgradeType::Gun,
                                 UpgradeType::Male, UpgradeType::Turbo, UpgradeType::Stabilizer}) {
            best.push_back(info->GetUpgradeForType(type)->back().Id);
        }
        return best;
    }
};

TEST_P(RoverTemplates, DrivesOffUprightAndGoesFartherWithItsBestParts) {
    const std::string id = GetParam();
    const Run base = Drive(id);
    EXPECT_GT(base.travelled, 4) << id;
    EXPECT_LT(base.worstTilt, 25) << id;
    EXPECT_GT(base.batteryUsed, 2) << id;

    Restart();
    GameplaySession::Current().SetState(GameplayState::Play);
    Buy(id, BestSteps(id));
    const Run best = Drive(id);
    EXPECT_GT(best.travelled, base.travelled * 1.15f) << id;
    EXPECT_LT(best.worstTilt, 25) << id;
}

INSTANTIATE_TEST_SUITE_P(AllRovers, RoverTemplates, ::testing::Values("scout", "hauler", "crawler"));

}  // namespace
