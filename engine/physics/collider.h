#pragma once
// The base of the 2D colliders. A collider gives its object a shape that touches other shapes.
//
// Attachment: a collider belongs to the nearest Rigidbody2D on its own object or above it (so a body's
// child objects add shapes to the body). Without one it is static scenery: it gets a static body of its
// own that follows its transform whenever the object is moved.
//
// The object's scale scales the shapes. Shapes are made when the collider becomes active and removed
// when it stops being active; changing a shape's fields through the setters remakes them (which ends
// and restarts the contacts of that collider). Moving a child collider's object relative to its body
// is noticed when Refresh() is called or the collider is re-enabled; giving it another parent is
// noticed at the next physics step, which attaches it to the body now above it (or makes it scenery).
//
// Designer fields: "offset" [x, y], "isTrigger", "density", "material" {"name", "friction",
// "bounciness"}.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_material_2d.h"

class b2Body;
class b2Fixture;

namespace engine {

class ColliderShapeBuilder;
class PhysicsWorld;
class Rigidbody2D;

class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayerChanged() override;

    Vec2 offset() const { return _offset; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    float density() const { return _density; }
    void SetDensity(float density);
    const PhysicsMaterial2D& material() const { return _material; }
    // Takes effect at once, also for contacts already touching (a wheel switching to its brake grip).
    void SetMaterial(const PhysicsMaterial2D& material);

    // The body the shapes belong to; null for static scenery.
    Rigidbody2D* attachedRigidbody() const { return _rigidbody; }
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    // Whether a world point lies inside one of the shapes (edges contain nothing).
    bool OverlapPoint(Vec2 worldPoint) const;

    // Remakes the shapes from the current fields and transforms.
    void Refresh();
    const std::vector<b2Fixture*>& fixtures() const { return _fixtures; }
    // The Box2D body carrying the shapes: the attached rigidbody's, or the collider's own static one.
    b2Body* body() const;

protected:
    // Adds the shapes in the object's local space (before the offset, which the builder applies).
    virtual void BuildShapes(ColliderShapeBuilder& builder) const = 0;

private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;
    friend class ContactDispatcher;

    void Attach();
    void Detach();
    void AttachTo(Rigidbody2D& rigidbody);
    void MakeSceneryBody();
    void MakeFixtures(b2Body& body);
    void DestroyFixtures();
    void SyncSceneryBody();  // static scenery whose transform moved
    bool ParentChanged() const { return gameObject().parent() != _attachedParent; }

    PhysicsWorld* _physics = nullptr;
    Rigidbody2D* _rigidbody = nullptr;
    b2Body* _ownBody = nullptr;
    std::vector<b2Fixture*> _fixtures;
    std::vector<int> _pairs;  // contact pair records held by the ContactDispatcher
    std::uint32_t _serial = 0;
    GameObject* _attachedParent = nullptr;  // the object's parent when the shapes were attached
    std::uint32_t _syncedVersion = 0;
    Vec3 _syncedScale{1, 1, 1};

    Vec2 _offset;
    bool _isTrigger = false;
    float _density = 1.0f;
    PhysicsMaterial2D _material;
};

}  // namespace engine
