// The campaign as a player meets it: every level's real scene is loaded and driven headless (nothing
// drawn), the result window pays through the real progress manager, and a simulated player buys
// upgrades by one fixed rule before each level. It must win every level with the credits of one win
// per level; the starting parts with gas held must win the first level and no level of the later
// worlds. Prints, per level, the finish time and the battery left with the starting parts and with
// the parts the player had.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_settings.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_settings.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/rover/input_controller.h"
#include "game/rover/rover_controller.h"
#include "game/world/gameplay_controller.h"
#include "tests/game/data_test_support.h"

namespace {

// One physics step per frame; the session's clocks run on game time, so the frame length does not
// change the run.
constexpr float kFrame = 0.02f;
constexpr float kLongestRun = 240;  // seconds; a run this long is stuck

enum class Driver {
    GasOnly,  // holds gas from the start line, touches nothing else
    Player,   // gas, lets the rover roll where it would only spend charge, tilts to land level, turbo on
              // climbs
};

struct RunResult {
    bool won = false;
    int distance = 0;
    int finish = 0;
    float seconds = 0;      // from the first frame to the frame the finish distance was reached
    float batteryLeft = 0;  // fraction of the battery at that moment (or at the end of the run)
    GameResult result = GameResult::OutOfBattery;
};

float Normalized(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

// The player's hands: what the pedals do this frame.
struct Pedals {
    bool gas = false, turbo = false, back = false, forward = false;
};

Pedals Decide(Driver driver, RoverController& rover) {
    Pedals p;
    p.gas = true;
    if (driver == Driver::GasOnly) return p;
    auto* body = rover.GetComponent<engine::Rigidbody2D>();
    const float angle = Normalized(body->rotation());  // nose up > 0
    const float spin = body->angularVelocity();
    const engine::Vec2 v = body->velocity();
    // Nose down and already quick: the slope does the work.
    if (angle < -8 && v.x > 6) p.gas = false;
    // Keep the chassis near level in the air and on landing; flip back when on the back.
    if (rover.IsUpsideDown()) {
        p.back = true;
    } else if (angle + 0.3f * spin > 30) {
        p.forward = true;
    } else if (angle + 0.3f * spin < -30) {
        p.back = true;
    }
    // Turbo where the climb is eating the speed.
    if (rover.TurboLevel() > 0 && angle > 8 && v.x < 3.5f) p.turbo = true;
    return p;
}

class CampaignBalance : public data_test::DataTest {
protected:
    RunResult Play(const LevelInfo& level, Driver driver) {
        GameplayContext* context = GameplayContext::Instance();
        context->SetSelectedLevel(&level);
        context->SetSelectedRover(RoverSettings::Instance()->GetRoverInfoById(level.RoverId));
        world().Scenes().LoadSceneNow(level.SceneName);
        auto* session = world().FindObjectOfType<GameplayController>();
        auto* input = world().FindObjectOfType<InputController>();
        EXPECT_NE(session, nullptr) << level.SceneName;
        EXPECT_NE(input, nullptr) << level.SceneName;
        RunResult run;
        if (!session || !input) return run;
        world().Step(kFrame);  // the session's first frame spawns the rover
        RoverController* rover = session->Rover();
        EXPECT_NE(rover, nullptr) << level.SceneName;
        if (!rover) return run;
        run.finish = session->FinishDistance();
        float t = kFrame;
        bool reached = false;
        while (t < kLongestRun && !world().FindObjectOfType<UIResultWindowController>()) {
            Pedals p = Decide(driver, *rover);
            input->SetGas(p.gas);
            input->SetTurbo(p.turbo);
            input->SetBack(p.back);
            input->SetFrw(p.forward);
            world().Step(kFrame);
            t += kFrame;
            if (!reached && rover->Distance() >= run.finish) {
                reached = true;
                run.seconds = t;
                run.batteryLeft = rover->BatteryLevel() / rover->MaxBattery();
            }
        }
        input->SetGas(false);
        input->SetTurbo(false);
        input->SetBack(false);
        input->SetFrw(false);
        auto* window = world().FindObjectOfType<UIResultWindowController>();
        EXPECT_NE(window, nullptr) << level.SceneName << ": the run never ended";
        if (!window) return run;
        run.result = window->LevelResult();
        run.won = run.result == GameResult::LevelComplete;
        run.distance = rover->Distance();
        if (!reached) {
            run.seconds = t;
            run.batteryLeft = rover->BatteryLevel() / rover->MaxBattery();
        }
        return run;
    }

    // The rule: before a level, upgrade the level's rover one category at a time, in turn through
    // the list below (battery first), each time the next step of the next category; when that step
    // costs more than the credits at hand, save up for it. The turn goes on from there next time.
    std::vector<std::string> BuyForLevel(const LevelInfo& level) {
        static const UpgradeType kTurns[] = {
            UpgradeType::Battery,      UpgradeType::Motor,      UpgradeType::Wheels,    UpgradeType::Turbo,
            UpgradeType::Transmission, UpgradeType::Stabilizer, UpgradeType::Suspension};
        constexpr size_t kCount = sizeof kTurns / sizeof kTurns[0];
        ProgressManager* progress = ProgressManager::Instance();
        const RoverInfo* rover = RoverSettings::Instance()->GetRoverInfoById(level.RoverId);
        size_t& turn = _turn[rover->Id];
        std::vector<std::string> bought;
        for (size_t tries = 0; tries < kCount;) {
            const UpgradeInfo* next = nullptr;
            for (const UpgradeInfo& step : *rover->GetUpgradeForType(kTurns[turn % kCount])) {
                if (!progress->IsUpgradePurchased(rover->Id, step.Id)) {
                    next = &step;
                    break;
                }
            }
            if (!next) {  // that category is complete: its turn passes
                ++turn;
                ++tries;
                continue;
            }
            if (progress->GetCurrencyBalance("Credit") < next->Price) break;
            EXPECT_TRUE(progress->BuyUpgrade(rover->Id, next->Id)) << next->Id;
            bought.push_back(next->Id);
            ++turn;
            tries = 0;
        }
        return bought;
    }

    std::map<std::string, size_t> _turn;

    void ForgetProgress() {
        FlushSaves();  // a save on its way would bring the file back
        std::remove(ProgressManager::SaveFilePath().c_str());
        Restart();
    }
};

std::string Cell(const RunResult& run) {
    char text[64];
    if (run.won) {
        std::snprintf(text, sizeof text, "won %5.1f s %3.0f %%", run.seconds, run.batteryLeft * 100);
    } else {
        std::snprintf(text, sizeof text, "lost at %3d/%3d m", run.distance, run.finish);
    }
    return text;
}

TEST_F(CampaignBalance, EveryLevelIsWonWithTheCreditsOfOneWinEach) {
    const auto& levels = LevelSettings::Instance()->LevelsInfo;
    ASSERT_EQ(levels.size(), 8u);
    // The whole campaign takes a few seconds without drawing, also under the sanitizers.
    const size_t played = levels.size();

    // The starting parts, as a first visit to each level would meet them.
    std::vector<RunResult> gasOnly, startingParts;
    for (size_t i = 0; i < played; ++i) {
        gasOnly.push_back(Play(levels[i], Driver::GasOnly));
        startingParts.push_back(Play(levels[i], Driver::Player));
    }
    EXPECT_TRUE(gasOnly[0].won) << "full gas with the starting parts wins the first level";
    for (size_t i = 0; i < played; ++i) {
        if (levels[i].RoverId != levels[0].RoverId) {
            EXPECT_FALSE(gasOnly[i].won) << levels[i].Id << " is won by holding gas with the starting parts";
        }
    }

    // The campaign in order from a new game: buy, play, and the result window pays one win.
    ForgetProgress();
    ProgressManager* progress = ProgressManager::Instance();
    std::vector<RunResult> campaign;
    std::vector<std::string> purchases;
    for (size_t i = 0; i < played; ++i) {
        const LevelInfo& level = levels[i];
        ASSERT_EQ(progress->GetCurrentLevel(), &level) << "the story stands at " << level.Id;
        std::string list;
        for (const std::string& id : BuyForLevel(level)) list += (list.empty() ? "" : " ") + id;
        purchases.push_back(list);
        campaign.push_back(Play(level, Driver::Player));
        EXPECT_TRUE(campaign.back().won)
            << level.Id << " (" << level.SceneName << "): " << Cell(campaign.back());
        // The level keeps the run as its best, in the save file the result window wrote.
        if (campaign.back().won) {
            EXPECT_NEAR(progress->GetInt("BestTime" + level.Id, 0), campaign.back().seconds * 1000, 50)
                << level.Id;
            EXPECT_GE(progress->GetInt("BestDistance" + level.Id, 0), campaign.back().finish) << level.Id;
        }
        if (!campaign.back().won) {
            // VR_BALANCE_GO_ON=1 plays on past a lost level (for tuning the table).
            if (!std::getenv("VR_BALANCE_GO_ON")) break;
            progress->OpenNextLevel();
        }
        progress = ProgressManager::Instance();
    }

    std::printf("\n%-8s %-14s %-8s | %-20s | %-20s | %-20s | %s\n", "level", "scene", "rover",
                "gas, starting parts", "played, starting", "played, bought", "bought before the level");
    for (size_t i = 0; i < campaign.size(); ++i) {
        std::printf("%-8s %-14s %-8s | %-20s | %-20s | %-20s | %s\n", levels[i].Id.c_str(),
                    levels[i].SceneName.c_str(), levels[i].RoverId.c_str(), Cell(gasOnly[i]).c_str(),
                    Cell(startingParts[i]).c_str(), Cell(campaign[i]).c_str(), purchases[i].c_str());
    }
    std::printf("credits left: %lld\n", static_cast<long long>(progress->GetCurrencyBalance("Credit")));
}

}  // namespace
