#include "battle/units/ability_observer.h"

#include "battle/units/player_ability.h"
#include "engine/di/injector.h"
#include "persistence/game_configs/abilities_settings_config.h"

namespace Bowfolk {

void AbilityObserver::Inject(Engine::Injector& injector) {
    collection_ = injector.TryGet<PlayerAbilityCollection>();
    config_ = injector.TryGet<::Abilities::AbilitiesSettingsConfig>();
    buttons_ = injector.TryGet<IAbilityButtonsLock>();
    turns_ = injector.TryGet<IPlayerTurnEvents>();
}

void AbilityObserver::Use(std::shared_ptr<PlayerAbilityCollection> collection,
                          std::shared_ptr<const ::Abilities::AbilitiesSettingsConfig> config,
                          std::shared_ptr<IAbilityButtonsLock> buttons,
                          std::shared_ptr<IPlayerTurnEvents> turns) {
    collection_ = std::move(collection);
    config_ = std::move(config);
    buttons_ = std::move(buttons);
    turns_ = std::move(turns);
}

int AbilityObserver::MaxAbilitiesCountInTurn() const {
    return config_ ? config_->MaxAbilitiesCountInTurn
                   : ::Abilities::AbilitiesSettingsConfig().MaxAbilitiesCountInTurn;
}

void AbilityObserver::Initialize() {
    // Only the abilities listed now are counted.
    if (collection_)
        for (const auto& ability : collection_->Abilities)
            if (ability) subscriptions_.Add(ability->OnApply().Subscribe([this] { OnAbilityApplied(); }));
    if (turns_) subscriptions_.Add(turns_->OnTurnBegin().Subscribe([this] { count_ = 0; }));
}

void AbilityObserver::Dispose() {
    subscriptions_.Clear();
}

void AbilityObserver::OnAbilityApplied() {
    ++count_;
    // Without an open battle screen nothing is locked; the next use tries again.
    if (count_ >= MaxAbilitiesCountInTurn() && buttons_) buttons_->TryDisableAbilities();
}

}  // namespace Bowfolk
