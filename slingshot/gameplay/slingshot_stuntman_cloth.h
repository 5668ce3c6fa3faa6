#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "slingshot/gameplay/slingshot_upgrade_listener.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace SlingshotGame {

class ISlingshotUpgradesService;
class SlingshotStuntman;

// The pop of an outfit or a level-up: a short elastic punch of the local scale, ended with the
// object it animates.
Engine::Tween PlaySlingshotPop(Engine::GameObject& target);

// One outfit of the stuntman: its pieces, shown together with a pop, and the backpack or wings it
// hides while the jetpack flies.
class SlingshotStuntmanClothSet final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotStuntmanClothSet)

public:
    std::vector<Engine::Ref<Engine::GameObject>> ClothElements;
    Engine::Ref<Engine::GameObject> BackpackOrWings;

    void Activate(bool animate);
    void Deactivate();
    void SetBackpackVisible(bool visible);
    bool IsPopping() const;

    void Visit(Engine::FieldVisitor& v) override;

private:
    std::vector<Engine::Tween> upgradeAnimation_;
};

// Picks the stuntman's outfit from the aerodynamics upgrade's tier and pops it on a level-up.
class SlingshotStuntmanUpgradeCloth final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotStuntmanUpgradeCloth)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a scene's container (tests, the pose statue).
    void Use(std::shared_ptr<ISlingshotUpgradesService> upgrades);

    std::vector<Engine::Ref<SlingshotStuntmanClothSet>> ClothSets;
    int CurrentClothIndex() const { return currentClothIndex_; }

    // Every outfit set below `root`, inactive ones included, in hierarchy order: what the list
    // holds when the template gives none, and what the content check compares the shipped list with.
    static std::vector<SlingshotStuntmanClothSet*> FindCloth(const Engine::GameObject& root);

    void ApplyCloth(int index, bool animate);
    void UpdateView();
    void SetCurrentBackpackVisible(bool visible);

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The set at the index, or the nearest lower one when the list has a gap there.
    SlingshotStuntmanClothSet* SetAt(int index) const;

    SlingshotUpgradeListener Upgrades_{SlingshotUpgradeType::Aerodynamics};
    int currentClothIndex_ = 0;
};

// Plays an effect and a pop on every aerodynamics level-up; a new tier plays the stronger effect
// and the stuntman's own tier animation.
class SlingshotStuntmanLevelUpAnimation final : public SlingshotLevelUpPop {
    BOWFOLK_COMPONENT(SlingshotStuntmanLevelUpAnimation)

public:
    SlingshotStuntmanLevelUpAnimation() : SlingshotLevelUpPop(SlingshotUpgradeType::Aerodynamics) {}

    void PlayAnimation() override;
    void PlayTierUpgradeAnimation() override;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    Engine::Ref<Engine::ParticleSystem> vfx_;
    Engine::Ref<Engine::ParticleSystem> tierUpgradeVfx_;
    Engine::Ref<SlingshotStuntman> stuntman_;
};

}  // namespace SlingshotGame
