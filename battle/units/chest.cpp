/*
 * Counts hits on a chest and turns the one that empties its health into a reward: Damage calls
 * DestroyChest, which announces the opening, then flies a picture to the ability's button or pays
 * at once. The debt is held by a shared ChestReward and not by the chest, because the chest object
 * is destroyed while the flight goes on. ChestReward pays only once, so arrival and kill can both
 * ask for payment without doubling the charge.
 */
#include "battle/units/chest.h"

#include <utility>

#include "battle/units/chest_reward.h"
#include "battle/units/i_ability_reward_panel.h"
#include "battle/units/player_ability.h"
#include "battle/units/settings_assets.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "framework/game/battle_signals.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_game_screen.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

using Kind = Thornvale::Bowfolk::AbilityType;

Chest::Chest() = default;
Chest::~Chest() = default;

void Chest::Inject(Engine::Injector& injector) {
    if (auto ui = injector.TryGet<Thornvale::UI::UIController>()) ui_ = ui.get();
    economy_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    stages_ = injector.TryGet<Thornvale::Bowfolk::Save::GameStagesSave>();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
    prefs_ = injector.TryGet<Engine::Prefs>();
}

void Chest::Use(Thornvale::UI::UIController* ui,
                std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy,
                std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages,
                std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<Engine::Prefs> prefs) {
    ui_ = ui;
    economy_ = std::move(economy);
    stages_ = std::move(stages);
    signalBus_ = std::move(signalBus);
    prefs_ = std::move(prefs);
}

void Chest::Visit(Engine::FieldVisitor& v) {
    v.Field("height", height_);
    v.Field("health", health_);
    v.Field("animator", animator_);
    v.Field("maxProjectiles", maxProjectiles_);
    v.Field("chestOpenSFX", chestOpenSFXName_);
    // The sound and the full health are derived from the fields just read, so they are set only on
    // reading; writing leaves the running state alone.
    if (v.IsReading()) {
        chestOpenSFX_ = LoadSettingsSound(world(), chestOpenSFXName_);
        currentHealth_ = static_cast<float>(health_);
    }
}

void Chest::Start() {
    currentHealth_ = static_cast<float>(health_);
}

void Chest::Setup(std::shared_ptr<PlayerAbility> ability) {
    ability_ = std::move(ability);
}

void Chest::Damage(const DamageInfo& info) {
    // The enemy's own volleys and meteors never open it.
    if (info.team == kTeam || destroyed_) return;
    // With health 30, hits of 12 leave 18, then 6, then -6, and the third opens the chest.
    currentHealth_ -= info.damage;
    if (currentHealth_ > 0.0f) return;
    // Set before opening, so a hit dealt by one of the handlers that DestroyChest calls is ignored
    // and cannot open the chest again.
    destroyed_ = true;
    DestroyChest();
}

void Chest::DestroyChest() {
    onDamageReserved_.Invoke(DamageReserved{});
    OnDestroyChest.Invoke();
    // A chest without an ability still opens and signals with None; its reward then raises no
    // count but still marks the chest as destroyed in the stages save.
    const Kind type = ability_ ? ability_->Type() : Kind::None;
    Engine::Log::Info("[Chest] Opened: {}", ability_ ? ability_->AbilityName() : std::string("no ability"));
    if (signalBus_) signalBus_->TryFire(Signals::BoosterChestCollected{static_cast<AbilityType>(type)});
    if (chestOpenSFX_)
        if (auto* sounds = Bowfolk::SoundManager::Instance(world()))
            sounds->PlaySound(chestOpenSFX_, transform().position());
    if (Engine::Animator* animator = animator_.Get()) animator->SetTrigger(kOpenTrigger);
    auto reward = std::make_shared<ChestReward>(economy_, stages_, prefs_, type);
    // False means no flight took over the reward, so it is paid here; on true the flight's
    // callbacks hold it and pay later.
    if (!FlyReward(reward)) reward->Pay();
    // Comes last because the sound and the picture's starting point both need the chest's
    // position.
    Engine::Destroy(&gameObject());
}

void Chest::AddAbility() {
    // Goes round the paid flag of a ChestReward, so each call adds another charge, and the stages
    // save is not touched.
    ChestReward::AddAbility(economy_.get(), prefs_.get(), ability_ ? ability_->Type() : Kind::None);
}

Engine::Vector3 Chest::ScreenPointOfChest() const {
    const Engine::Vector3 at = transform().position();
    const Engine::Camera* camera = Engine::Camera::main(world());
    if (!camera) return Engine::Vector3::zero();
    const Engine::Vector3 screen = camera->WorldToScreenPoint(at);
    // The battle screen is an overlay canvas: its world units are screen pixels.
    return {screen.x, screen.y, 0.0f};
}

Engine::GameObject* Chest::BattleScreen() const {
    // An object given through UseBattleScreen wins over the controller's active screen.
    if (Engine::GameObject* given = battleScreen_.Get()) return given;
    Thornvale::UI::UIController* ui = ui_.Get();
    Thornvale::UI::UIGameScreen* screen = nullptr;
    if (!ui || !ui->TryGetActiveScreen(screen) || !screen) return nullptr;
    return &screen->gameObject();
}

bool Chest::FlyReward(const std::shared_ptr<ChestReward>& reward) {
    // Without an ability the screen counts as missing, so the code below can use ability_ without
    // checking it.
    Engine::GameObject* screen = ability_ ? BattleScreen() : nullptr;
    if (!screen) return false;
    IAbilityRewardPanel* panel = screen->GetComponentInChildren<IAbilityRewardPanel>(true);
    IAbilityRewardButton* button = panel ? panel->RewardButtonFor(ability_.get()) : nullptr;
    // The flight needs a transform, which is reached through the component behind the interface; a
    // missing panel, a missing button and a button that is no component all end as null here.
    auto* buttonComponent = dynamic_cast<Engine::Component*>(button);
    if (!buttonComponent) {
        Engine::Log::Warning("[Chest] The battle screen has no button for {}; the charge is given at once",
                             ability_->AbilityName());
        return false;
    }
    if (ability_->RewardImage().empty()) return false;
    Engine::InstantiateOptions options;
    options.parent = &screen->transform();
    Engine::GameObject* picture = world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
        ability_->RewardImage(), options);
    if (!picture) return false;
    picture->transform().SetPosition(ScreenPointOfChest());
    // The button is shown only once the picture exists, so each false return above leaves the
    // screen unchanged.
    button->ShowButton(false);

    // The panel, button or picture may go before the flight ends, so the callbacks hold references
    // that are checked on use. They do not capture the chest, which is gone by then.
    const Engine::Ref<IAbilityRewardPanel> panelRef(panel);
    const Engine::Ref<IAbilityRewardButton> buttonRef(button);
    const Engine::Ref<Engine::GameObject> pictureRef(picture);
    flight_ = Engine::Tweens::Move(picture->transform(), buttonComponent->transform().position(),
                                   panel->flyInChestTime())
                  .SetEase(Engine::Ease::InCirc)
                  .SetLink(*picture);
    flight_.OnComplete([reward, panelRef, buttonRef, pictureRef] {
        // Paid before the panel is refreshed, so that the refresh can show the raised count.
        reward->Pay();
        if (IAbilityRewardPanel* p = panelRef.Get()) p->UpdateAbilities(true);
        if (auto* b = dynamic_cast<Engine::Component*>(buttonRef.Get())) {
            Engine::Tweens::PunchScale(b->transform(), Engine::Vector3(kPunch, kPunch, kPunch), kPunchTime,
                                       kPunchVibrato, kPunchElasticity)
                .SetLink(b->gameObject())
                .OnComplete([buttonRef] {
                    // The button was brought up for this reward, so it hides again after its
                    // bounce.
                    if (IAbilityRewardButton* hidden = buttonRef.Get()) hidden->HideWithAnimation();
                });
        }
        if (Engine::GameObject* shown = pictureRef.Get()) Engine::Destroy(shown);
    });
    // The screen closing or the scene going mid-flight kills the flight: the charge is still paid.
    flight_.OnKill([reward, panelRef] {
        // Pay returns true only for the first payment, so a kill after the arrival neither adds a
        // charge nor refreshes the panel again.
        if (reward->Pay())
            if (IAbilityRewardPanel* p = panelRef.Get()) p->UpdateAbilities(true);
    });
    return true;
}

}  // namespace Bowfolk
