// The terrain builder: a collider along its path, a fill down to its bottom with world-tiled texture
// coordinates, an edge strip along the path, and full rebuilds.
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_fixture.h>
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/terrain/terrain_builder.h"
#include "physics_test_kit.h"

namespace physics_test {
namespace {

class Terrain : public PhysicsTest {
protected:
    Terrain() { physics.SetGravity({0, -10}); }
    TerrainBuilder* LoadChunk() {
        world.Scenes().LoadSceneNow("physics_terrain");
        return world.FindObject("Chunk")->GetComponent<TerrainBuilder>();
    }
    static float FillArea(const Mesh& mesh) {
        float area = 0;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            area += PolygonSignedArea({mesh.vertices[mesh.indices[t]].position,
                                       mesh.vertices[mesh.indices[t + 1]].position,
                                       mesh.vertices[mesh.indices[t + 2]].position});
        }
        return area;
    }
    static float LowestY(const Mesh& mesh) {
        float lowest = 1e9f;
        for (auto& v : mesh.vertices) lowest = std::min(lowest, v.position.y);
        return lowest;
    }
    // Area between a left-to-right path and a bottom line, by trapezoids.
    static float AreaAbove(const std::vector<Vec2>& path, float bottom) {
        float area = 0;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            area += (path[i + 1].x - path[i].x) * ((path[i].y - bottom) + (path[i + 1].y - bottom)) * 0.5f;
        }
        return area;
    }
};

TEST_F(Terrain, ColliderFollowsThePathAndTheFillReachesTheBottom) {
    TerrainBuilder* chunk = LoadChunk();
    ASSERT_NE(chunk, nullptr);
    const std::vector<Vec2> path{{0, 0}, {2, 1}, {4, 0.5f}, {6, 2}, {8, 0}};
    EXPECT_EQ(chunk->points(), path);
    EXPECT_EQ(chunk->origin(), (Vec3{10, 2, 0}));

    // The collider: one chain through the path's points, in world space where the chunk stands.
    EdgeCollider2D* edge = chunk->edgeCollider();
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->points(), path);
    EXPECT_NEAR(edge->material().friction, 0.9f, 1e-6f);
    ASSERT_EQ(edge->fixtures().size(), 1u);
    auto* chain = static_cast<const b2ChainShape*>(edge->fixtures()[0]->GetShape());
    ASSERT_EQ(chain->m_count, 5);
    std::vector<Vec2> world;
    chunk->GetWorldPoints(world);
    for (int i = 0; i < 5; ++i) {
        b2Vec2 v =
            edge->body()->GetWorldPoint(chain->m_vertices[4 - i]);  // stored right to left: solid below
        EXPECT_NEAR(v.x, world[static_cast<size_t>(i)].x, 1e-5f);
        EXPECT_NEAR(v.y, world[static_cast<size_t>(i)].y, 1e-5f);
    }

    // The fill: every triangle counter-clockwise, together exactly the ground between path and bottom.
    const Mesh& fill = chunk->GetMesh(TerrainBuilder::kFillMesh);
    EXPECT_EQ(fill.texture, "art/terrain/soil.png");
    EXPECT_FLOAT_EQ(LowestY(fill), -3);
    EXPECT_NEAR(FillArea(fill), AreaAbove(path, -3), 1e-3f);
    // Texture coordinates tile in world units: one picture every 4 units.
    for (auto& v : fill.vertices) {
        EXPECT_NEAR(v.uv.x, (v.position.x + 10) / 4, 1e-5f);
        EXPECT_NEAR(v.uv.y, -(v.position.y + 2) / 4, 1e-5f);
    }

    // A deeper fill after a full rebuild.
    const unsigned version = chunk->MeshVersion();
    chunk->SetFillBottom(-10);
    EXPECT_FLOAT_EQ(LowestY(chunk->GetMesh(0)), -3);  // not until the rebuild
    chunk->Rebuild();
    EXPECT_GT(chunk->MeshVersion(), version);
    EXPECT_FLOAT_EQ(LowestY(chunk->GetMesh(0)), -10);
    EXPECT_NEAR(FillArea(chunk->GetMesh(0)), AreaAbove(path, -10), 1e-3f);
    EXPECT_EQ(chunk->edgeCollider()->fixtures().size(), 1u);
}

TEST_F(Terrain, ThingsLandOnTheGroundFromAbove) {
    TerrainBuilder* chunk = LoadChunk();
    std::vector<Vec2> ground;
    chunk->GetWorldPoints(ground);
    GameObject* ball = Ball("Ball", {14.5f, 3.2f}, 0.25f);  // above the slope right of the valley
    Body(ball)->SetAngularDamping(5);                       // so it settles instead of rocking for ever
    auto distanceToGround = [&](Vec2 p) {
        float best = 1e9f;
        for (size_t i = 0; i + 1 < ground.size(); ++i) {
            Vec2 a = ground[i], b = ground[i + 1];
            float t = std::clamp(Vec2::Dot(p - a, b - a) / (b - a).LengthSquared(), 0.0f, 1.0f);
            best = std::min(best, Vec2::Distance(p, a + (b - a) * t));
        }
        return best;
    };
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        ASSERT_GT(distanceToGround(Body(ball)->position()), 0.2f) << "sank into the ground at step " << i;
    }
    // It rolled down into the valley at local (4, 0.5) and rests there on the surface.
    EXPECT_NEAR(Body(ball)->position().x, 14, 0.5f);
    EXPECT_NEAR(distanceToGround(Body(ball)->position()), 0.25f, 0.02f);
}

TEST_F(Terrain, EdgeStripRunsAlongThePath) {
    GameObject* o = Object("Kerb", {0, 0});
    auto* builder = o->AddComponent<TerrainBuilder>();
    builder->SetPoints({{0, 0}, {4, 0}, {8, 4}});
    builder->Rebuild();
    const Mesh& edge = builder->GetMesh(TerrainBuilder::kEdgeMesh);
    ASSERT_EQ(edge.vertices.size(), 6u);
    ASSERT_EQ(edge.indices.size(), 12u);
    // Flat start: the strip spans half its height above and below the path; v runs top to bottom.
    EXPECT_NEAR(edge.vertices[0].position.y, 0.25f, 1e-5f);
    EXPECT_NEAR(edge.vertices[1].position.y, -0.25f, 1e-5f);
    EXPECT_EQ(edge.vertices[0].uv.y, 0);
    EXPECT_EQ(edge.vertices[1].uv.y, 1);
    // u counts edge tiles along the path (2 units each by default).
    EXPECT_NEAR(edge.vertices[2].uv.x, 2, 1e-5f);
    EXPECT_NEAR(edge.vertices[4].uv.x, 2 + std::sqrt(32.0f) / 2, 1e-4f);
    // At the bend the strip keeps its width from both stretches of path.
    const Vec2 top = edge.vertices[2].position;
    EXPECT_NEAR(top.y, 0.25f, 1e-4f);  // above the flat stretch
    EXPECT_NEAR(Vec2::Cross(Vec2{1, 1}.Normalized(), top - Vec2{4, 0}), 0.25f, 1e-4f);  // beside the slope
}

TEST_F(Terrain, PathDippingBelowTheBottomIsStillFilled) {
    LogCapture log;
    GameObject* o = Object("Pit", {0, 0});
    auto* builder = o->AddComponent<TerrainBuilder>();
    builder->SetPoints({{0, 0}, {2, -5}, {4, 0}});
    builder->SetFillBottom(-3);
    builder->Rebuild();
    const Mesh& fill = builder->GetMesh(0);
    EXPECT_EQ(fill.indices.size(), 12u);  // two strips of two triangles
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "crosses itself"));
    EXPECT_EQ(builder->edgeCollider()->fixtures().size(), 1u);
}

}  // namespace
}  // namespace physics_test
