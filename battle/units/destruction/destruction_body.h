#pragma once
#include <array>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/units/destruction/breaking_impulse.h"
#include "battle/units/destruction/combined_mesh_proxy.h"
#include "battle/units/destruction/destruction_graph.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routines/coroutine.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Collider;
struct Collision;
}  // namespace Engine
namespace Bowfolk {
class SoundData;
}

namespace Bowfolk {

class DestructionCluster;
class DestructionMaterial;
class DestructionPiece;
class ExplosionBricksSettings;

// A scene object built of breakable pieces joined by a stored neighbour graph. Pieces break on
// hard contacts, explosions in range and damage; after each burst of breaks the rest regroup into
// rigid clusters, anchored ones holding and unsupported ones falling. A reset makes it whole
// again; it destroys itself once no piece is left.
class DestructionBody final : public Engine::Component, public IBreakRequestSource {
    BOWFOLK_COMPONENT(DestructionBody)

public:
    static constexpr float kSettleSeconds = 3.0f;
    static constexpr float kClusterizationDelay = 0.2f;
    static constexpr float kMaxBreakRadius = 4.0f;
    static constexpr int kPiecesPerSound = 5;
    static constexpr int kMaxClusterPasses = 10000;
    // Hidden pieces of explosions that get their bodies in one physics step; those past it get
    // theirs at the next steps, in order, this many a step (see TakeOutHidden). A strike's frame
    // builds the flying pieces' bodies too, so the share is small.
    static constexpr int kHiddenBodiesPerStep = 8;

    DestructionBody();
    ~DestructionBody() override;

    // Stored: material (asset name), breakSFX (sound name), graph, NeedsSaveState, breakingImpulse.
    void Visit(Engine::FieldVisitor& v) override;

    // Raised at the start of every request to break a piece, whether or not it breaks.
    Engine::Event<>& OnBreakPiece() { return onBreakPiece_; }
    // The combined-mesh proxy of the module listens to the same requests.
    Engine::Event<>& breakRequested() override { return onBreakPiece_; }

    // Settling: waits `time` seconds of game time, then owns and weighs the pieces and becomes
    // breakable by contact.
    Engine::Routine WaitInRealTime(float time);
    // Every live piece gets this structure as owner and its mass; returns the total.
    float SetupPieces();
    // Contact breaking (the structure's own contacts and its clusters').
    void DestructionOnCollision(const Engine::Collision& collision);
    // Breaks the pieces on this structure's layer whose share of `damage` beats the material's
    // resistance; with bricks settings the nearest fly as bodies, the next on arcs, the rest shrink.
    void ApplyExplosion(const Engine::Vector3& position, float radius, float force, float damage,
                        const ExplosionBricksSettings* bricksSettings);
    // The same, for a caller that has just asked the world for every collider in this very sphere
    // on this structure's layer (among others), in the order the world gives them: `reached`
    // stands in for the structure's own query.
    void ApplyExplosion(const Engine::Vector3& position, float radius, float force, float damage,
                        const ExplosionBricksSettings* bricksSettings,
                        std::span<Engine::Collider* const> reached);
    void RemovePieceOnDamage(int p);
    bool BreakPiece(int i);
    bool BreakPieceFake(int i, const Engine::Vector3& explosionPos, float force,
                        const ExplosionBricksSettings& bricksSettings);
    // One clusterization 0.2 s after the first of a burst of requests.
    void TryClusterization();
    Engine::Routine ClusterizationRoutine();
    void Clusterize();
    void ValidateBody();
    void Reset();
    DestructionPiece* GetPiece(const Engine::GameObject* go) const;
    void BreakBody();
    void CopyParameters(DestructionBody& other) const;
    void DestroyBody(float /*time*/) {}
    void SetKinematic(bool /*kinematic*/) {}

    // Authoring: the graph from scratch, a node for every collider under the structure.
    void CreatePieces();

    const DestructionGraph& Graph() const { return graph_; }
    DestructionGraph& Graph() { return graph_; }
    const std::shared_ptr<const DestructionMaterial>& Material() const { return material_; }
    void SetMaterial(std::shared_ptr<const DestructionMaterial> material) { material_ = std::move(material); }
    const std::shared_ptr<Bowfolk::SoundData>& breakSFX() const { return breakSFX_; }
    void SetBreakSFX(std::shared_ptr<Bowfolk::SoundData> sound) { breakSFX_ = std::move(sound); }
    bool NeedsSaveState() const { return needsSaveState_; }
    void SetNeedsSaveState(bool value) { needsSaveState_ = value; }
    const BreakingImpulse& breakingImpulse() const { return breakingImpulse_; }
    void SetBreakingImpulse(const BreakingImpulse& value) { breakingImpulse_ = value; }
    Engine::Transform* DebrisParent() const { return debrisParent_.Get(); }
    void SetDebrisParent(Engine::Transform* parent) { debrisParent_ = parent; }

    bool initialized() const { return initialized_; }
    bool canBreak() const { return canBreak_; }
    bool hasBeenStarted() const { return hasBeenStarted_; }
    bool ClusterizationPending() const { return clusterizationRoutine_.IsRunning(); }
    int countPieces() const { return countPieces_; }
    const std::vector<Engine::Ref<DestructionCluster>>& clusters() const { return clusters_; }
    const std::vector<Engine::Ref<DestructionPiece>>& brokenPieces() const { return brokenPieces_; }
    // How many clusterizations have run (for tests and the benchmark).
    int clusterizations() const { return clusterizations_; }
    // Hidden pieces taken out whose bodies are still to come.
    size_t pendingHiddenPieces() const { return pendingHidden_.size(); }
    int hiddenBodiesPerStep() const { return hiddenBodiesPerStep_; }
    // At least 1; a structure that must build every hidden body at once sets a large number.
    void SetHiddenBodiesPerStep(int value) { hiddenBodiesPerStep_ = value < 1 ? 1 : value; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    // The graph slot of a live piece object, or −1.
    int SlotOf(const Engine::GameObject* go) const;
    template <typename BreakFn>
    bool TakeOut(int i, BreakFn&& breakFn, bool impulse);
    // A hidden piece of an explosion: taken out of the structure at once, as BreakPiece takes it
    // out; its body, impulse and shrink come now while this step's share lasts, else at a later
    // step. A blast that empties a wall so builds its bodies over a few steps, not in one.
    bool TakeOutHidden(int i, float hideDuration);
    // Gives the waiting hidden pieces their bodies: within this step's share, or every one.
    void ReleaseHidden(bool all);
    Engine::Routine HiddenBodiesRoutine();
    Engine::Vector3 DrawBreakingImpulse();
    void PlayBreakSound();
    DestructionCluster& ClusterFor(int k);
    // Whether the regrouping due now waits for the next frame: this one stepped physics and the
    // next, as long as this one, will not.
    bool RegroupingWaitsAFrame() const;
    void RegisterPieces();

    Engine::Event<> onBreakPiece_;
    std::shared_ptr<Bowfolk::SoundData> breakSFX_;
    std::string breakSfxName_;
    std::shared_ptr<const DestructionMaterial> material_;
    int countPieces_ = 0;
    std::unordered_map<const Engine::GameObject*, int> piecesByObject_;
    DestructionGraph graph_;
    bool initialized_ = false;
    bool canBreak_ = false;
    std::vector<bool> visited_;
    DestructionGraph::Buffer tempArray_{};
    std::vector<Engine::Ref<DestructionCluster>> clusters_;
    std::vector<Engine::Connection> clusterConnections_;
    std::vector<Engine::Ref<DestructionPiece>> brokenPieces_;
    Engine::Coroutine clusterizationRoutine_;
    Engine::Coroutine initRoutine_;
    bool hasBeenStarted_ = false;
    bool needsSaveState_ = true;
    BreakingImpulse breakingImpulse_;
    Engine::Ref<Engine::Transform> debrisParent_;
    int clusterizations_ = 0;
    struct PendingHidden {
        Engine::Ref<DestructionPiece> piece;
        Engine::Vector3 impulse;
        float hideDuration = 0.0f;
    };
    std::deque<PendingHidden> pendingHidden_;
    int hiddenThisStep_ = 0;
    int hiddenBodiesPerStep_ = kHiddenBodiesPerStep;
    Engine::Coroutine hiddenRoutine_;
};

}  // namespace Bowfolk
