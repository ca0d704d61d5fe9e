/*
 * Sets up a Box2D distance joint as a rigid rod or a slack rope by choosing its length limits; the
 * setters store a value and then call Remake.
 */
#include "engine/physics/distance_joint_2d.h"

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

namespace engine {

VR_REGISTER_COMPONENT(DistanceJoint2D);

void DistanceJoint2D::Fields(FieldVisitor& v) {
    Joint2D::Fields(v);
    v("distance", _distance);
    v("autoConfigureDistance", _autoConfigureDistance);
    v("maxDistanceOnly", _maxDistanceOnly);
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, const Frame& frame) {
    // Measured at each creation and written back, so distance() then returns the measured value.
    if (_autoConfigureDistance) _distance = Vec2::Distance(frame.worldAnchorA, frame.worldAnchorB);
    b2DistanceJointDef def;
    frame.FillCommon(def);
    def.length = _distance;
    def.maxLength = _distance;
    // With a distance of 3, a rope may range from 0 to 3, while a rod is held between 3 and 3.
    def.minLength = _maxDistanceOnly ? 0.0f : _distance;
    def.stiffness = 0;  // rigid at the limits
    def.damping = 0;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::SetDistance(float distance) {
    _distance = distance;
    // Otherwise CreateJoint would measure over the value just set.
    _autoConfigureDistance = false;
    Remake();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
    _maxDistanceOnly = maxOnly;
    Remake();
}

float DistanceJoint2D::currentDistance() {
    auto* j = static_cast<b2DistanceJoint*>(joint());
    return j ? j->GetCurrentLength() : 0.0f;
}

}  // namespace engine
