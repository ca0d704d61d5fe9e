/*
 * Walks Box2D's own body and joint lists and strokes what it finds as SDL lines, so the picture
 * shows the simulation's state and not the objects' transforms. Each fixture gets a colour from
 * its body's state, then its outline is taken from body space to world space and through the
 * caller's projection into a shared point buffer. Both public overloads end in DrawAll and differ
 * only in how a point is projected. The renderer's draw colour is left changed.
 */
#include "engine/physics/physics_debug_draw.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// One outline point every 18 degrees.
constexpr int kCircleSegments = 20;

// Gathers one line strip at a time: Begin empties the buffer, Add projects a world point into it,
// Stroke draws it. The buffer is borrowed, so a new strip must not begin before the last is
// stroked.
template <class ToScreen>
struct Outliner {
    SDL_Renderer* renderer;
    const ToScreen& toScreen;
    std::vector<SDL_FPoint>& points;

    void Begin() { points.clear(); }
    void Add(const b2Vec2& world) {
        Vec2 s = toScreen(FromB2(world));
        points.push_back({s.x, s.y});
    }
    void Stroke(bool close) {
        if (points.size() < 2) return;
        // SDL draws an open strip, so the first point is repeated to close it; a square goes out
        // as five points.
        if (close) points.push_back(points.front());
        SDL_RenderDrawLinesF(renderer, points.data(), static_cast<int>(points.size()));
    }
};

void SetColor(SDL_Renderer* r, const b2Body& body, const b2Fixture& fixture) {
    // The order decides the colour: a trigger is yellow whatever its body type, and the sleep test
    // is reached only by dynamic bodies.
    if (fixture.IsSensor())
        SDL_SetRenderDrawColor(r, 240, 220, 60, 255);
    else if (body.GetType() == b2_staticBody)
        SDL_SetRenderDrawColor(r, 90, 220, 110, 255);
    else if (body.GetType() == b2_kinematicBody)
        SDL_SetRenderDrawColor(r, 100, 150, 255, 255);
    else if (!body.IsAwake())
        SDL_SetRenderDrawColor(r, 150, 150, 150, 255);
    else
        SDL_SetRenderDrawColor(r, 240, 120, 170, 255);
}

template <class ToScreen>
void DrawFixture(Outliner<ToScreen>& out, const b2Body& body, const b2Fixture& fixture) {
    const b2Transform& xf = body.GetTransform();
    const b2Shape* shape = fixture.GetShape();
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            auto* circle = static_cast<const b2CircleShape*>(shape);
            b2Vec2 center = b2Mul(xf, circle->m_p);
            out.Begin();
            for (int i = 0; i < kCircleSegments; ++i) {
                float a = 2.0f * kPi * static_cast<float>(i) / kCircleSegments;
                // The body's rotation is left out, as it would not change the circle's outline;
                // the spoke shows it instead.
                out.Add(center + circle->m_radius * b2Vec2(std::cos(a), std::sin(a)));
            }
            out.Stroke(true);
            out.Begin();
            out.Add(center);
            // The spoke follows the body's x axis, so it turns with the body.
            out.Add(center + circle->m_radius * xf.q.GetXAxis());
            out.Stroke(false);
            break;
        }
        case b2Shape::e_polygon: {
            auto* polygon = static_cast<const b2PolygonShape*>(shape);
            out.Begin();
            for (int i = 0; i < polygon->m_count; ++i) out.Add(b2Mul(xf, polygon->m_vertices[i]));
            out.Stroke(true);
            break;
        }
        case b2Shape::e_edge: {
            auto* edge = static_cast<const b2EdgeShape*>(shape);
            out.Begin();
            out.Add(b2Mul(xf, edge->m_vertex1));
            out.Add(b2Mul(xf, edge->m_vertex2));
            out.Stroke(false);
            break;
        }
        case b2Shape::e_chain: {
            auto* chain = static_cast<const b2ChainShape*>(shape);
            out.Begin();
            for (int i = 0; i < chain->m_count; ++i) out.Add(b2Mul(xf, chain->m_vertices[i]));
            // Box2D stores a looped chain with its first vertex repeated at the end, so an open
            // stroke suits loops and open lines alike.
            out.Stroke(false);
            break;
        }
        default:
            break;
    }
}

template <class ToScreen>
void DrawAll(World& world, SDL_Renderer* renderer, const ToScreen& worldToScreen) {
    PhysicsWorld* physics = world.FindSystem<PhysicsWorld>();
    if (!physics || !renderer) return;
    // Shared by all calls with the same ToScreen type, so two such calls must not overlap.
    static std::vector<SDL_FPoint> points;  // kept between frames: no allocation once it has grown
    Outliner<ToScreen> out{renderer, worldToScreen, points};
    b2World& b2 = physics->b2world();
    for (const b2Body* body = b2.GetBodyList(); body; body = body->GetNext()) {
        // A disabled body takes no part in the simulation, though it stays in the world's list.
        if (!body->IsEnabled()) continue;
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            SetColor(renderer, *body, *fixture);
            DrawFixture(out, *body, *fixture);
        }
    }
    SDL_SetRenderDrawColor(renderer, 80, 220, 230, 255);
    for (b2Joint* joint = b2.GetJointList(); joint; joint = joint->GetNext()) {
        out.Begin();
        // Four points from body to body by way of both anchors, so anchors pulled apart show as a
        // gap bridged by the middle line. A joint to the world ends at the ground body, which sits
        // at the origin.
        out.Add(joint->GetBodyA()->GetPosition());
        out.Add(joint->GetAnchorA());
        out.Add(joint->GetAnchorB());
        out.Add(joint->GetBodyB()->GetPosition());
        out.Stroke(false);
    }
}

}  // namespace

void DrawPhysicsDebug(World& world, SDL_Renderer* renderer, const std::function<Vec2(Vec2)>& worldToScreen) {
    DrawAll(world, renderer, worldToScreen);
}

void DrawPhysicsDebug(World& world, SDL_Renderer* renderer, const Affine2& worldToScreen) {
    // As a lambda the matrix is applied directly, without a std::function call for each point.
    DrawAll(world, renderer, [&worldToScreen](Vec2 p) { return worldToScreen.Apply(p); });
}

}  // namespace engine
