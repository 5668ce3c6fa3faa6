/*
 * Counts ability uses through their OnApply events, resets the count when a player's turn begins
 * and asks the buttons to lock at the limit. Inject, or Use and UseBattle, must supply the
 * collaborators before Initialize, which subscribes to what is there at that moment. Initialize
 * also registers the observer in a world system, where Active finds it, and Dispose undoes both.
 */
#include "battle/units/ability_observer.h"

#include "battle/units/player_ability.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "persistence/game_configs/abilities_settings_config.h"

namespace Bowfolk {

namespace {

// Which observer's battle scene is running in a world.
class ActiveAbilityObserver final : public Engine::WorldSystem {
public:
    explicit ActiveAbilityObserver(Engine::World& /*world*/) {}
    // Weak, so the world does not keep a finished observer alive; Active then gets null from
    // lock().
    std::weak_ptr<AbilityObserver> observer;
};

}  // namespace

void AbilityObserver::Inject(Engine::Injector& injector) {
    world_ = injector.container().world();
    collection_ = injector.TryGet<PlayerAbilityCollection>();
    if (!collection_ && world_) collection_ = PlayerAbilityCollection::Shared(*world_);
    config_ = injector.TryGet<::Abilities::AbilitiesSettingsConfig>();
    if (auto battle = injector.TryGet<AbilityBattle>()) battle_ = *battle;
    factory_ = &injector.container();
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

void AbilityObserver::UseBattle(Engine::World* world, AbilityBattle battle, Engine::DiContainer* factory) {
    world_ = world;
    battle_ = std::move(battle);
    factory_ = factory;
}

int AbilityObserver::MaxAbilitiesCountInTurn() const {
    // Without a config, the default value of a freshly built one applies.
    return config_ ? config_->MaxAbilitiesCountInTurn
                   : ::Abilities::AbilitiesSettingsConfig().MaxAbilitiesCountInTurn;
}

AbilityContext AbilityObserver::Context() const {
    AbilityContext context = battle_.context ? battle_.context() : AbilityContext{};
    // Set after the battle's callback has run, so these two values replace whatever it filled in.
    context.world = world_;
    context.factory = factory_;
    return context;
}

std::shared_ptr<AbilityObserver> AbilityObserver::Active(Engine::World& world) {
    auto* active = world.TryGetSystem<ActiveAbilityObserver>();
    return active ? active->observer.lock() : nullptr;
}

void AbilityObserver::Initialize() {
    // Only the abilities listed now are counted.
    if (collection_)
        for (const auto& ability : collection_->Abilities)
            if (ability) subscriptions_.Add(ability->OnApply().Subscribe([this] { OnAbilityApplied(); }));
    if (turns_) subscriptions_.Add(turns_->OnTurnBegin().Subscribe([this] { count_ = 0; }));
    // weak_from_this is empty unless a shared_ptr owns the observer, and Active then returns null.
    if (world_) world_->GetOrCreateSystem<ActiveAbilityObserver>().observer = weak_from_this();
}

void AbilityObserver::Dispose() {
    subscriptions_.Clear();
    // Another observer may have registered in the same world since, so the entry is cleared only
    // while it still names this one.
    if (world_)
        if (auto* active = world_->TryGetSystem<ActiveAbilityObserver>();
            active && active->observer.lock().get() == this)
            active->observer.reset();
}

// With a limit of 2, the first use in a turn only counts and the second asks for the lock.
void AbilityObserver::OnAbilityApplied() {
    ++count_;
    // Without an open battle screen nothing is locked; the next use tries again.
    if (count_ >= MaxAbilitiesCountInTurn() && buttons_) buttons_->TryDisableAbilities();
}

}  // namespace Bowfolk
