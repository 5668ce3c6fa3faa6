#include "battle/units/ability_observer.h"

#include "battle/level/level.h"
#include "battle/level/ui_abilities.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/units/player_ability.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_game_screen.h"
#include "persistence/game_configs/abilities_settings_config.h"

namespace Bowfolk {

namespace {

// The scene's player side as the limit sees it; a side that went reads as a turn that never begins.
class PlayerTurnEvents final : public IPlayerTurnEvents {
public:
    explicit PlayerTurnEvents(PlayerController* player) : player_(player) {}
    Engine::Event<>& OnTurnBegin() override {
        if (PlayerController* player = player_.Get()) return player->OnTurnBegin;
        return never_;
    }

private:
    Engine::Ref<PlayerController> player_;
    Engine::Event<> never_;
};

// The ability panel of the open battle screen.
class GameScreenAbilityButtons final : public IAbilityButtonsLock {
public:
    explicit GameScreenAbilityButtons(Thornvale::UI::UIController* ui) : ui_(ui) {}
    bool TryDisableAbilities() override {
        Thornvale::UI::UIController* ui = ui_.Get();
        Thornvale::UI::UIGameScreen* screen = nullptr;
        if (!ui || !ui->TryGetActiveScreen(screen) || !screen) return false;
        UIAbilities* panel = screen->gameObject().GetComponentInChildren<UIAbilities>(true);
        if (!panel) return false;
        panel->DisableAbilities();
        return true;
    }

private:
    Engine::Ref<Thornvale::UI::UIController> ui_;
};

// Which observer's battle scene is running in a world.
class ActiveAbilityObserver final : public Engine::WorldSystem {
public:
    explicit ActiveAbilityObserver(Engine::World& /*world*/) {}
    std::weak_ptr<AbilityObserver> observer;
};

}  // namespace

void AbilityObserver::Inject(Engine::Injector& injector) {
    world_ = injector.container().world();
    collection_ = injector.TryGet<PlayerAbilityCollection>();
    if (!collection_ && world_) collection_ = PlayerAbilityCollection::Shared(*world_);
    config_ = injector.TryGet<::Abilities::AbilitiesSettingsConfig>();
    bowfolk_ = injector.TryGet<PlayerBowfolkService>();
    heroes_ = injector.TryGet<PlayerHeroesService>();
    std::shared_ptr<PlayerController> player = injector.TryGet<PlayerController>();
    player_ = player.get();
    std::shared_ptr<Level> level = injector.TryGet<Level>();
    level_ = level.get();
    factory_ = &injector.container();
    buttons_ = injector.TryGet<IAbilityButtonsLock>();
    if (!buttons_)
        if (auto ui = injector.TryGet<Thornvale::UI::UIController>())
            buttons_ = std::make_shared<GameScreenAbilityButtons>(ui.get());
    turns_ = injector.TryGet<IPlayerTurnEvents>();
    if (!turns_ && player) turns_ = std::make_shared<PlayerTurnEvents>(player.get());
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

void AbilityObserver::UseBattle(Engine::World* world, std::shared_ptr<PlayerBowfolkService> bowfolk,
                                PlayerController* player, Level* level, Engine::DiContainer* factory) {
    world_ = world;
    bowfolk_ = std::move(bowfolk);
    player_ = player;
    level_ = level;
    factory_ = factory;
    if (!turns_ && player) turns_ = std::make_shared<PlayerTurnEvents>(player);
}

int AbilityObserver::MaxAbilitiesCountInTurn() const {
    return config_ ? config_->MaxAbilitiesCountInTurn
                   : ::Abilities::AbilitiesSettingsConfig().MaxAbilitiesCountInTurn;
}

AbilityContext AbilityObserver::Context() const {
    AbilityContext context;
    context.world = world_;
    context.bowfolk = bowfolk_.get();
    context.player = player_.Get();
    context.level = level_.Get();
    context.factory = factory_;
    if (!heroes_.expired())
        context.prepareHeroProjectiles = [heroes = heroes_] {
            if (std::shared_ptr<PlayerHeroesService> service = heroes.lock()) service->PrepareProjectiles();
        };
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
    if (world_) world_->GetOrCreateSystem<ActiveAbilityObserver>().observer = weak_from_this();
}

void AbilityObserver::Dispose() {
    subscriptions_.Clear();
    if (world_)
        if (auto* active = world_->TryGetSystem<ActiveAbilityObserver>();
            active && active->observer.lock().get() == this)
            active->observer.reset();
}

void AbilityObserver::OnAbilityApplied() {
    ++count_;
    // Without an open battle screen nothing is locked; the next use tries again.
    if (count_ >= MaxAbilitiesCountInTurn() && buttons_) buttons_->TryDisableAbilities();
}

}  // namespace Bowfolk
