#pragma once
// Shared pieces of the rover tests: a world with its own data folder in which the game's real rover
// templates are spawned, a flat floor to stand them on, and purchases through the progress manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/data/progress_manager.h"
#include "game/rover/input_controller.h"
#include "game/rover/rover_controller.h"
#include "game/world/gameplay_controller.h"
#include "tests/game/data_test_support.h"

namespace rover_test {

// Frames of 1/8 s: exact in binary, so drains and timers add up without rounding.
constexpr float kFrame = 0.125f;

class RoverTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The rover obeys the drive command only while the run is in play.
        GameplaySession::Current().SetState(GameplayState::Play);
    }

    // The rover's template, spawned in the world; assembly happens on its first frame.
    RoverController* Spawn(const std::string& id, engine::Vec3 position = {0, 0, 0}) {
        engine::GameObject* object = engine::Resources::Instantiate("Objects/Rovers/" + id);
        EXPECT_NE(object, nullptr) << id;
        if (!object) return nullptr;
        auto* rover = object->GetComponent<RoverController>();
        rover->SetPosition(position);
        return rover;
    }

    // Weightless, so the rover floats where it was put.
    void NoGravity() { engine::Physics::SetGravity({0, 0}); }

    // A static floor whose top is at y = 0.
    engine::GameObject* Floor(float width = 400) {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->SetTag("Ground");
        floor->SetLayer(9);
        floor->transform().SetPosition(engine::Vec3{width / 2 - 20, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider2D>()->SetSize({width, 1});
        return floor;
    }

    void Buy(const std::string& roverId, const std::vector<std::string>& upgrades) {
        ProgressManager* progress = ProgressManager::Instance();
        for (const std::string& upgrade : upgrades) {
            progress->GiveCurrency("Credit", 100000);
            ASSERT_TRUE(progress->BuyUpgrade(roverId, upgrade)) << upgrade;
        }
    }

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world().Step(dt);
    }

    static engine::Rigidbody2D* Body(RoverController* rover) {
        return rover->GetComponent<engine::Rigidbody2D>();
    }
};

}  // namespace rover_test
