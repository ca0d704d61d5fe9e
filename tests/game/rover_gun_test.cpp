// The gun fires by itself at the enemy hit areas in its trigger area, one bullet a shot, and the
// rover passes the bullets left on to the HUD.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "game/rover/gun_upgrade_controller.h"
#include "tests/game/rover_test_support.h"

namespace {

using rover_test::kFrame;

class RoverGun : public rover_test::RoverTest {
protected:
    void SetUp() override {
        RoverTest::SetUp();
        NoGravity();
    }

    // Spawns the scout with the given gun step and records what it reports.
    void SpawnWithGun(size_t step) {
        const auto& ladder = RoverSettings::Instance()->GetRoverInfoById("scout")->GunUpgradesInfo;
        if (step > 0) Buy("scout", {ladder[step].Id});
        rover = Spawn("scout");
        rover->OnAmmoChanged.Subscribe([this](std::int32_t ammo) { ammoEvents.push_back(ammo); });
        Step();
        gun = rover->Installed<UpgradeType::Gun>();
    }

    // An enemy's hit area ahead of the rover, inside the gun's reach.
    engine::GameObject* Enemy(float x) {
        engine::GameObject* enemy = engine::GameObject::Create("Enemy");
        enemy->SetTag("Enemy");
        enemy->SetLayer(10);
        enemy->transform().SetPosition(engine::Vec3{x, 1.5f, 0});
        enemy->AddComponent<engine::Rigidbody2D>();
        enemy->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        return enemy;
    }

    int FramesToReload() const { return static_cast<int>(gun->ReloadTime / kFrame + 0.999f); }

    RoverController* rover = nullptr;
    GunUpgradeController* gun = nullptr;
    std::vector<int> ammoEvents;
};

TEST_F(RoverGun, ARoverWithoutAGunShowsNoAmmoAndNeverFires) {
    SpawnWithGun(0);
    EXPECT_EQ(gun->BulletsCount, 0);
    EXPECT_FALSE(gun->enabled());
    EXPECT_EQ(ammoEvents, std::vector<int>{0});
    EXPECT_EQ(rover->Ammo(), 0);
}

TEST_F(RoverGun, EnemiesAreShotInOrderOfEntryOneReloadApart) {
    SpawnWithGun(1);
    const int bullets = gun->BulletsCount;
    ASSERT_GE(bullets, 3);
    ASSERT_EQ(ammoEvents, std::vector<int>{bullets});
    Step(FramesToReload() + 4);  // long since reloaded, nobody in sight
    EXPECT_EQ(ammoEvents.size(), 1u);

    // An enemy entering a reloaded gun's area is shot in the frame the gun notices it.
    engine::GameObject* first = Enemy(3);
    Step();
    EXPECT_EQ(ammoEvents, (std::vector<int>{bullets, bullets - 1}));
    EXPECT_EQ(rover->Ammo(), bullets - 1);
    EXPECT_TRUE(gun->Enemies().empty());  // shot, so forgotten, though it is still inside

    // Two more while the gun reloads, one frame apart: they wait in order of entry.
    engine::GameObject* second = Enemy(4);
    Step();
    engine::GameObject* third = Enemy(5);
    Step();
    ASSERT_EQ(gun->Enemies().size(), 2u);
    EXPECT_EQ(gun->Enemies()[0].Get(), second);
    int frames = 2;
    while (ammoEvents.size() < 3 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, FramesToReload());
    EXPECT_EQ(ammoEvents.back(), bullets - 2);
    ASSERT_EQ(gun->Enemies().size(), 1u);
    EXPECT_EQ(gun->Enemies()[0].Get(), third);
    (void)first;
}

TEST_F(RoverGun, AnEnemyThatLeavesBeforeTheGunIsReadyIsForgotten) {
    SpawnWithGun(1);
    Step(FramesToReload() + 1);
    Enemy(3);
    Step();  // shot at once; the gun reloads now
    engine::GameObject* passing = Enemy(4);
    Step();
    ASSERT_EQ(gun->Enemies().size(), 1u);
    passing->GetComponent<engine::Rigidbody2D>()->SetPosition({40, 1.5f});
    Step(FramesToReload() + 2);
    EXPECT_TRUE(gun->Enemies().empty());
    EXPECT_EQ(ammoEvents.size(), 2u);  // the assembly and the one shot
}

TEST_F(RoverGun, TheLastBulletSwitchesTheGunOffAfterReportingZero) {
    SpawnWithGun(1);
    gun->BulletsCount = 1;
    std::vector<int> shots;
    gun->OnShot.Subscribe([&](std::int32_t left) { shots.push_back(left); });
    Step(FramesToReload() + 1);
    Enemy(3);
    Enemy(4);
    Step();
    EXPECT_EQ(shots, std::vector<int>{0});
    EXPECT_EQ(ammoEvents.back(), 0);
    EXPECT_FALSE(gun->enabled());
    Step(FramesToReload() * 2);
    EXPECT_EQ(shots.size(), 1u);
}

}  // namespace
