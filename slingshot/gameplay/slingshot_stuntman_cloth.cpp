/*
 * Shows one outfit out of a list according to the upgrade tier, and plays scale pops and particle
 * effects on a level-up. UpdateView reads the tier from the listener, clamps it to the list and
 * hands it to ApplyCloth, which switches the chosen set on and the others off. The index kept
 * there also decides whose backpack SetCurrentBackpackVisible hides or shows. Awake has to fill an
 * empty list before Start subscribes and applies the first outfit. The level-up animation shares
 * no state with the outfits.
 */
#include "slingshot/gameplay/slingshot_stuntman_cloth.h"

#include <algorithm>

#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "slingshot/gameplay/slingshot_stuntman.h"

namespace SlingshotGame {

Engine::Tween PlaySlingshotPop(Engine::GameObject& target) {
    return Engine::Tweens::PunchScale(target.transform(), {0.2f, 0.2f, 0.2f}, 0.3f, 2, 1.0f).SetLink(target);
}

// --- one outfit

void SlingshotStuntmanClothSet::Visit(Engine::FieldVisitor& v) {
    v.Field("ClothElements", ClothElements);
    v.Field("BackpackOrWings", BackpackOrWings);
}

// Running pops are ended before new ones start, so two punches of this set do not work on the same
// scale at once. With animate false the pieces simply appear and the pop list is left empty.
void SlingshotStuntmanClothSet::Activate(bool animate) {
    for (const auto& element : ClothElements)
        if (Engine::GameObject* go = element.Get()) go->SetActive(true);
    for (Engine::Tween& pop : upgradeAnimation_)
        if (pop.IsActive()) pop.Kill(true);
    upgradeAnimation_.clear();
    if (!animate) return;
    for (const auto& element : ClothElements)
        if (Engine::GameObject* go = element.Get()) upgradeAnimation_.push_back(PlaySlingshotPop(*go));
}

void SlingshotStuntmanClothSet::Deactivate() {
    for (const auto& element : ClothElements)
        if (Engine::GameObject* go = element.Get()) go->SetActive(false);
}

void SlingshotStuntmanClothSet::SetBackpackVisible(bool visible) {
    if (Engine::GameObject* backpack = BackpackOrWings.Get()) backpack->SetActive(visible);
}

bool SlingshotStuntmanClothSet::IsPopping() const {
    return std::any_of(upgradeAnimation_.begin(), upgradeAnimation_.end(),
                       [](const Engine::Tween& pop) { return pop.IsActive(); });
}

// --- the outfit by tier

void SlingshotStuntmanUpgradeCloth::Inject(Engine::Injector& injector) {
    Upgrades_.Use(injector.TryGet<ISlingshotUpgradesService>());
}

void SlingshotStuntmanUpgradeCloth::Use(std::shared_ptr<ISlingshotUpgradesService> upgrades) {
    Upgrades_.Use(std::move(upgrades));
    // Before Start no subscription is needed here, since Start listens itself; a service handed
    // over later has to be listened to at once.
    if (HasStarted()) Upgrades_.Listen([this] { UpdateView(); });
}

void SlingshotStuntmanUpgradeCloth::Visit(Engine::FieldVisitor& v) {
    v.Field("ClothSets", ClothSets);
}

std::vector<SlingshotStuntmanClothSet*> SlingshotStuntmanUpgradeCloth::FindCloth(const Engine::GameObject& root) {
    return root.GetComponentsInChildren<SlingshotStuntmanClothSet>(true);
}

void SlingshotStuntmanUpgradeCloth::Awake() {
    if (!ClothSets.empty()) return;
    for (SlingshotStuntmanClothSet* set : FindCloth(gameObject())) ClothSets.emplace_back(set);
}

void SlingshotStuntmanUpgradeCloth::Start() {
    Upgrades_.Listen([this] { UpdateView(); });
    UpdateView();
}

void SlingshotStuntmanUpgradeCloth::OnDestroy() {
    Upgrades_.Stop();
}

void SlingshotStuntmanUpgradeCloth::UpdateView() {
    if (ClothSets.empty()) return;
    // With three sets, tier 5 gives outfit 2 and tier -1 gives outfit 0. The empty check above
    // keeps the upper bound from falling below 0, where std::clamp is undefined.
    ApplyCloth(std::clamp(Upgrades_.Tier(), 0, static_cast<int>(ClothSets.size()) - 1), true);
}

// Null means either an index outside the list or an empty reference; the step down to a lower
// outfit happens in ApplyCloth.
SlingshotStuntmanClothSet* SlingshotStuntmanUpgradeCloth::SetAt(int index) const {
    if (index < 0 || index >= static_cast<int>(ClothSets.size())) return nullptr;
    return ClothSets[static_cast<size_t>(index)].Get();
}

void SlingshotStuntmanUpgradeCloth::ApplyCloth(int index, bool animate) {
    const int count = static_cast<int>(ClothSets.size());
    if (count == 0) return;
    // An index out of range falls back to outfit 0, not to the nearest end: with four sets, 7
    // gives 0.
    currentClothIndex_ = index >= 0 && index < count ? index : 0;
    // With outfits only at 0 and 3, index 2 steps down to 0. If slot 0 is empty as well, the
    // search still ends there and the loop below shows no outfit.
    if (!SetAt(currentClothIndex_)) {
        // A gap in the list: the nearest lower outfit stands in rather than none at all.
        int lower = currentClothIndex_;
        while (lower > 0 && !SetAt(lower)) --lower;
        Engine::Log::Warning("[SlingshotStuntmanUpgradeCloth] {} has no outfit for tier {}; outfit {} is shown",
                             gameObject().name(), currentClothIndex_, lower);
        currentClothIndex_ = lower;
    }
    // Sets are handled in list order, so a piece named by two of them ends in the state the later
    // one gives it.
    for (int i = 0; i < count; ++i) {
        SlingshotStuntmanClothSet* set = SetAt(i);
        if (!set) continue;
        if (i == currentClothIndex_)
            set->Activate(animate);
        else
            set->Deactivate();
    }
}

void SlingshotStuntmanUpgradeCloth::SetCurrentBackpackVisible(bool visible) {
    if (SlingshotStuntmanClothSet* set = SetAt(currentClothIndex_)) set->SetBackpackVisible(visible);
}

// --- the level-up pops

void SlingshotStuntmanLevelUpAnimation::Visit(Engine::FieldVisitor& v) {
    v.Field("vfx", vfx_);
    v.Field("tierUpgradeVfx", tierUpgradeVfx_);
}

void SlingshotStuntmanLevelUpAnimation::Start() {
    stuntman_ = gameObject().GetComponentInParent<SlingshotStuntman>(true);
    SlingshotLevelUpPop::Start();
}

void SlingshotStuntmanLevelUpAnimation::PlayAnimation() {
    if (Engine::ParticleSystem* vfx = vfx_.Get()) vfx->Play();
    Pop();
}

void SlingshotStuntmanLevelUpAnimation::PlayTierUpgradeAnimation() {
    if (Engine::ParticleSystem* vfx = tierUpgradeVfx_.Get()) {
        // The object is switched on before Play, and clearing first restarts the effect from empty
        // when a second tier follows quickly.
        vfx->gameObject().SetActive(true);
        vfx->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        vfx->Play(true);
    }
    if (SlingshotStuntman* stuntman = stuntman_.Get()) stuntman->PlayTierUpgradeAnimation();
    Pop();
}

}  // namespace SlingshotGame
