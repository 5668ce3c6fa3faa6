/*
 * Keeps the asset name of an island's chest, reads that asset once on demand and times the
 * callback that follows the opening animation. Visit binds the asset name and the animator, and
 * Inject the currencies, so both have to come before the first ChestSetup call: its outcome, good
 * or bad, is kept for the component's life. Destruction cancels a wait that is still running.
 */
#include "economy/chests/island_chest_component.h"

#include "economy/chests/chest_setup_loader.h"
#include "economy/wallet/currency_factory.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"

namespace Bowfolk {

void IslandChestComponent::Inject(Engine::Injector& injector) {
    currencies_ = injector.TryGet<Thornvale::Wallet::CurrencyFactory>();
}

const ChestSetup* IslandChestComponent::ChestSetup() {
    if (!loaded_) {
        // Set before the attempt, so a failed read is remembered too: later calls return null
        // without reading or logging again.
        loaded_ = true;
        if (!currencies_)
            Engine::Log::Error("[IslandChestComponent] No currencies are known; the chest {} cannot be read",
                               chestSetupAsset_);
        else
            chestSetup_ = LoadChestSetup(world().GetOrCreateSystem<Engine::AssetStore>(), chestSetupAsset_,
                                         *currencies_);
    }
    return chestSetup_ ? &*chestSetup_ : nullptr;
}

float IslandChestComponent::FirstClipLength() const {
    const Engine::Animator* animator = animator_.Get();
    if (!animator || !animator->runtimeAnimatorController()) return 0.0f;
    const auto& clips = animator->runtimeAnimatorController()->animationClips();
    return clips.empty() ? 0.0f : clips.front().length;
}

void IslandChestComponent::PlayOpenAnimation(std::function<void()> callback) {
    if (Engine::Animator* animator = animator_.Get()) animator->SetTrigger(OpenTrigger);
    // One wait at a time: a second call replaces the first, so two callbacks are not pending
    // together.
    if (wait_.IsActive()) wait_.Kill();
    // The open clip plays on game time, so the wait does too; it dies with the chest.
    wait_ = Engine::Tweens::DelayedCall(
        world(), FirstClipLength(),
        [callback = std::move(callback)] {
            if (callback) callback();
        },
        false);
    wait_.SetLink(gameObject());
}

void IslandChestComponent::OnDestroy() {
    if (wait_.IsActive()) wait_.Kill();
}

void IslandChestComponent::Visit(Engine::FieldVisitor& v) {
    v.Field("chestSetup", chestSetupAsset_);
    v.Field("animator", animator_);
}

}  // namespace Bowfolk
