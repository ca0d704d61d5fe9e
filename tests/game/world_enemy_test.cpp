// Enemies sleep until the rover comes within reach, roll left on the ground, and die once: run over
// (their parts made heavier by what hit them), or shot (their parts thrown along the bullet).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/data/app_stat.h"
#include "game/rover/gun_upgrade_controller.h"
#include "game/rover/wheel_controller.h"
#include "game/shell/sound_manager.h"
#include "game/world/enemy_controller.h"
#include "game/world/enemy_trigger_controller.h"
#include "game/world/gameplay_params.h"
#include "game/world/level_tally.h"
#include "tests/game/rover_test_support.h"

namespace {

using rover_test::kFrame;

// Every test starts in an empty scene, spawns a rover and then places enemies relative to it.
// Enemies change state only as frames or physics steps run, or when a hit area is called directly,
// so a Step() usually stands between placing an enemy and judging it.
class Enemies : public rover_test::RoverTest {
protected:
    void SetUp() override {
        RoverTest::SetUp();
        world().Scenes().CreateEmptyScene("Level");
    }

    // The rover floating at the origin, assembled.
    void Rover() {
        NoGravity();
        rover = Spawn("scout");
        Step();
        // Read after the step, once the rover is assembled, because the wake distances below are
        // measured from it.
        roverX = rover->transform().position().x;
    }

    // A failed load is recorded but does not stop the test; the null is handed on to the caller.
    EnemyController* Enemy(engine::Vec3 position, const std::string& path = "Objects/World/enemy_roller") {
        engine::GameObject* object = engine::Resources::Instantiate(path, position, 0);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<EnemyController>() : nullptr;
    }
    static EnemyTriggerController* HitArea(EnemyController* enemy) {
        return enemy->gameObject().FindChild("HitArea")->GetComponent<EnemyTriggerController>();
    }
    static engine::Rigidbody2D* BodyOf(EnemyController* enemy) {
        return enemy->GetComponent<engine::Rigidbody2D>();
    }
    // The masses are copied out in the order of InnerBodies(), so a snapshot from before a hit can
    // be compared index by index with one taken after it.
    static std::vector<float> PartMasses(EnemyController* enemy) {
        std::vector<float> masses;
        for (const auto& part : enemy->InnerBodies()) masses.push_back(part->mass());
        return masses;
    }
    int Destroyed() { return LevelTally::Of(world()).EnemiesDestroyed(world().Scenes().ActiveScene()); }

    RoverController* rover = nullptr;
    float roverX = 0;
};

TEST_F(Enemies, WakeWhenLessThanTwentyFiveUnitsAheadOrAnywhereBehind) {
    Rover();
    struct Case {
        float ahead;
        EnemyState state;
    };
    // 25.0 itself still sleeps, so the comparison is strict. The negative case lies behind the
    // rover, where no such limit keeps an enemy asleep.
    const std::vector<Case> cases = {{24.9f, EnemyState::Moving},
                                     {25.0f, EnemyState::Sleep},
                                     {40.0f, EnemyState::Sleep},
                                     {-6.0f, EnemyState::Moving}};
    std::vector<EnemyController*> enemies;
    // The enemies hang 30 units up. The first is thus about 39 units away in a straight line, yet
    // it must wake at 24.9 ahead: only the horizontal distance counts.
    for (const Case& c : cases) enemies.push_back(Enemy({roverX + c.ahead, 30, 0}));
    for (EnemyController* enemy : enemies) {
        EXPECT_EQ(enemy->State(), EnemyState::Sleep);
        EXPECT_FALSE(BodyOf(enemy)->simulated());
    }
    Step();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(enemies[i]->State(), cases[i].state) << cases[i].ahead;
        EXPECT_EQ(BodyOf(enemies[i])->simulated(), cases[i].state == EnemyState::Moving) << cases[i].ahead;
    }
}

TEST_F(Enemies, LandingWhileDriftingRightTheyRollLeftAtTheirSpeed) {
    Floor();
    rover = Spawn("scout");
    Step();
    // 12 units ahead is within reach, so the next step wakes it, and the height leaves it time in
    // the air before it lands.
    EnemyController* enemy = Enemy({rover->transform().position().x + 12, 1.2f, 0});
    Step();
    ASSERT_EQ(enemy->State(), EnemyState::Moving);
    ASSERT_FALSE(enemy->IsGrounded());
    BodyOf(enemy)->SetVelocity({4, 0});  // thrown to the right, in the air
    // Physics-sized steps catch the landing soon after it happens; the limit of 40 (0.8 s) keeps a
    // missed landing from looping forever.
    for (int i = 0; i < 40 && !enemy->IsGrounded(); ++i) Step(1, 0.02f);
    ASSERT_TRUE(enemy->IsGrounded());
    Step(4);
    // Every physics step sets the roll to the enemy's speed, to the left (the step's push comes on top).
    enemy->FixedUpdate();
    const engine::Vec2 v = BodyOf(enemy)->velocity();
    EXPECT_LT(v.x, 0);
    // The whole speed must be 3.5 while y may take at most 0.1 of it, which leaves x at about
    // -3.5: the drift of 4 to the right is replaced, not merely slowed.
    EXPECT_NEAR(v.Length(), 3.5f, 1e-4f);  // the small roller's speed
    EXPECT_NEAR(v.y, 0, 0.1f);
}

TEST_F(Enemies, TheRamAndTheWheelsHitWithTheirMultiplierAPlainContactWithOne) {
    Rover();
    // The first value is the ram's factor on the masses of enemy parts, the second its factor on
    // damage. Only the first matters here.
    GameplayParams::SetMale(3, 1);
    struct Case {
        const char* striker;
        float factor;
    };
    const std::vector<Case> cases = {{"Car", 1}, {"Male", 3}, {"Wheel", 2.5f}};
    for (const Case& c : cases) {
        EnemyController* enemy = Enemy({roverX + 10, 20, 0});
        Step();  // awake, so its hit area takes part
        const std::vector<float> before = PartMasses(enemy);
        ASSERT_EQ(before.size(), 4u);

        engine::GameObject* striker = engine::GameObject::Create(c.striker);
        // The wheel carries the same tag as the plain car body, so its 2.5 can only come from the
        // WheelController added below.
        striker->SetTag(std::string(c.striker) == "Male" ? "Male" : "Car");
        striker->SetLayer(8);
        // Placed right on the enemy, the striker overlaps the hit area at the next step without
        // needing any speed of its own.
        striker->transform().SetPosition(enemy->transform().position());
        striker->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        striker->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        if (std::string(c.striker) == "Wheel") striker->AddComponent<WheelController>()->Init(c.factor);
        Step();

        EXPECT_EQ(enemy->State(), EnemyState::Dead) << c.striker;
        const std::vector<float> after = PartMasses(enemy);
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_FLOAT_EQ(after[i], before[i] * c.factor) << c.striker << " " << i;
        for (const auto& part : enemy->InnerBodies()) {
            EXPECT_EQ(part->gameObject().parent(), nullptr) << "the parts are loose";
            EXPECT_TRUE(part->simulated());
        }
        // The striker goes first: the next case puts its enemy on the same spot, where a leftover
        // striker would hit it with the wrong factor.
        engine::GameObject::Destroy(striker);
        Step(20);  // the enemy goes after its time-out
    }
}

TEST_F(Enemies, EachShotPartFliesWithinThirtyDegreesOfThePreviousOne) {
    Rover();
    // Directions and speeds vary from shot to shot, so the limits are tried over twenty enemies.
    for (int round = 0; round < 20; ++round) {
        // At 60 units ahead the enemy is still asleep when the shot comes. Being shot must kill it
        // all the same.
        EnemyController* enemy = Enemy({roverX + 60, 20, 0});
        Step();
        HitArea(enemy)->Shot({1, 0, 0});
        ASSERT_EQ(enemy->State(), EnemyState::Dead);
        // The first part is measured against the bullet's own direction and each later one against
        // the part before it. With four parts the last may therefore fly up to 4 × 30 = 120
        // degrees off the bullet.
        engine::Vec2 previous{1, 0};
        for (const auto& part : enemy->InnerBodies()) {
            const engine::Vec2 v = part->velocity();
            const float speed = v.Length();
            // 300 to 999 parts of the mass over 120.
            EXPECT_GE(speed, 300.0f / 120.0f - 1e-3f);
            EXPECT_LE(speed, 999.0f / 120.0f + 1e-3f);
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // NaN; the clamp prevents that.
            const float turn = std::acos(std::clamp(engine::Vec2::Dot(v / speed, previous), -1.0f, 1.0f)) *
                               engine::kRadToDeg;
            EXPECT_LE(turn, 30.0f + 1e-3f) << "round " << round;
            EXPECT_EQ(part->gameObject().layer(), 16);  // on the dead layer at once
            previous = v / speed;
        }
        // The Ref turns false once its object is destroyed, which a plain pointer could not tell.
        engine::Ref<EnemyController> gone = enemy;
        Step(static_cast<int>(1.0f / kFrame) + 1);
        EXPECT_FALSE(gone) << "gone a second after the shot";
    }
}

TEST_F(Enemies, ASilentEnemyWithoutPartsStillDiesAnimatedAndGoesAfterItsTimeOut) {
    Rover();
    engine::Ref<EnemyController> enemy = Enemy({roverX + 5, 20, 0}, "Objects/Test/silent_enemy");
    Step();
    engine::AudioSource* sfx = SoundManager::Instance()->GetComponent<engine::AudioSource>();
    ASSERT_NE(sfx, nullptr);
    // Sounds are compared with the count from before the hit, so whatever else is playing does not
    // disturb the check.
    const int sounding = sfx->playingOneShots();
    HitArea(enemy.Get())->TouchByCar(1);
    EXPECT_EQ(sfx->playingOneShots(), sounding);
    Step();
    EXPECT_TRUE(enemy->GetComponent<engine::Animator>()->IsInState("Dying"));
    // One frame less, because the step above has already used one of them: together they come to
    // half a second.
    Step(static_cast<int>(0.5f / kFrame) - 1);
    ASSERT_TRUE(enemy) << "not before the shortest time-out";
    Step(static_cast<int>(1.5f / kFrame) + 2);
    EXPECT_FALSE(enemy) << "gone by the longest one";
    EXPECT_EQ(Destroyed(), 1);
}

TEST_F(Enemies, ADeadEnemyIgnoresEveryFurtherHit) {
    Rover();
    engine::Ref<EnemyController> enemy = Enemy({roverX + 5, 20, 0});
    Step();
    const std::vector<float> before = PartMasses(enemy.Get());
    engine::AudioSource* sfx = SoundManager::Instance()->GetComponent<engine::AudioSource>();
    const int sounding = sfx->playingOneShots();
    HitArea(enemy.Get())->TouchByCar(2);
    const int afterFirst = sfx->playingOneShots();
    EXPECT_EQ(afterFirst, sounding + 2);  // the death sound and one voice
    // A second touch would bring the masses to four times their start, and a shot would give the
    // parts speed. The checks below would show either.
    HitArea(enemy.Get())->TouchByCar(2);
    HitArea(enemy.Get())->Shot({1, 0, 0});
    EXPECT_EQ(sfx->playingOneShots(), afterFirst);
    const std::vector<float> after = PartMasses(enemy.Get());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(after[i], before[i] * 2) << i;
    // No step has run since the first hit and gravity is off, so any speed here could only have
    // come from the shot.
    for (const auto& part : enemy->InnerBodies()) EXPECT_EQ(part->velocity(), engine::Vec2{}) << "not thrown";
    EXPECT_EQ(Destroyed(), 1);
    EXPECT_EQ(ProgressManager::Instance()->GetInt(AppStat::kEnemiesDestroyedKey, 0), 1);
    Step(static_cast<int>(2.0f / kFrame) + 2);
    EXPECT_FALSE(enemy);
}

TEST_F(Enemies, TheGunShootsThemThroughTheirHitAreas) {
    const auto& ladder = RoverSettings::Instance()->GetRoverInfoById("scout")->GunUpgradesInfo;
    // Bought before the rover is spawned, so that the gun is already owned when the rover is
    // assembled.
    Buy("scout", {ladder[1].Id});
    Rover();
    GunUpgradeController* gun = rover->Installed<UpgradeType::Gun>();
    // Waits out a full reload, so the gun is ready before a target appears. The bullets are
    // counted after this wait, leaving the shot at the enemy as the only one in the difference.
    Step(static_cast<int>(gun->ReloadTime / kFrame) + 1);
    const int bullets = gun->BulletsCount;
    EnemyController* enemy = Enemy({roverX + 3, rover->transform().position().y + 1.0f, 0});
    Step(3);
    EXPECT_EQ(enemy->State(), EnemyState::Dead);
    EXPECT_EQ(gun->BulletsCount, bullets - 1);
    float along = 0;
    // The parts' speeds are summed because a single part may turn far from the bullet's line; the
    // group as a whole should still move forward.
    for (const auto& part : enemy->InnerBodies()) along += part->velocity().x;
    EXPECT_GT(along, 0) << "the parts fly on along the bullet";
}

}  // namespace
