#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Rigidbody;
}
namespace Bowfolk {
class SoundData;
}

namespace Bowfolk {

class Archer;
class Balloon;
class RigidBodyUnitsDamager;
class Unit;

// A castle module that hangs from a balloon: it sways on its own kinematic body, its units stand
// on a hanging platform and ride the sway with it, and when the balloon pops (shot, or all but
// one of its units dead) the platform drops and crushes what it lands on while the module leaves
// its castle.
class BalloonModule final : public Engine::Component {
    BOWFOLK_COMPONENT(BalloonModule)

public:
    // Units within this distance of the module, on the units' layer, are its crew.
    static constexpr float kCrewRadius = 8.0f;
    static constexpr int kUnitsLayerMask = 1 << 6;
    static constexpr int kFallingLayer = 12;
    // The damage that pops the balloon when the crew is down to one.
    static constexpr float kPopDamage = 1000.0f;
    static constexpr float kPopTorque = 100.0f;
    // The sway waits for the first frames so the module starts from where the castle placed it.
    static constexpr int64_t kSwayFirstFrame = 2;

    Balloon* balloon() const { return balloon_.Get(); }
    Engine::Rigidbody* platform() const { return platform_.Get(); }
    Engine::Rigidbody* rigidbody() const { return rigidbody_.Get(); }
    RigidBodyUnitsDamager* damager() const { return damager_.Get(); }
    // The crew still standing, each once.
    std::vector<Unit*> Units() const;
    const Engine::Vector3& initialPosition() const { return initialPosition_; }
    const Engine::Vector3& lastPos() const { return lastPos_; }
    const Engine::Vector3& noiseMovementScale() const { return noiseMovementScale_; }
    const Engine::Vector3& noiseMovementSpeed() const { return noiseMovementSpeed_; }
    float anglesRotationMod() const { return anglesRotationMod_; }

    // Where the sway puts the module at game time `t` (the offset from the rest position) and how
    // it tilts it (Euler degrees), from the module's amplitudes, speeds and tilt factor.
    Engine::Vector3 SwayOffset(float t) const;
    Engine::Vector3 SwayAngles(float t) const;
    // Where the sway at game time `t` carries a point that is `restOffset` from the rest position.
    Engine::Vector3 SwayPoint(const Engine::Vector3& restOffset, float t) const;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void CarryBalloon();
    // The sway lifts the platform by up to its amplitude plus its tilt, more than an archer may
    // rise before it counts as thrown: each archer of the crew measures its fall and rise from the
    // point the platform carries, and one whose body is kinematic for its side's turn (so it does
    // not stand on the platform) is carried along.
    void CarryCrew(float t);
    // Adds the unit once, with its two death handlers.
    void AddUnit(Unit* unit);
    void RemoveUnit(const Unit* unit);
    void CheckDeath();
    void OnBalloonPop();

    Engine::Ref<Balloon> balloon_;
    Engine::Ref<Engine::Rigidbody> platform_;
    Engine::Vector3 noiseMovementScale_{0.5f, 0.5f, 0.5f};
    Engine::Vector3 noiseMovementSpeed_{0.3f, 0.3f, 0.3f};
    float anglesRotationMod_ = 5.0f;
    std::string explosionSFXName_;
    std::shared_ptr<Bowfolk::SoundData> explosionSFX_;
    std::vector<Engine::Ref<Unit>> units_;
    struct Rider {
        Engine::Ref<Archer> archer;
        // Its start position less the module's rest position.
        Engine::Vector3 restOffset;
        // Where the sway carried that point last.
        Engine::Vector3 carried;
    };
    std::vector<Rider> riders_;
    Engine::Vector3 initialPosition_;
    Engine::Vector3 lastPos_;
    Engine::Ref<Engine::Rigidbody> rigidbody_;
    Engine::Ref<RigidBodyUnitsDamager> damager_;
    // A balloon kept outside the module's own objects (so the module's breakable structure does
    // not take its collider for a piece) is carried along at this offset in the module's frame.
    bool carryBalloon_ = false;
    Engine::Vector3 balloonOffset_;
    bool popped_ = false;
};

}  // namespace Bowfolk
