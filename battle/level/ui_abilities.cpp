/*
 * Drives the ability buttons: works out the state of each from unlock level, charges and usable
 * units, and spends a charge when one is pressed. Awake gathers the buttons and listens for
 * presses, Start and the setup overload of Use subscribe to the player, and Update subscribes
 * again when the player changes. UpdateAbilities is what pushes state to the buttons, so turn
 * starts, aiming, uses and locking all end in it.
 */
#include "battle/level/ui_abilities.h"

#include "battle/level/level.h"
#include "battle/sides/player_controller.h"
#include "battle/units/ability_observer.h"
#include "battle/units/player_ability.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "persistence/game_configs/abilities_config.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {
using Kind = Thornvale::Bowfolk::AbilityType;
}  // namespace

// Each of these may be null: without a save there are 0 charges, without a config the default one
// decides the unlocks, without a level the id is 0, and Start fetches a shared collection.
void UIAbilities::Inject(Engine::Injector& injector) {
    economy_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    config_ = injector.TryGet<Thornvale::Bowfolk::AbilitiesConfig>();
    collection_ = injector.TryGet<PlayerAbilityCollection>();
    levels_ = injector.TryGet<Thornvale::Core::IProvider<Level>>();
}

// The observer and level id given here win over the ones found through the world and the level
// provider; a negative id leaves the choice to the provider.
void UIAbilities::Use(std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy,
                      std::shared_ptr<const Thornvale::Bowfolk::AbilitiesConfig> config,
                      std::shared_ptr<PlayerAbilityCollection> collection,
                      std::shared_ptr<AbilityObserver> observer, int levelId) {
    economy_ = std::move(economy);
    config_ = std::move(config);
    collection_ = std::move(collection);
    observer_ = std::move(observer);
    levelId_ = levelId;
    WatchPlayer();
    UpdateAbilities(false);
}

void UIAbilities::Visit(Engine::FieldVisitor& v) {
    v.Field("flyInChestTime", flyInChestTime_);
}

void UIAbilities::Awake() {
    for (UIAbility* button : gameObject().GetComponentsInChildren<UIAbility>(true)) {
        buttons_.emplace_back(button);
        // The type is read when the button is pressed, not when it is subscribed.
        connections_.Add(button->OnPressed().Subscribe([this](UIAbility& pressed) { Use(pressed.type()); }));
    }
}

void UIAbilities::Start() {
    if (!collection_) collection_ = PlayerAbilityCollection::Shared(world());
    WatchPlayer();
    UpdateAbilities(false);
}

void UIAbilities::Update() {
    // A new battle scene brings a new player side: follow it.
    if (Player() != watched_.Get()) {
        WatchPlayer();
        UpdateAbilities(false);
    }
}

std::shared_ptr<AbilityObserver> UIAbilities::Observer() const {
    if (observer_) return observer_;
    return AbilityObserver::Active(world());
}

PlayerController* UIAbilities::Player() const {
    const std::shared_ptr<AbilityObserver> observer = Observer();
    // A player side of another class counts as no player, so nothing is watched and Use refuses.
    return observer ? dynamic_cast<PlayerController*>(observer->Context().player) : nullptr;
}

int UIAbilities::LevelId() const {
    if (levelId_ >= 0) return levelId_;
    const Level* level = levels_ ? levels_->instance() : nullptr;
    return level ? level->LevelId() : 0;
}

void UIAbilities::WatchPlayer() {
    // Dropped first, so watching the same player again, as when both Use and Start run, does not
    // subscribe twice.
    playerConnections_.Clear();
    PlayerController* player = Player();
    // Recorded even when null, so Update does not repeat this each frame while there is no player.
    watched_ = player;
    if (!player) return;
    playerConnections_.Add(player->OnStartAim.Subscribe([this] { RemoveAbilities(); }));
    playerConnections_.Add(player->OnTurnBegin.Subscribe([this] { OnTurnBegin(); }));
}

void UIAbilities::OnTurnBegin() {
    // Lifts the lock of DisableAbilities; it must come before the refresh below, which would
    // otherwise show the buttons as locked again.
    disabled_ = false;
    // A booster chest's reward fades its button out where it lands; the next turn brings it back.
    for (const auto& ref : buttons_)
        if (UIAbility* button = ref.Get()) button->Reveal();
    UpdateAbilities(false);
}

UIAbility* UIAbilities::GetAbilityBy(Kind type) const {
    if (type == Kind::None) return nullptr;
    for (const auto& ref : buttons_)
        if (UIAbility* button = ref.Get(); button && button->type() == type) return button;
    return nullptr;
}

UIAbility* UIAbilities::GetAbilityBy(const PlayerAbility* ability) const {
    return ability ? GetAbilityBy(ability->Type()) : nullptr;
}

int UIAbilities::ChargesOf(Kind type) const {
    return economy_ ? economy_->AbilityCount(type) : 0;
}

void UIAbilities::SetCharges(Kind type, int count) {
    if (economy_) economy_->SetAbilityCount(type, count);
}

// A negative unlock level means the ability never unlocks. With an unlock level of 3, level id 2
// is the first to pass, as 2 + 1 reaches 3.
bool UIAbilities::Unlocked(Kind type) const {
    const int unlockLevel =
        config_ ? config_->GetLevelBy(type) : Thornvale::Bowfolk::AbilitiesConfig().GetLevelBy(type);
    // Levels count from 1 for the unlock table; the level id from 0.
    return unlockLevel >= 0 && LevelId() + 1 >= unlockLevel;
}

void UIAbilities::UpdateAbilities(bool /*adIsAvailable*/) {
    const std::shared_ptr<AbilityObserver> observer = Observer();
    const AbilityContext context = observer ? observer->Context() : AbilityContext{};
    for (const auto& ref : buttons_) {
        UIAbility* button = ref.Get();
        if (!button) continue;
        std::shared_ptr<PlayerAbility> ability =
            collection_ ? collection_->GetAbilityBy(button->type()) : nullptr;
        const int charges = ChargesOf(button->type());
        // Locked wins over Greyed: a type not yet unlocked shows as locked even with 0 charges. An
        // unlocked one is greyed with no charges, or when its ability finds no unit to work on. A
        // missing ability does not grey the button, but Use refuses it.
        UIAbility::State state = UIAbility::State::Ready;
        if (!Unlocked(button->type()) || disabled_)
            state = UIAbility::State::Locked;
        else if (charges <= 0 || (ability && ability->GetCountAvailableUnits(context.bowfolk) == 0))
            state = UIAbility::State::Greyed;
        button->Setup(std::move(ability), charges, state);
    }
    // Invoked once, after all the buttons have their new state.
    onAbilityUpdated_.Invoke();
}

void UIAbilities::DisableAbilities() {
    // Holds until the next turn begins; the Locked state it causes is what makes Use refuse.
    disabled_ = true;
    UpdateAbilities(false);
}

bool UIAbilities::Use(Kind type) {
    UIAbility* button = GetAbilityBy(type);
    // The button's state dates from the last refresh, so the turn and the charges are checked
    // afresh below.
    if (!button || !button->ability() || button->state() != UIAbility::State::Ready) return false;
    const std::shared_ptr<AbilityObserver> observer = Observer();
    PlayerController* player =
        observer ? dynamic_cast<PlayerController*>(observer->Context().player) : nullptr;
    // Abilities are for the player's own turn, before the volley.
    if (!player || !player->TurnInProgress()) return false;
    const int charges = ChargesOf(type);
    if (charges <= 0) return false;
    // Paid before Apply, so a refresh from inside Apply already shows the new count: with 3
    // charges, 2 are stored and logged as left.
    SetCharges(type, charges - 1);
    // Held here: a third use locks the panel from inside Apply.
    const std::shared_ptr<PlayerAbility> ability = button->ability();
    Engine::Log::Info("[UIAbilities] {} applied; {} left", ability->AbilityName(), charges - 1);
    ability->Apply(observer->Context());
    // Refreshed after Apply too, since the ability may have changed which units are still
    // available.
    UpdateAbilities(false);
    return true;
}

void UIAbilities::RemoveAbilities() {
    // Remove is called on each ability in the collection, applied or not, so an ability's Remove
    // must cope with not being applied.
    if (collection_)
        for (const auto& ability : collection_->Abilities)
            if (ability) ability->Remove();
    // Units freed by the removal can make a greyed button ready again.
    UpdateAbilities(false);
}

}  // namespace Bowfolk
