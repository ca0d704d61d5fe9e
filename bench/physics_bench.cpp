// The cost of the engine's physics layer over Box2D itself. One world, built twice: once from objects
// and components (bodies, colliders, wheel joints, a terrain chunk; stepped by PhysicsWorld with its
// transform sync and contact dispatch), once from bare Box2D calls. A rover on two sprung, motor-driven
// wheel joints drives along a 400-point terrain chain among 30 small bodies and 60 debris pieces.
// Both worlds are rebuilt every few seconds of simulated time so the measurement does not drift into
// a world of sleeping bodies. Prints engine time / raw time at the end, and the heap allocations of
// the engine's steps once the world is running (there should be none).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/wheel_joint_2d.h"
#include "engine/terrain/terrain_builder.h"

namespace {

// Constant-initialized, so it is ready before the constructors of other globals, such as the
// kDebrisOutline vector, call operator new. Readers take the difference of two loads, not the
// total.
std::atomic<long> g_allocations{0};

}  // namespace

// Counting every heap allocation of the process. Kept out of line so the compiler does not pair the
// malloc/free inside with the new/delete at call sites.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // Relaxed order is enough: the counter guards no other data. The standard operator new[]
    // forwards to this function, so arrays are counted too.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for a size of 0, which would look like a failure here, so an empty
    // request takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form is called where the compiler knows the size. Both forms must end in free, because
// the memory came from malloc.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

// 50 steps make a second, so the 250 steps of a world are 250 * 0.02 = 5 s.
constexpr float kDt = 0.02f;
constexpr int kStepsPerWorld = 250;  // five seconds, then a fresh world
constexpr int kTerrainPoints = 400;
constexpr int kSmallBodies = 30;
constexpr int kDebris = 60;
constexpr int kCarLayer = 8;
constexpr int kDebrisLayer = 16;  // does not collide with the car (see the collision matrix)

// ---- the world's contents, shared by both builds ----

float GroundY(float x) {
    // Height stays within 2.1 units of zero (1.5 + 0.6). Start positions are measured from it, so
    // nothing begins below the terrain.
    return 1.5f * std::sin(x * 0.11f) + 0.6f * std::sin(x * 0.37f);
}

// Points run left to right, 0.5 apart, from x = 0 to x = 199.5.
std::vector<Vec2> TerrainPath() {
    std::vector<Vec2> path;
    for (int i = 0; i < kTerrainPoints; ++i) {
        float x = static_cast<float>(i) * 0.5f;
        path.push_back({x, GroundY(x)});
    }
    return path;
}

struct Piece {
    Vec2 position;
    bool round;
};

// Depends on the index alone, so both builds get the same bodies. Body 5, for example, is a square
// at x = 18.5, 1.5 + 1 * 0.7 = 2.2 above the ground; even indices are circles.
Piece SmallBody(int i) {
    float x = 12.0f + static_cast<float>(i) * 1.3f;
    return {{x, GroundY(x) + 1.5f + static_cast<float>(i % 4) * 0.7f}, i % 2 == 0};
}

// Spread from x = 8 to x = 61.1, between 2.5 and 4.5 above the ground. Both builds read only the
// position and make a triangle from kDebrisOutline, whatever the round flag says.
Piece DebrisPiece(int i) {
    float x = 8.0f + static_cast<float>(i) * 0.9f;
    return {{x, GroundY(x) + 2.5f + static_cast<float>(i % 5) * 0.5f}, false};
}

const std::vector<Vec2> kDebrisOutline{{-0.15f, -0.1f}, {0.15f, -0.1f}, {0.0f, 0.15f}};
constexpr Vec2 kChassisSize{2.4f, 0.5f};
constexpr float kWheelRadius = 0.4f;
constexpr Vec2 kRearAnchor{-0.9f, -0.4f}, kFrontAnchor{0.9f, -0.4f};
constexpr Vec2 kRoverStart{5.0f, 3.5f};
constexpr JointSuspension2D kSuspension{0.7f, 6.0f, 90.0f};
// The speed is in degrees per second: -720 is two clockwise turns a second, which drives the rover
// towards +x. With a wheel radius of 0.4 that is about 5 units a second without slip, so five
// seconds end far from the end of the terrain.
constexpr JointMotor2D kMotor{-720.0f, 300.0f};

// ---- through the engine ----

struct EngineWorld {
    std::unique_ptr<World> world = std::make_unique<World>();
    // Borrowed from the world, so it is valid only as long as the world lives.
    PhysicsWorld* physics = nullptr;

    EngineWorld() {
        world->Scenes().CreateEmptyScene("bench");
        physics = &world->System<PhysicsWorld>();
        physics->SetGravity({0, -9.81f});

        GameObject* ground = world->CreateObject("Terrain");
        ground->SetTag("Ground");
        auto* terrain = ground->AddComponent<TerrainBuilder>();
        terrain->SetPoints(TerrainPath());
        terrain->Rebuild();

        GameObject* chassis = MakeBody("Rover", kRoverStart, kCarLayer);
        chassis->AddComponent<BoxCollider2D>()->SetSize(kChassisSize);
        GameObject* rear = MakeWheel(chassis, kRearAnchor);
        GameObject* front = MakeWheel(chassis, kFrontAnchor);
        // Both wheels exist before either joint is made, as in the raw build, and each anchor is
        // the offset at which its wheel was placed, so the joints start without being pulled
        // apart.
        for (auto [wheel, anchor] : {std::pair{rear, kRearAnchor}, std::pair{front, kFrontAnchor}}) {
            auto* axle = chassis->AddComponent<WheelJoint2D>();
            axle->SetAnchor(anchor);
            axle->SetSuspension(kSuspension);
            axle->SetMotor(kMotor);
            axle->SetUseMotor(true);
            axle->SetConnectedBody(wheel->GetComponent<Rigidbody2D>());
        }
        for (int i = 0; i < kSmallBodies; ++i) {
            Piece p = SmallBody(i);
            GameObject* o = MakeBody("Small", p.position, 0);
            if (p.round)
                o->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
            else
                o->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
        }
        for (int i = 0; i < kDebris; ++i) {
            GameObject* o = MakeBody("Debris", DebrisPiece(i).position, kDebrisLayer);
            o->SetTag("EnemyPart");
            o->AddComponent<PolygonCollider2D>()->SetPoints(kDebrisOutline);
        }
    }

    GameObject* MakeBody(const char* name, Vec2 position, int layer) {
        GameObject* o = world->CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        // Mass comes from the colliders, to match the raw build, where Box2D derives it from
        // fixture area and density.
        o->AddComponent<Rigidbody2D>()->SetUseAutoMass(true);
        return o;
    }

    GameObject* MakeWheel(GameObject* chassis, Vec2 anchor) {
        // The wheels start at (4.1, 3.1) and (5.9, 3.1), the same places the raw build gives them.
        GameObject* wheel = MakeBody("Wheel", kRoverStart + anchor, kCarLayer);
        wheel->SetParent(chassis);
        auto* circle = wheel->AddComponent<CircleCollider2D>();
        circle->SetRadius(kWheelRadius);
        // Friction 1 and density 1.5 have to stay equal to the values RawWorld passes to Attach
        // for its wheels, or the two rovers drive differently.
        circle->SetMaterial({"Tyre", 1.0f, 0});
        circle->SetDensity(1.5f);
        return wheel;
    }
};

// ---- bare Box2D ----

struct RawWorld {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -9.81f));

    // Box2D lets two fixtures touch only if each one's mask accepts the other's category. The car
    // has category 0x2 and mask 0xFFFB, debris 0x4 and 0xFFFD, so those two miss each other, while
    // debris still hits debris, small bodies and terrain.
    static b2Filter Filter(int layer) {
        b2Filter f;
        f.categoryBits = static_cast<uint16>(layer == kCarLayer ? 0x2 : layer == kDebrisLayer ? 0x4 : 0x1);
        f.maskBits = static_cast<uint16>(layer == kCarLayer      ? 0xFFFF & ~0x4
                                         : layer == kDebrisLayer ? 0xFFFF & ~0x2
                                                                 : 0xFFFF);
        return f;
    }

    b2Body* Body(Vec2 position) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(position.x, position.y);
        // Set by hand, since Box2D's own default is 0.
        def.angularDamping = 0.05f;
        return world->CreateBody(&def);
    }

    static void Attach(b2Body* body, const b2Shape& shape, int layer, float density = 1,
                       float friction = 0.4f) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = density;
        def.friction = friction;
        def.filter = Filter(layer);
        // CreateFixture clones the shape, so callers may pass a local that goes out of scope right
        // after.
        body->CreateFixture(&def);
    }

    RawWorld() {
        b2BodyDef groundDef;
        world->CreateBody(&groundDef);  // the engine's ground for world-anchored joints
        b2Body* terrain = world->CreateBody(&groundDef);
        std::vector<Vec2> path = TerrainPath();
        std::vector<b2Vec2> points;
        // Box2D's chains are one-sided and collide on the right of their direction. Going from
        // right to left puts that side on top; in the path's own order bodies would fall through.
        for (auto it = path.rbegin(); it != path.rend(); ++it) points.push_back({it->x, it->y});
        b2ChainShape chain;
        const size_t n = points.size();
        // The two ghost vertices carry the end segments on in a straight line: the first point is
        // at x = 199.5 and the next at 199.0, so the ghost lies at x = 200.0.
        chain.CreateChain(points.data(), static_cast<int32>(n), points[0] + (points[0] - points[1]),
                          points[n - 1] + (points[n - 1] - points[n - 2]));
        Attach(terrain, chain, 0, 1, 0.8f);

        b2Body* chassis = Body(kRoverStart);
        b2PolygonShape box;
        // SetAsBox takes half extents, so the 2.4 x 0.5 chassis is passed as 1.2 and 0.25.
        box.SetAsBox(kChassisSize.x / 2, kChassisSize.y / 2);
        Attach(chassis, box, kCarLayer);
        b2Body* wheels[2] = {Body(kRoverStart + kRearAnchor), Body(kRoverStart + kFrontAnchor)};
        for (b2Body* wheel : wheels) {
            b2CircleShape circle;
            circle.m_radius = kWheelRadius;
            Attach(wheel, circle, kCarLayer, 1.5f, 1.0f);
        }
        const Vec2 anchors[2] = {kRearAnchor, kFrontAnchor};
        for (int i = 0; i < 2; ++i) {
            b2WheelJointDef def;
            def.bodyA = chassis;
            def.bodyB = wheels[i];
            def.localAnchorA.Set(anchors[i].x, anchors[i].y);
            // At 90 degrees the axis is (0, 1) in the chassis frame: the wheels spring up and down
            // and turn with the chassis. The anchor on the wheel's side keeps its default, the
            // wheel's centre.
            def.localAxisA.Set(std::cos(kSuspension.angle * kDegToRad),
                               std::sin(kSuspension.angle * kDegToRad));
            def.enableMotor = true;
            def.motorSpeed = kMotor.motorSpeed * kDegToRad;
            def.maxMotorTorque = kMotor.maxMotorTorque;
            // Turns frequency and damping ratio into stiffness and damping using the masses of
            // both bodies. The fixtures must therefore be attached before this point, since they
            // give the bodies their mass.
            b2LinearStiffness(def.stiffness, def.damping, kSuspension.frequency, kSuspension.dampingRatio,
                              chassis, wheels[i]);
            world->CreateJoint(&def);
        }
        for (int i = 0; i < kSmallBodies; ++i) {
            Piece p = SmallBody(i);
            b2Body* body = Body(p.position);
            if (p.round) {
                b2CircleShape circle;
                circle.m_radius = 0.25f;
                Attach(body, circle, 0);
            } else {
                b2PolygonShape square;
                // Half extents again: this is the 0.4 x 0.4 box of the engine build.
                square.SetAsBox(0.2f, 0.2f);
                Attach(body, square, 0);
            }
        }
        for (int i = 0; i < kDebris; ++i) {
            b2Body* body = Body(DebrisPiece(i).position);
            b2Vec2 corners[3];
            for (int k = 0; k < 3; ++k)
                corners[k].Set(kDebrisOutline[static_cast<size_t>(k)].x,
                               kDebrisOutline[static_cast<size_t>(k)].y);
            b2PolygonShape triangle;
            triangle.Set(corners, 3);
            Attach(body, triangle, kDebrisLayer);
        }
    }
};

// Times one step per iteration on a world of type Built, whose default constructor must set up the
// whole scene. Each call starts with a fresh world, so repetitions do not inherit each other's
// state.
template <class Built, class StepFn>
void Run(benchmark::State& state, StepFn step) {
    auto built = std::make_unique<Built>();
    int steps = 0;
    for (auto _ : state) {
        step(*built);
        if (++steps == kStepsPerWorld) {
            state.PauseTiming();
            // The old world is destroyed before the next is built, so the two never exist side by
            // side. Both happen with the timer paused and stay out of the step time.
            built.reset();
            built = std::make_unique<Built>();
            steps = 0;
            state.ResumeTiming();
        }
    }
}

void BM_EngineStep(benchmark::State& state) {
    // Calls the physics system directly rather than World::Step, so the figure holds the physics
    // layer and not the rest of a frame.
    Run<EngineWorld>(state, [](EngineWorld& w) { w.physics->FixedStep(kDt); });
}

void BM_RawBox2DStep(benchmark::State& state) {
    // 8 velocity and 3 position iterations. The ratio compares equal solver work only while
    // PhysicsWorld steps with the same counts.
    Run<RawWorld>(state, [](RawWorld& w) { w.world->Step(kDt, 8, 3); });
}

// Repeated and interleaved, so a busy machine slows both alike; the ratio is taken of the fastest
// repetition of each (the least disturbed) and of the medians.
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(8);
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(8);

// Prints as the console reporter does and also keeps the time of each repetition for the ratio in
// main. Inside the class, Run means the reporter's result type, not the function template above.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Skips the aggregate rows (mean, median, deviation) that repetitions add, which would
            // otherwise count as further measurements.
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.benchmark_name();
            // Benchmark names carry their settings after a slash; cutting there leaves
            // "BM_EngineStep", the key main looks up. Times come in each benchmark's own unit, so
            // both must be registered with the same one.
            perIteration[name.substr(0, name.find('/'))].push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> perIteration;
};

// Needs at least one value. The reporter's map meets this, as an entry is created only when a time
// is pushed into it.
double Fastest(std::vector<double> v) {
    return *std::min_element(v.begin(), v.end());
}
// Sorts its own copy. With an even count it takes the upper of the two middle values: of 8
// repetitions, the fifth smallest.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Heap allocations over a second of steps of a world that has settled in.
long AllocationsPerSecondOfSteps() {
    EngineWorld w;
    // Two seconds of steps first, so buffers that grow while the pieces land are not counted.
    for (int i = 0; i < 100; ++i) w.physics->FixedStep(kDt);
    const long before = g_allocations.load();
    for (int i = 0; i < 50; ++i) w.physics->FixedStep(kDt);
    return g_allocations.load() - before;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    engine::Resources::AddRoot(VR_SOURCE_ASSETS);
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // Added last, so it wins over the same flag given on the command line. The string must outlive
    // Initialize, which receives a pointer to its characters.
    args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto engineTime = reporter.perIteration.find("BM_EngineStep");
    auto rawTime = reporter.perIteration.find("BM_RawBox2DStep");
    // A filter on the command line can leave out either benchmark; then there is no ratio to
    // print.
    if (engineTime != reporter.perIteration.end() && rawTime != reporter.perIteration.end()) {
        std::printf("engine / raw Box2D step time: %.3f (fastest runs), %.3f (medians)\n",
                    Fastest(engineTime->second) / Fastest(rawTime->second),
                    Median(engineTime->second) / Median(rawTime->second));
    }
    // Runs after the timing, in a world of its own, whichever benchmarks were selected.
    std::printf("heap allocations in 50 engine steps: %ld\n", AllocationsPerSecondOfSteps());
    benchmark::Shutdown();
    return 0;
}
