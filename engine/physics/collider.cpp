/*
 * Gives a collider its Box2D fixtures and keeps them in step with the object. Attach hangs them on
 * the nearest Rigidbody2D at or above the object, or on a static body of the collider's own when
 * there is none; a collider has one carrier or the other, not both. Changes of shape go through
 * Refresh, which destroys and remakes the fixtures, while density, material and layer are changed
 * on the live ones. Detach undoes it all.
 */
#include "engine/physics/collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/world.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_shape_builder.h"
#include "engine/physics/contact_dispatcher.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

Collider::~Collider() {
    // Only Awake sets the physics world, so a collider that never woke has nothing to forget.
    if (_physics) _physics->contacts().Forget(*this);
}

void Collider::Fields(FieldVisitor& v) {
    v("offset", _offset);
    v("isTrigger", _isTrigger);
    v("density", _density);
    v("material", _material);
}

void Collider::Awake() {
    _physics = &gameObject().world().System<PhysicsWorld>();
    _serial = _physics->NextSerial();
    _pairs.reserve(
        4);  // touching partners are noted here; room for a few up front keeps steps allocation-free
}

void Collider::OnEnable() {
    Attach();
}

void Collider::OnDisable() {
    Detach();
}

void Collider::OnDestroy() {
    Detach();
    if (_physics) _physics->contacts().Forget(*this);
}

void Collider::Attach() {
    // A collider that already has a carrier is left alone, so a repeated call does no harm.
    if (!_physics || _rigidbody || _ownBody) return;
    if (Rigidbody2D* rigidbody = gameObject().GetComponentInParent<Rigidbody2D>()) {
        // A body later in the same object's list has not woken yet; its Awake takes this collider.
        if (rigidbody->body()) AttachTo(*rigidbody);
        return;
    }
    MakeSceneryBody();
}

void Collider::AttachTo(Rigidbody2D& rigidbody) {
    // Set before MakeFixtures, which takes the body's frame from it. The rigidbody must already
    // have its body, as it is dereferenced here, and it is told only once the fixtures exist.
    _rigidbody = &rigidbody;
    _attachedParent = gameObject().parent();
    MakeFixtures(*rigidbody.body());
    rigidbody.ColliderAttached(*this);
}

void Collider::MakeSceneryBody() {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(transform().position().xy());
    def.angle = transform().rotation() * kDegToRad;
    _ownBody = _physics->b2world().CreateBody(&def);
    _attachedParent = gameObject().parent();
    MakeFixtures(*_ownBody);
    // Remembered so that SyncSceneryBody can tell a change of scale from a plain move.
    _syncedVersion = transform().version();
    _syncedScale = transform().lossyScale();
    _physics->AddScenery(*this);
}

void Collider::MakeFixtures(b2Body& body) {
    const Transform& bodyTransform = _rigidbody ? _rigidbody->transform() : transform();
    // A Box2D body has position and angle but no scale, so the frame uses scale 1 and the object's
    // scale ends up in the shapes. With the body at (10, 0), the collider's object at (12, 0) with
    // scale 2 and an offset of (1, 0), nothing rotated, the shape's centre is at 14 in the world
    // and (4, 0) on the body.
    Affine2 bodyFrame = Affine2::Trs(bodyTransform.position().xy(), bodyTransform.rotation(), {1, 1});
    Affine2 toBody = bodyFrame.Inverse() * transform().LocalToWorld() * Affine2::Trs(_offset, 0, {1, 1});

    b2FixtureDef def;
    def.friction = _material.friction;
    def.restitution = _material.bounciness;
    def.density = _density;
    def.isSensor = _isTrigger;
    def.filter.categoryBits = static_cast<uint16>(gameObject().layer());
    def.filter.maskBits = 0xFFFF;
    // Leads from a fixture back to its collider; SetMaterial finds its own contacts by it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    ColliderShapeBuilder builder(body, def, toBody, _fixtures, TypeName());
    BuildShapes(builder);
}

void Collider::DestroyFixtures() {
    for (b2Fixture* fixture : _fixtures) fixture->GetBody()->DestroyFixture(fixture);
    _fixtures.clear();
}

// Fixtures go first, because destroying the body would free them and leave dangling pointers in
// the list. The rigidbody link is cleared before ColliderDetached, so the collider already counts
// as detached there. OnDestroy after OnDisable finds nothing left to undo.
void Collider::Detach() {
    if (!_physics) return;
    DestroyFixtures();  // touching partners hear their exits
    if (Rigidbody2D* rigidbody = _rigidbody) {
        _rigidbody = nullptr;
        rigidbody->ColliderDetached(*this);
    }
    if (_ownBody) {
        _physics->RemoveScenery(*this);
        _physics->b2world().DestroyBody(_ownBody);
        _ownBody = nullptr;
    }
    _physics->contacts().DeliverUnlessBusy();
}

void Collider::Refresh() {
    b2Body* carrier = body();
    // Without a carrier there is nothing to rebuild; the changed fields are used when fixtures are
    // next made.
    if (!carrier) return;
    DestroyFixtures();
    if (_ownBody) {
        // MakeFixtures measures from the present transform, so the body has to stand there first.
        _ownBody->SetTransform(ToB2(transform().position().xy()), transform().rotation() * kDegToRad);
        _syncedVersion = transform().version();
        _syncedScale = transform().lossyScale();
    }
    MakeFixtures(*carrier);
    if (_rigidbody) _rigidbody->RecomputeMass();
    _physics->contacts().DeliverUnlessBusy();
}

void Collider::SyncSceneryBody() {
    // Scale is built into the shapes, so a change from (1, 1) to (2, 1) needs new fixtures. A move
    // or turn only needs the body placed again.
    if (transform().lossyScale() != _syncedScale) {
        Refresh();
    } else {
        _ownBody->SetTransform(ToB2(transform().position().xy()), transform().rotation() * kDegToRad);
        _syncedVersion = transform().version();
    }
    // Box2D does not wake bodies when static shapes are moved into them; a trigger dragged over a
    // resting body must still be noticed.
    _physics->WakeBodiesTouching(*_ownBody);
}

b2Body* Collider::body() const {
    return _rigidbody ? _rigidbody->body() : _ownBody;
}

void Collider::SetOffset(Vec2 offset) {
    if (offset == _offset) return;
    _offset = offset;
    Refresh();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    Refresh();  // the touching pairs end as collisions and begin again as triggers
}

void Collider::SetDensity(float density) {
    if (density == _density) return;
    _density = density;
    // Box2D does not update a body's mass when a fixture's density changes, so the rigidbody
    // recomputes it below. A scenery body is static and needs no mass.
    for (b2Fixture* fixture : _fixtures) fixture->SetDensity(density);
    if (_rigidbody) _rigidbody->RecomputeMass();
}

void Collider::SetMaterial(const PhysicsMaterial2D& material) {
    const bool surfaceChanged =
        material.friction != _material.friction || material.bounciness != _material.bounciness;
    if (_material.name != material.name) _material.name = material.name;
    // A new name alone has no effect on the simulation, so the fixtures and contacts are left as
    // they are.
    if (!surfaceChanged) return;
    _material.friction = material.friction;
    _material.bounciness = material.bounciness;
    for (b2Fixture* fixture : _fixtures) {
        fixture->SetFriction(material.friction);
        fixture->SetRestitution(material.bounciness);
    }
    // Box2D mixes the surfaces of a contact when it begins; mix again for the ones already touching.
    if (b2Body* carrier = body()) {
        const uintptr_t self = reinterpret_cast<uintptr_t>(this);
        for (b2ContactEdge* edge = carrier->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            // The list holds the contacts of the whole body, which may carry other colliders too,
            // so only those with a fixture of this one are mixed again.
            if (contact->GetFixtureA()->GetUserData().pointer == self ||
                contact->GetFixtureB()->GetUserData().pointer == self) {
                contact->ResetFriction();
                contact->ResetRestitution();
            }
        }
    }
}

void Collider::OnLayerChanged() {
    for (b2Fixture* fixture : _fixtures) {
        b2Filter filter = fixture->GetFilterData();
        filter.categoryBits = static_cast<uint16>(gameObject().layer());
        fixture->SetFilterData(filter);  // contacts are filtered again in the next step
    }
}

const std::string& Collider::tag() const {
    return gameObject().tag();
}

bool Collider::CompareTag(std::string_view tag) const {
    return gameObject().CompareTag(tag);
}

// Triggers count as well. A collider without fixtures, such as a disabled one, answers false, and
// so do edge and chain shapes, which in Box2D contain no point.
bool Collider::OverlapPoint(Vec2 worldPoint) const {
    for (b2Fixture* fixture : _fixtures) {
        if (fixture->TestPoint(ToB2(worldPoint))) return true;
    }
    return false;
}

}  // namespace engine
