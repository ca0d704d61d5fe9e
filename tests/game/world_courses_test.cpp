// The eight courses as shipped: every level's scene loads, its chunks join without a step (the last
// vertex of a chunk is the first of the next, in world space), the rover starts on the first chunk and
// the finish line stands on the last one, and no two levels share a course.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/terrain/terrain_builder.h"
#include "game/data/level_settings.h"
#include "game/world/gameplay_controller.h"
#include "game/world/terrain_controller.h"
#include "tests/game/data_test_support.h"

namespace {

class Courses : public data_test::DataTest {};

TEST_F(Courses, EveryLevelHasItsOwnSeamlessCourse) {
    std::set<std::string> profiles;
    for (const LevelInfo& level : LevelSettings::Instance()->LevelsInfo) {
        SCOPED_TRACE(level.Id + " " + level.SceneName);
        world().Scenes().LoadSceneNow(level.SceneName);
        auto* terrain = world().FindObjectOfType<TerrainController>();
        auto* session = world().FindObjectOfType<GameplayController>();
        ASSERT_NE(terrain, nullptr);
        ASSERT_NE(session, nullptr);
        ASSERT_GE(terrain->Chunks.size(), 5u);

        std::string profile;
        std::vector<engine::Vec2> prev, points;
        float startX = 0, endX = 0;
        for (size_t k = 0; k < terrain->Chunks.size(); ++k) {
            engine::TerrainBuilder* chunk = terrain->Chunks[k].Get();
            ASSERT_NE(chunk, nullptr) << "chunk " << k;
            chunk->GetWorldPoints(points);
            ASSERT_GE(points.size(), 2u);
            if (k == 0) startX = points.front().x;
            if (!prev.empty()) {
                EXPECT_NEAR(points.front().x, prev.back().x, 1e-3) << "join before chunk " << k;
                EXPECT_NEAR(points.front().y, prev.back().y, 1e-3) << "join before chunk " << k;
            }
            for (size_t i = 1; i < points.size(); ++i) {
                EXPECT_GT(points[i].x, points[i - 1].x - 1e-4f) << "the path turns back in chunk " << k;
            }
            for (const engine::Vec2& p : points) profile += std::to_string(std::lround(p.y * 10)) + ",";
            endX = points.back().x;
            prev = points;
        }
        // The rover is spawned over the first chunk and the finish lies inside the last one.
        const float finishX = session->FinishDistance();
        EXPECT_GT(finishX, 250);
        EXPECT_GT(0.0f, startX);
        EXPECT_LT(finishX, endX);
        std::vector<engine::Vec2> last;
        terrain->Chunks.back()->GetWorldPoints(last);
        EXPECT_GE(finishX, last.front().x);
        EXPECT_TRUE(profiles.insert(profile).second) << "the same course as an earlier level";
    }
    EXPECT_EQ(profiles.size(), 8u);
}

}  // namespace
