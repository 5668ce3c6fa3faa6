#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/scene/castle_module.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// What one upgrade step hides: the earlier modules it replaces (none when the list is absent).
struct CastleModulePatch {
    std::optional<std::vector<Engine::Ref<CastleModule>>> toDisable;

    void Visit(Engine::FieldVisitor& v);
};

// A position in the castle's local space for one step; the zero vector means the step has none
// of its own and an earlier step's position holds.
struct CastleStatuePoint {
    Engine::Vector3 localPosition;

    void Visit(Engine::FieldVisitor& v);
};

// Top of any castle, ours or the enemy's. It chooses which upgrade-step modules stand, where the
// god module, bonus module and statue go for that step, reports the standing castle's size to the
// camera and the armies, stops friendly arrows from hitting its own walls, and can be put back to
// its first state when the content is pooled or used again.
class Castle final : public Engine::Component {
    BOWFOLK_COMPONENT(Castle)

public:
    // The engine's layer that ray casts and volleys ignore, and the one castles are authored on.
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    static constexpr int DEFAULT_LAYER = 0;

    // First set-up: hides every step module, prepares the god and bonus modules and processes
    // steps 0 .. min(activeCount, steps) - 1.
    void Setup(const BreakingImpulse& breakingImpulse, int activeCount, Engine::Transform* debrisParent);
    // The set-up again for a kept castle: its loose debris goes and every module is reset first.
    void ResetCastle(const BreakingImpulse& breakingImpulse, int activeCount,
                     Engine::Transform* debrisParent);
    // Back to the empty state before the content is stored away or dropped.
    void PrepareForPooling();
    // Processes the next step; nothing on a fully upgraded castle.
    void ActivateNextModule();
    // Plays the upgrade sparkle on the module the latest step added.
    void PlayUpgradeParticle();
    // Which modules would stand once step `index` is done; an out-of-range index changes nothing.
    std::vector<CastleModule*> GetModulesAfterStep(int index) const;
    // Appends a module (the castle start buff's bonus module) and sets it up.
    void AddModule(CastleModule* module);
    // Drops a module from the active list (a balloon-carried module whose balloon popped).
    void RemoveModule(CastleModule* module);
    void EnableGodModule();
    void DisableGodModule();
    // CastleBounds = the box around the active modules' boxes and the shown god module's.
    void SetupBounds();
    // Every active module, and the shown god module, to IGNORE_RAYCAST_LAYER (true) or back to
    // DEFAULT_LAYER (false): a side calls it around its own turn.
    void DisableArrowCollision(bool disable);
    // The statue's world position for the current step; false and zero when no step gives one.
    bool TryGetActiveStatuePosition(Engine::Vector3& worldPosition) const;
    void RegisterLooseDebris(Engine::GameObject* debris);

    bool IsPlayerCastle() const { return isPlayerCastle_; }
    const Engine::Bounds& CastleBounds() const { return castleBounds_; }
    // The active modules in activation order (a destroyed one reads null).
    const std::vector<Engine::Ref<CastleModule>>& Modules() const { return modules_; }
    CastleModule* SubModule() const { return subLevel_.Get(); }
    CastleModule* GodModule() const { return godModule_.Get(); }
    // The number of upgrade steps.
    int TotalModuleCount() const { return static_cast<int>(allModules_.size()); }
    int ProcessedModuleCount() const { return processedModuleCount_; }
    const std::vector<Engine::Ref<CastleModule>>& AllModules() const { return allModules_; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    void Prepare(const BreakingImpulse& breakingImpulse, int activeCount, Engine::Transform* debrisParent,
                 bool reset);
    void DiscoverModules();
    void ProcessStep(int index);
    void PlaceStepModules();
    // The latest non-zero point of the steps processed so far.
    std::optional<Engine::Vector3> ActivePoint(const std::vector<CastleStatuePoint>& points) const;
    void DestroyLooseDebris();
    static void Show(CastleModule* module, bool visible);

    Engine::Ref<CastleModule> subLevel_;
    Engine::Ref<CastleModule> godModule_;
    Engine::Vector3 godModuleLocalPosition_;
    bool isPlayerCastle_ = false;
    std::vector<Engine::Ref<CastleModule>> modules_;
    std::vector<Engine::Ref<CastleModule>> allModules_;
    std::vector<Engine::Ref<Engine::GameObject>> looseDebris_;
    std::vector<CastleModulePatch> modulePatches_;
    std::vector<CastleStatuePoint> statuePoints_;
    std::vector<CastleStatuePoint> godModulePoints_;
    std::vector<CastleStatuePoint> subLevelPoints_;
    BreakingImpulse breakingImpulse_;
    Engine::Ref<Engine::Transform> debrisParent_;
    int processedModuleCount_ = 0;
    Engine::Bounds castleBounds_;
};

}  // namespace Bowfolk
