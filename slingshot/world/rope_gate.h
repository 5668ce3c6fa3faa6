#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "slingshot/gameplay/slingshot_upgrade_listener.h"

namespace Engine {
class GameObject;
class Mesh;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class SplineContainer;
class Transform;
}  // namespace Engine

namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotUpgradesService;
class SlingshotShooter;
class SlingshotStuntman;
enum class SlingshotShooterState;

// The sling's rope: a tube through two anchors and the pouch between them, rebuilt only when one
// of the three points moves. The mesh and its arrays are made once and rewritten in place.
class SlingshotRopeMesh final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotRopeMesh)

public:
    float radius = 0.055f;
    int radialSegments = 6;
    int segmentsPerSide = 6;
    float deformationFalloff = 1.0f;
    float sagAmount = 0.0f;

    int RingCount() const { return 2 * segmentsPerSide + 1; }
    int VertexCount() const { return radialSegments * RingCount(); }

    // Three world positions; false when nothing was drawn (no mesh filter) or nothing moved.
    bool SetPoints(const Engine::Vector3& left, const Engine::Vector3& pouch, const Engine::Vector3& right);

    const std::shared_ptr<Engine::Mesh>& GeneratedMesh() const { return generatedMesh_; }
    // Ring centres of the last drawing, in the rope object's local space.
    const std::vector<Engine::Vector3>& Centers() const { return centers_; }
    int RedrawCount() const { return redraws_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ClampFields();
    bool CreateMesh();
    void BuildTopology();

    Engine::Ref<Engine::MeshFilter> meshFilter_;
    std::shared_ptr<Engine::Mesh> generatedMesh_;
    std::vector<Engine::Vector3> vertices_;
    std::vector<Engine::Vector3> normals_;
    std::vector<Engine::Vector2> uvs_;
    std::vector<uint32_t> triangles_;
    std::vector<Engine::Vector3> centers_;
    Engine::Vector3 lastLeft_;
    Engine::Vector3 lastPouch_;
    Engine::Vector3 lastRight_;
    bool hasPoints_ = false;
    int redraws_ = 0;
};

// The slingshot as the player sees it: the rope's middle follows the stuntman while aiming,
// springs back in a short eased release at the launch and is redrawn at rest when the shooter is
// ready again.
class RopeGate final : public Engine::Component {
    BOWFOLK_COMPONENT(RopeGate)

public:
    void Inject(Engine::Injector& injector) override;
    void Use(SlingshotShooter* shooter);
    // As the template sets them, before the gate wakes.
    void SetSaggingRope(Engine::SplineContainer* rope);
    void SetAnchors(Engine::Transform* left, Engine::Transform* right);

    bool IsAiming() const { return isAiming_; }
    bool IsReleasing() const { return isReleasing_; }
    Engine::Vector3 RestPouchPosition() const { return restPouchPosition_; }
    Engine::Vector3 LastRenderedPouchPosition() const { return lastRenderedPouchPosition_; }
    SlingshotRopeMesh* RopeMesh() const { return ropeMesh_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Subscribe();
    void Unsubscribe();
    bool AnchorPositions(Engine::Vector3& left, Engine::Vector3& right) const;
    bool PouchPosition(Engine::Vector3& pouch);
    bool CaptureRestPouch();
    bool VisualPouchPosition(Engine::Vector3& pouch);
    void Draw(const Engine::Vector3& pouch);
    void DrawRestPose();
    void HandleStateChanged(SlingshotShooterState state);
    SlingshotStuntman* Stuntman();

    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> ShooterProvider_;
    Engine::Ref<SlingshotShooter> shooter_;
    Engine::Ref<SlingshotRopeMesh> ropeMesh_;
    Engine::Ref<Engine::Transform> leftAnchor_;
    Engine::Ref<Engine::Transform> rightAnchor_;
    Engine::Ref<Engine::SplineContainer> saggingRope_;
    Engine::Ref<SlingshotStuntman> stuntman_;
    float releaseDuration_ = 0.1f;

    Engine::Vector3 leftAnchorPosition_;
    Engine::Vector3 rightAnchorPosition_;
    Engine::Vector3 splineRestPouchPosition_;
    Engine::Vector3 restPouchPosition_;
    Engine::Vector3 restStuntmanPouchPosition_;
    Engine::Vector3 releaseStartPosition_;
    Engine::Vector3 lastRenderedPouchPosition_;
    float releaseElapsed_ = 0.0f;
    bool hasFallbackAnchors_ = false;
    bool hasSplineRestPouchPosition_ = false;
    bool hasRestPouchPosition_ = false;
    bool isAiming_ = false;
    bool isReleasing_ = false;
    bool isSubscribed_ = false;
    bool restPoseCapturePending_ = false;
    int64_t restPoseCaptureFrame_ = 0;
    std::vector<Engine::Connection> shooterEvents_;
};

// One look of the gate: the rope's material and the decorative objects shown with it.
struct SlingshotRopeGateSkinSet {
    // A data material's name; empty keeps the renderers' own.
    std::string RopeMaterial;
    std::vector<Engine::Ref<Engine::GameObject>> GateElements;

    void Activate(const std::vector<Engine::Ref<Engine::MeshRenderer>>& ropeRenderers, Engine::World& world) const;
    void Deactivate() const;
    void Visit(Engine::FieldVisitor& v);
};

// Switches the gate's skin at every milestone of the launch-force upgrade.
class SlingshotRopeGateUpgradeSkin final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotRopeGateUpgradeSkin)

public:
    void Inject(Engine::Injector& injector) override;
    void Use(std::shared_ptr<ISlingshotUpgradesService> upgrades);

    std::vector<SlingshotRopeGateSkinSet> SkinSets;
    std::vector<Engine::Ref<Engine::MeshRenderer>> ropeRenderers;

    void UpdateView();
    void ApplySkinSet(int skinIndex);
    int CurrentSkinIndex() const { return currentSkin_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    SlingshotUpgradeListener Upgrades_{SlingshotUpgradeType::LaunchForce};
    int currentSkin_ = -1;
};

// A punch and particle effects on every launch-force level-up; stronger at a new tier.
class SlingshotRopeGateLevelUpAnimation final : public SlingshotLevelUpPop {
    BOWFOLK_COMPONENT(SlingshotRopeGateLevelUpAnimation)

public:
    SlingshotRopeGateLevelUpAnimation() : SlingshotLevelUpPop(SlingshotUpgradeType::LaunchForce) {}

    void PlayAnimation() override;
    void PlayTierUpgradeAnimation() override;
    int TierAnimations() const { return tierAnimations_; }
    int NormalAnimations() const { return normalAnimations_; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> vfx_;
    std::vector<Engine::Ref<Engine::ParticleSystem>> tierUpgradeVfx_;
    int tierAnimations_ = 0;
    int normalAnimations_ = 0;
};

}  // namespace SlingshotGame
