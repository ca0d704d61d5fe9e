// Cutting outlines: triangles for meshes, convex pieces for Box2D, and a concave polygon collider.
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "physics_test_kit.h"

namespace physics_test {
namespace {

// One outline, wound either way, and the result both cutting functions must return for it.
struct OutlineCase {
    const char* name;
    std::vector<Vec2> outline;
    bool valid;
};

class Outlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Outlines, PiecesAreConvexSmallAndCoverTheOutline) {
    const auto& c = GetParam();
    std::vector<std::vector<Vec2>> pieces;
    std::vector<int> triangles;
    // An outline that cannot be cut must be refused by both functions alike; for such a case these
    // two return values are the whole check.
    ASSERT_EQ(DecomposeIntoConvexPieces(c.outline, 8, pieces), c.valid);
    ASSERT_EQ(TriangulatePolygon(c.outline, triangles), c.valid);
    if (!c.valid) return;
    float piecesArea = 0;
    for (const auto& piece : pieces) {
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(IsConvexPolygon(piece));
        // Positive areas also matter to the sum below: a piece wound the other way would subtract
        // from it.
        EXPECT_GT(PolygonSignedArea(piece), 0);  // counter-clockwise
        piecesArea += PolygonSignedArea(piece);
    }
    float trianglesArea = 0;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        // The triangles are index triples into the outline itself, so they use its own corners and
        // add none.
        float a = PolygonSignedArea(
            {c.outline[triangles[t]], c.outline[triangles[t + 1]], c.outline[triangles[t + 2]]});
        EXPECT_GT(a, 0);
        trianglesArea += a;
    }
    // The outline may run clockwise, where its signed area is negative (clockwise_l gives -3),
    // while the pieces always add up to a positive sum.
    const float area = std::fabs(PolygonSignedArea(c.outline));
    EXPECT_NEAR(piecesArea, area, area * 1e-4f);
    EXPECT_NEAR(trianglesArea, area, area * 1e-4f);
}

std::vector<Vec2> Comb() {
    // Five teeth pointing up: 20 corners, deeply concave.
    std::vector<Vec2> p{{0, 0}, {10, 0}};
    // Going from right to left after the bottom edge keeps the outline counter-clockwise.
    for (int i = 4; i >= 0; --i) {
        float x = i * 2.0f;
        p.push_back({x + 2, 3});
        p.push_back({x + 1.5f, 3});
        p.push_back({x + 1.5f, 1});
        p.push_back({x + 0.5f, 1});
    }
    // Moves the last corner from (0.5, 1) to (0, 3), so that the closing edge to (0, 0) is a
    // vertical left side.
    p.back() = {0, 3};
    return p;
}

// The decagon is convex but has more than 8 corners, so it still has to be split. The straight
// corners (1, 0) and (2, 1) lie in the middle of a side. The bowtie's edges cross at (1, 1). Names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Outlines,
    ::testing::Values(OutlineCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
                      OutlineCase{"clockwise_l", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, true},
                      OutlineCase{"straight_corners", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}}, true},
                      OutlineCase{"decagon",
                                  {{1, 0},
                                   {0.81f, 0.59f},
                                   {0.31f, 0.95f},
                                   {-0.31f, 0.95f},
                                   {-0.81f, 0.59f},
                                   {-1, 0},
                                   {-0.81f, -0.59f},
                                   {-0.31f, -0.95f},
                                   {0.31f, -0.95f},
                                   {0.81f, -0.59f}},
                                  true},
                      OutlineCase{"comb", Comb(), true},
                      OutlineCase{"bowtie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class PolygonShapes : public PhysicsTest {};

TEST_F(PolygonShapes, ConcaveColliderLeavesItsNotchEmpty) {
    GameObject* o = Object("Ell", {10, 0});
    auto* shape = o->AddComponent<PolygonCollider2D>();
    shape->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // An L is not convex, so a single convex fixture could not cover it.
    EXPECT_GE(shape->fixtures().size(), 2u);
    EXPECT_TRUE(shape->OverlapPoint({10.5f, 1.5f}));
    EXPECT_TRUE(shape->OverlapPoint({11.5f, 0.5f}));
    EXPECT_FALSE(shape->OverlapPoint({11.5f, 1.5f}));  // the notch
    // Scaled and mirrored with its object.
    o->transform().SetLocalScale({-2, 1, 1});
    Steps(1);
    // Local (1.5, 0.5) lands at x = 10 - 2 * 1.5 = 7; at y = 1.5 the same x falls in the mirrored
    // notch.
    EXPECT_TRUE(shape->OverlapPoint({7, 0.5f}));
    EXPECT_FALSE(shape->OverlapPoint({7, 1.5f}));
}

TEST_F(PolygonShapes, BrokenOutlinesGiveNoShapeAndAWarning) {
    LogCapture log;
    GameObject* o = Object("Broken", {0, 0});
    auto* shape = o->AddComponent<PolygonCollider2D>();
    shape->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_TRUE(shape->fixtures().empty());
    // Three points on one line enclose no area.
    shape->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(shape->fixtures().empty());
    EXPECT_GE(log.Count("PolygonCollider2D"), 2);
    Steps(1);  // and the world steps on
}

}  // namespace
}  // namespace physics_test
