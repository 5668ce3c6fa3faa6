/*
 * Builds the rewards row from the prizes service's last entries and animates it. EnsureBuilt
 * creates the views once, PrepareAnimation shrinks them to zero and CreateRevealSequence scales
 * them back up. rewardTargets_ and rewardScales_ run in parallel: index i in both belongs to the
 * same entry.
 */
#include "slingshot/screens/slingshot_ui_rewards_result.h"

#include "economy/contracts/currency_type.h"
#include "economy/contracts/i_backpack.h"
#include "economy/contracts/currencies.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "slingshot/screens/slingshot_ui_prize_reward_view.h"
#include "slingshot/services/slingshot_prizes_service.h"

namespace SlingshotGame {

void SlingshotUIRewardsResult::Inject(Engine::Injector& injector) {
    Prizes_ = injector.TryGet<SlingshotPrizesService>();
    factory_ = &injector.container();
}

void SlingshotUIRewardsResult::Visit(Engine::FieldVisitor& v) {
    v.Field("entryTemplate", entryTemplate_);
    v.Field("rewardsContainer", rewardsContainer_);
    v.Field("hideSlingshotCoins", hideSlingshotCoins_);
}

void SlingshotUIRewardsResult::EnsureBuilt() {
    if (built_) return;
    // Start and PrepareAnimation both come here, in either order; the flag keeps the row from
    // being filled twice.
    built_ = true;
    AddEntries(false);
    AddEntries(true);
}

void SlingshotUIRewardsResult::AddEntries(bool bonus) {
    Engine::Transform* container = rewardsContainer_.Get();
    if (!Prizes_ || !container || !factory_) return;
    for (const Thornvale::Wallet::BackpackReward& entry : Prizes_->LastRewardEntries()) {
        // Each pass takes one half of the entries: with bonus false, a level prize is skipped, and
        // with bonus true, everything else is.
        if ((entry.Source() == SlingshotRewardSources::LevelPrize) != bonus) continue;
        if (hideSlingshotCoins_ && entry.Currency().Name() == Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::SlingshotCoin>().Name())
            continue;
        Engine::GameObject* made = factory_->InstantiateTemplate(entryTemplate_, container);
        SlingshotUIPrizeRewardView* view = made ? made->GetComponent<SlingshotUIPrizeRewardView>() : nullptr;
        if (!view) {
            Engine::Log::Error("[SlingshotUIRewardsResult] The entry template '{}' makes no reward view",
                               entryTemplate_);
            // All entries share one template, so the pass stops at the first failure instead of
            // logging the same error for each reward.
            return;
        }
        view->Setup(entry.Currency(), entry.Amount(), bonus);
        rewardTargets_.emplace_back(&made->transform());
        // The template's own scale is recorded now, before PrepareAnimation sets it to zero,
        // because the reveal needs it as its end value.
        rewardScales_.push_back(made->transform().localScale());
    }
}

void SlingshotUIRewardsResult::PrepareAnimation() {
    EnsureBuilt();
    for (const auto& target : rewardTargets_)
        if (Engine::Transform* t = target.Get()) t->SetLocalScale(Engine::Vector3::zero());
}

Engine::Sequence SlingshotUIRewardsResult::CreateRevealSequence(float duration, float stagger) {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    for (size_t i = 0; i < rewardTargets_.size(); ++i) {
        Engine::Transform* target = rewardTargets_[i].Get();
        if (!target) continue;
        // The pause comes between entries, not before the first. With a duration of 0.3 and a
        // stagger of 0.1, three entries start at 0, 0.4 and 0.8 and the row ends at 1.1.
        if (i > 0 && stagger > 0.0f) sequence.AppendInterval(stagger);
        sequence.Append(Engine::Tweens::Scale(*target, rewardScales_[i], duration).SetEase(Engine::Ease::OutBack));
    }
    return sequence;
}

}  // namespace SlingshotGame
