/*
 * Builds a physics world with that scene, hands the bones to the rig as parts, attaches the
 * controller and takes one step before the test body begins. The constructor works in order:
 * component registration, ground and slope, root, bones from the hips up, then rig setup and
 * controller. Tests drive the result through the public pointers, and StepUntilSettled advances
 * the world while the controller reports Active. The bodies and colliders lists run in bone order,
 * so an index means the same bone in both.
 */
#pragma once
// A ragdoll of three bodies (hips, spine, head) on a stuntman standing 2 m over a flat ground box
// (its top at y = 0), with a box tilted by 60 degrees further down the track: the least rig that
// shows the ragdoll's landing, slide and settling.
#include <memory>
#include <vector>

#include "battle/battle_registration.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/component_registry.h"
#include "slingshot/gameplay/ragdoll_rig.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_ragdoll_controller.h"
#include "slingshot/slingshot_registration.h"

namespace SlingshotTestSupport {

// One fixed step a frame, of a time exactly representable so that step counts are exact.
inline constexpr float kRagdollTestStep = 1.0f / 32.0f;

inline Engine::WorldOptions RagdollTestWorld() {
    Engine::WorldOptions options;
    // A frame as long as the fixed step makes one call of Step(1) one physics step.
    options.frameDelta = kRagdollTestStep;
    return options;
}

struct RagdollTestRig {
    // Declared first, so destroyed last: the raw pointers below refer to objects in this world.
    Engine::World world{RagdollTestWorld()};
    std::shared_ptr<SlingshotGame::SlingshotGameSettings> settings =
        std::make_shared<SlingshotGame::SlingshotGameSettings>();
    Engine::GameObject* root = nullptr;
    Engine::BoxCollider* ground = nullptr;
    Engine::BoxCollider* slope = nullptr;
    SlingshotGame::RagdollRig* rig = nullptr;
    SlingshotGame::SlingshotRagdollController* controller = nullptr;
    std::vector<Engine::Rigidbody*> bodies;
    // Holds null at index 0 when the hips have no collider, and is empty when the rig is built
    // without parts.
    std::vector<Engine::Collider*> colliders;
    int settled = 0;
    Engine::Connection settledHeard;

    // `withHipsCollider` false leaves the hips without its collider.
    explicit RagdollTestRig(bool withParts = true, bool withHipsCollider = true) {
        // A switch for the whole process, turned on again by the destructor.
        Engine::Log::SetConsoleEnabled(false);
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterBattleComponents(registry);
        Bowfolk::RegisterSlingshotComponents(registry);
        world.time().SetFixedDeltaTime(kRagdollTestStep);
        Engine::GameObject* floor = world.CreateGameObject("Ground");
        floor->SetLayer(8);
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground = floor->AddComponent<Engine::BoxCollider>();
        // Reaches from x = -100 to 100, so it passes under the slope at 60.
        ground->SetSize({200.0f, 1.0f, 20.0f});
        Engine::GameObject* wall = world.CreateGameObject("Slope");
        wall->SetLayer(8);
        wall->transform().SetPosition({60.0f, 0.0f, 0.0f});
        // Turned about z, the box's upper face looks back towards -x, and its highest edge stands
        // about 4.6 m up: 5 sin 60 + 0.5 cos 60.
        wall->transform().SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 60.0f));
        slope = wall->AddComponent<Engine::BoxCollider>();
        slope->SetSize({10.0f, 1.0f, 20.0f});

        root = world.CreateGameObject("Stuntman");
        root->transform().SetPosition({0.0f, 2.0f, 0.0f});
        Engine::Rigidbody* rootBody = root->AddComponent<Engine::Rigidbody>();
        rootBody->SetIsKinematic(true);
        rootBody->SetUseGravity(false);
        rig = root->AddComponent<SlingshotGame::RagdollRig>();
        std::vector<SlingshotGame::RagdollPart> parts;
        if (withParts) {
            Engine::Transform* parent = &root->transform();
            const SlingshotGame::HumanBodyBones bones[3] = {SlingshotGame::HumanBodyBones::Hips,
                                                            SlingshotGame::HumanBodyBones::Spine,
                                                            SlingshotGame::HumanBodyBones::Head};
            const char* names[3] = {"Hips", "Spine", "Head"};
            for (int i = 0; i < 3; ++i) {
                Engine::GameObject* bone = world.CreateGameObject(names[i], parent);
                bone->SetLayer(10);
                // Each bone hangs from the one before, so the heights add up from the root's 2 m:
                // 2.3, 2.75 and 3.2 m.
                bone->transform().SetLocalPosition({0.0f, i == 0 ? 0.3f : 0.45f, 0.0f});
                Engine::Rigidbody* body = bone->AddComponent<Engine::Rigidbody>();
                body->SetMass(i == 0 ? 12.0f : 8.0f);
                // The bodies start inert: kinematic, without gravity and, further down, with their
                // colliders off.
                body->SetIsKinematic(true);
                body->SetUseGravity(false);
                body->SetDrag(1.5f);
                body->SetAngularDrag(10.0f);
                body->SetInterpolation(Engine::RigidbodyInterpolation::Interpolate);
                Engine::Collider* collider = nullptr;
                if (i == 2) {
                    auto* sphere = bone->AddComponent<Engine::SphereCollider>();
                    sphere->SetRadius(0.2f);
                    collider = sphere;
                } else if (i > 0 || withHipsCollider) {
                    auto* capsule = bone->AddComponent<Engine::CapsuleCollider>();
                    capsule->SetRadius(0.18f);
                    capsule->SetHeight(0.45f);
                    capsule->SetCenter({0.0f, 0.2f, 0.0f});
                    collider = capsule;
                }
                if (collider) collider->SetEnabled(false);
                Engine::ConfigurableJoint* joint = nullptr;
                // The hips start the chain and have no joint; their part carries null.
                if (i > 0) {
                    joint = bone->AddComponent<Engine::ConfigurableJoint>();
                    // bodies still ends with the parent here, because this bone's own body is
                    // added further down; adding it earlier would join the bone to itself.
                    joint->SetConnectedBody(bodies.back());
                    // Locked linear axes keep the bones at their spacing, while the limited
                    // angular axes let them bend 15 degrees either way about x and 20 about y and
                    // z.
                    joint->SetXMotion(Engine::ConfigurableJointMotion::Locked);
                    joint->SetYMotion(Engine::ConfigurableJointMotion::Locked);
                    joint->SetZMotion(Engine::ConfigurableJointMotion::Locked);
                    joint->SetAngularXMotion(Engine::ConfigurableJointMotion::Limited);
                    joint->SetAngularYMotion(Engine::ConfigurableJointMotion::Limited);
                    joint->SetAngularZMotion(Engine::ConfigurableJointMotion::Limited);
                    joint->SetLowAngularXLimit({-15.0f});
                    joint->SetHighAngularXLimit({15.0f});
                    joint->SetAngularYLimit({20.0f});
                    joint->SetAngularZLimit({20.0f});
                }
                bodies.push_back(body);
                colliders.push_back(collider);
                parts.emplace_back(bones[i], &bone->transform(), body, collider, joint);
                parent = &bone->transform();
            }
        }
        // The parts are in place before the controller is added. Without parts the list is empty.
        rig->SetGeneratedSetup(nullptr, nullptr, std::move(parts));
        controller = root->AddComponent<SlingshotGame::SlingshotRagdollController>();
        controller->Use(settings);
        // The callback holds this, so the rig has to stay where it was built for the count to
        // reach it.
        settledHeard = controller->Settled().Subscribe([this] { ++settled; });
        world.Step(1);
    }
    ~RagdollTestRig() { Engine::Log::SetConsoleEnabled(true); }

    Engine::PhysicsWorld& physics() { return world.GetOrCreateSystem<Engine::PhysicsWorld>(); }
    SlingshotGame::SlingshotRagdollState state() const { return controller->State(); }

    // Fixed steps until the rig settles, at most `seconds`; the steps taken.
    int StepUntilSettled(float seconds) {
        // Rounded to the nearest whole step: 2 s at 1/32 s gives 64. Plain truncation could lose a
        // step to a quotient just under a whole number.
        const int limit = static_cast<int>(seconds / world.time().fixedDeltaTime() + 0.5f);
        int steps = 0;
        // Gives 0 at once if the controller is not Active. A result equal to the limit can also be
        // a settling on the last step, so state() tells the two apart.
        while (steps < limit && state() == SlingshotGame::SlingshotRagdollState::Active) {
            world.Step(1);
            ++steps;
        }
        return steps;
    }
};

}  // namespace SlingshotTestSupport
