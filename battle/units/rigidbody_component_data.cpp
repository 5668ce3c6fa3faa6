/*
 * Captures a physics body's settings in the constructor and writes them to another body in
 * Populate, so a body can be destroyed and rebuilt. Velocities are not captured, so a rebuilt body
 * does not resume its motion.
 */
#include "battle/units/rigidbody_component_data.h"

#include "engine/physics/rigidbody.h"

namespace Bowfolk {

// Copies plain values and keeps no link to the body, which may be destroyed right afterwards.
RigidbodyComponentData::RigidbodyComponentData(const Engine::Rigidbody& body)
    : Mass(body.mass()),
      Drag(body.drag()),
      AngularDrag(body.angularDrag()),
      AutomaticCenterOfMass(body.automaticCenterOfMass()),
      CenterOfMass(body.centerOfMass()),
      AutomaticInertiaTensor(body.automaticInertiaTensor()),
      InertiaTensor(body.inertiaTensor()),
      UseGravity(body.useGravity()),
      IsKinematic(body.isKinematic()),
      Interpolation(body.interpolation()),
      CollisionDetection(body.collisionDetectionMode()),
      Constraints(body.constraints()),
      IncludeLayers(body.includeLayers()),
      ExcludeLayers(body.excludeLayers()) {}

void RigidbodyComponentData::Populate(Engine::Rigidbody& body) const {
    body.SetMass(Mass);
    body.SetDrag(Drag);
    body.SetAngularDrag(AngularDrag);
    body.SetAutomaticCenterOfMass(AutomaticCenterOfMass);
    // With automatic mode on, the captured centre is left out, so the new body works out its own.
    if (!AutomaticCenterOfMass) body.SetCenterOfMass(CenterOfMass);
    if (!AutomaticInertiaTensor) body.SetInertiaTensor(InertiaTensor);
    body.SetAutomaticInertiaTensor(AutomaticInertiaTensor);
    body.SetUseGravity(UseGravity);
    body.SetIsKinematic(IsKinematic);
    body.SetInterpolation(Interpolation);
    body.SetCollisionDetectionMode(CollisionDetection);
    body.SetConstraints(Constraints);
    body.SetIncludeLayers(IncludeLayers);
    body.SetExcludeLayers(ExcludeLayers);
}

}  // namespace Bowfolk
