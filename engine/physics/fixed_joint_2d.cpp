/*
 * Makes a Box2D weld from the frame Joint2D works out and turns the designer's frequency and
 * damping ratio into its stiffness and damping. Creation, both setters and the base's mass-change
 * hook end in ApplySprings, so a live weld follows its fields without being remade.
 */
#include "engine/physics/fixed_joint_2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

namespace engine {

VR_REGISTER_COMPONENT(FixedJoint2D);

void FixedJoint2D::Fields(FieldVisitor& v) {
    Joint2D::Fields(v);
    v("frequency", _frequency);
    v("dampingRatio", _dampingRatio);
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, const Frame& frame) {
    b2WeldJointDef def;
    frame.FillCommon(def);
    def.referenceAngle = frame.referenceAngle;
    auto* joint = static_cast<b2WeldJoint*>(world.CreateJoint(&def));
    ApplySprings(*joint);
    return joint;
}

void FixedJoint2D::ApplySprings(b2WeldJoint& joint) const {
    // Box2D reads zero stiffness as a rigid weld, so a frequency of 0 or less needs no conversion.
    float stiffness = 0, damping = 0;
    if (_frequency > 0) {
        b2AngularStiffness(stiffness, damping, _frequency, _dampingRatio, joint.GetBodyA(), joint.GetBodyB());
    }
    // A mass change elsewhere in the world also leads here; writing only on a difference lets
    // these two bodies sleep on.
    if (stiffness != joint.GetStiffness() || damping != joint.GetDamping()) {
        joint.SetStiffness(stiffness);
        joint.SetDamping(damping);
        joint.GetBodyA()->SetAwake(true);  // resting bodies must settle to the new spring
        joint.GetBodyB()->SetAwake(true);
    }
}

void FixedJoint2D::RefreshSprings() {
    if (auto* joint = static_cast<b2WeldJoint*>(existingJoint())) ApplySprings(*joint);
}

void FixedJoint2D::SetFrequency(float hertz) {
    _frequency = hertz;
    RefreshSprings();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    _dampingRatio = ratio;
    RefreshSprings();
}

}  // namespace engine
