/*
 * Runs one shooting lesson, chosen by stage, on top of the battle's turn and aim events. Begin
 * clears the last run, subscribes to the player and, for an ability stage, to the abilities panel;
 * after that each player turn goes through Level_OnPlayerTurn. The aiming stages act there
 * directly, while the ability stages start a routine that locks the panel to one button and polls
 * abilityUsed_, which the panel's event sets. Once that routine sets abilityTutorialPassed_, later
 * turns only clear the hint and guide. StopAll ends the handlers, the routine and the hand's tween
 * together.
 */
#include "screens/battle/ui_tutorial.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "battle/scene/level_content.h"
#include "battle/scene/tutorial_bomb_points.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/easing.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/battle/ui_abilities.h"
#include "screens/battle/ui_ability.h"
#include "screens/battle/ui_game_screen.h"

namespace Bowfolk {

namespace {

// Also the length of the wait in UseAbilityRoutine, so the pulse takes over as the pop-in ends.
constexpr float kHandShowTime = 0.5f;
constexpr float kHandShowAmplitude = 1.2f;
constexpr float kHandShowPeriod = 0.3f;
constexpr float kHandHideTime = 0.3f;
// The pointing hand breathes by a tenth of its size, once every two seconds.
constexpr float kHandPulse = 0.1f;

// The stages that need a use in stock and the panel's use event. GrantFirstUse relies on this
// check having been made.
bool IsAbilityStage(ShootTutorialStage stage) {
    return stage == ShootTutorialStage::BombAbility || stage == ShootTutorialStage::DoubleArrowAbility ||
           stage == ShootTutorialStage::ArmyAbility;
}

}  // namespace

// A lookup may give null, so each use of these members checks first. The abilities panel is not
// injected: Begin takes it from the active game screen.
void UITutorial::Inject(Engine::Injector& injector) {
    player_ = injector.TryGet<PlayerController>().get();
    enemy_ = injector.TryGet<AIController>().get();
    economy_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

// Without a controllers provider, Begin leaves the panel given here in place.
void UITutorial::Use(PlayerController* player, AIController* enemy,
                     std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy, UIAbilities* abilities) {
    player_ = player;
    enemy_ = enemy;
    economy_ = std::move(economy);
    uiAbilities_ = abilities;
}

// Covers what the template sets; the lesson's progress is left out, since Begin resets it.
void UITutorial::Visit(Engine::FieldVisitor& v) {
    v.Field("aimTutorial", aimTutorial_);
    v.Field("abilityTutorial", abilityTutorial_);
    v.Field("abilityTutorialOffset", abilityTutorialOffset_);
    v.Field("touchPanel", touchPanel_);
    v.Field("tutorialDamageBoostPercent", tutorialDamageBoostPercent_);
    v.Field("tutorialBombCount", tutorialBombCount_);
}

void UITutorial::Begin(ShootTutorialStage stage) {
    // Begun again (a second level-start step), the lesson starts over with one set of handlers.
    StopAll();
    stage_ = stage;
    abilityTutorialPassed_ = false;
    abilityUsed_ = false;
    aimTutorialShowed_ = false;
    AimTutorialSetActive(false);
    if (Engine::GameObject* hand = abilityTutorial_.Get()) hand->SetActive(false);

    // The panel of the active game screen replaces any earlier one. With no provider, controller
    // or such screen, uiAbilities_ keeps what it had.
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr) {
        UIGameScreen* screen = nullptr;
        if (ui->TryGetActiveScreen(screen) && screen) uiAbilities_ = screen->Abilities();
    }

    PlayerController* player = player_.Get();
    if (!player) {
        Engine::Log::Error("[UITutorial] There is no player side; the shooting tutorial does not run");
        return;
    }
    // A turn already under way is handled at once instead of waiting for the next OnTurn. An
    // ability routine started here waits a frame before it touches the panel, so the grant and the
    // use subscription below are in place by then.
    if (player->TurnInProgress()) Level_OnPlayerTurn();
    subscriptions_.Add(player->OnTurn.Subscribe([this] { Level_OnPlayerTurn(); }));
    subscriptions_.Add(player->OnStartAim.Subscribe([this] { PlayerController_OnStartAim(); }));

    // Without a panel there is no button either, so Level_OnPlayerTurn starts no routine for the
    // stage.
    if (IsAbilityStage(stage_)) {
        const bool granted = GrantFirstUse();
        if (UIAbilities* abilities = uiAbilities_.Get()) {
            // The granted use shows on its button at once, not from the next refresh.
            if (granted) abilities->UpdateAbilities(false);
            subscriptions_.Add(abilities->OnAbilityUse().Subscribe(
                [this](PlayerAbility& ability) { UIAbilities_OnAbilityUse(ability); }));
        } else
            Engine::Log::Error(
                "[UITutorial] There is no abilities panel; the ability lesson only shows the aim");
    }
    // These are the stages that draw a guide path at some point. The army lesson ends with the
    // ability's use and draws none.
    if (stage_ == ShootTutorialStage::AimWithTrajectory || stage_ == ShootTutorialStage::BombAbility ||
        stage_ == ShootTutorialStage::DoubleArrowAbility)
        player->SetTutorialTrajectory();
}

// Every stage other than the bomb and double arrow ones is taken as the army stage, so this may be
// called only for an ability stage. True tells Begin that the count changed and the panel needs a
// refresh.
bool UITutorial::GrantFirstUse() {
    using Thornvale::Bowfolk::AbilityType;
    if (!economy_) {
        Engine::Log::Error("[UITutorial] There is no economy save; no use of the ability is granted");
        return false;
    }
    // Only an empty stock is topped up: what the player already holds stays as it is.
    const AbilityType type = stage_ == ShootTutorialStage::BombAbility          ? AbilityType::Bomb
                             : stage_ == ShootTutorialStage::DoubleArrowAbility ? AbilityType::DoublingArrows
                                                                                : AbilityType::Army;
    if (economy_->AbilityCount(type) != 0) return false;
    economy_->SetAbilityCount(type, 1);
    return true;
}

// Looked up anew on each turn, as the panel may be gone by then; on null the turn starts no
// lesson.
UIAbility* UITutorial::StageButton() const {
    UIAbilities* abilities = uiAbilities_.Get();
    if (!abilities) return nullptr;
    switch (stage_) {
        case ShootTutorialStage::BombAbility:
            return abilities->UIBombAbility();
        case ShootTutorialStage::DoubleArrowAbility:
            return abilities->UiDoublingArrowsAbility();
        case ShootTutorialStage::ArmyAbility:
            return abilities->UiArmyAbility();
        default:
            return nullptr;
    }
}

// Aims the guide at the point the enemy reports at the moment of the call, so a new turn needs a
// new call. Without both sides nothing is drawn.
void UITutorial::ShowGuideTrajectory(bool hideGhostTrajectory) {
    PlayerController* player = player_.Get();
    AIController* enemy = enemy_.Get();
    if (!player || !enemy) return;
    player->ShowCorrectTrajectoryToPoint(enemy->GetActiveFeaturesViewCenterPoint(), hideGhostTrajectory);
}

// Runs on every OnTurn, and once from Begin if a turn is already in progress. Work placed in a
// case therefore repeats each turn unless a flag stops it.
void UITutorial::Level_OnPlayerTurn() {
    PlayerController* player = player_.Get();
    AIController* enemy = enemy_.Get();
    switch (stage_) {
        case ShootTutorialStage::Aim:
            // The plain aiming hint appears on the first turn only; PlayerController_OnStartAim
            // takes it down and later turns leave it hidden.
            if (!aimTutorialShowed_) {
                aimTutorialShowed_ = true;
                AimTutorialSetActive(true);
            }
            return;
        case ShootTutorialStage::AimWithTrajectory:
            // Unlike the plain aim stage, this one repeats the hint, the guide, the boost and the
            // guaranteed hit every turn.
            AimTutorialSetActive(true);
            ShowGuideTrajectory(true);
            if (player) {
                player->SetArrowDamageBoost(tutorialDamageBoostPercent_);
                // With no enemy side the list of targets is empty.
                player->SetGuaranteedHit(enemy ? enemy->GetUnits() : std::vector<Unit*>());
            }
            return;
        case ShootTutorialStage::BombAbility:
            // The bomb setup is applied on every turn, even after the lesson has passed, because
            // it comes before the abilityTutorialPassed_ check that this case falls through to.
            if (player) {
                player->SetArrowDamageBoost(tutorialDamageBoostPercent_);
                player->SetTutorialBombSpread(tutorialBombCount_);
                // Fixed positions are looked for under the enemy's level content, and the lookup
                // takes null when there is none. An empty result leaves the fixed positions unset.
                const LevelContent* content = enemy ? enemy->Content() : nullptr;
                const std::vector<Engine::Vector3> points =
                    TutorialBombPoints::CollectIn(content ? &content->gameObject() : nullptr);
                if (!points.empty()) player->SetTutorialBombFixedPositions(points);
            }
            [[fallthrough]];
        case ShootTutorialStage::DoubleArrowAbility:
        case ShootTutorialStage::ArmyAbility: {
            // The first turn after the lesson clears the hint and guide that
            // ShootWithAbilityRoutine left up.
            if (abilityTutorialPassed_) {
                AimTutorialSetActive(false);
                if (player) player->HideCorrectTrajectory();
                return;
            }
            UIAbility* button = StageButton();
            if (!button) return;
            // One lesson routine at a time: a turn that comes round again restarts it.
            Engine::StopCoroutine(routine_);
            // A tween left from the interrupted routine would otherwise go on scaling the hand
            // while the new one waits its first frame.
            handTween_.Kill();
            // The army lesson is over once the ability is used; the bomb and double arrow lessons
            // go on to the aiming hint and the guide.
            routine_ = Engine::StartCoroutine(*this, stage_ == ShootTutorialStage::ArmyAbility
                                                         ? UseAbilityRoutine(button)
                                                         : ShootWithAbilityRoutine(button));
            return;
        }
        case ShootTutorialStage::Off:
            return;
    }
}

void UITutorial::PlayerController_OnStartAim() {
    AimTutorialSetActive(false);
}

// Only raises the flag; UseAbilityRoutine sees it on a later frame and does the rest. Which
// ability was used is not checked.
void UITutorial::UIAbilities_OnAbilityUse(PlayerAbility&) {
    abilityUsed_ = true;
}

void UITutorial::AimTutorialSetActive(bool active) {
    if (Engine::GameObject* hint = aimTutorial_.Get()) hint->SetActive(active);
}

// The flag means "held back", the reverse of the argument, and is kept even when there is no panel
// object. OnDisable reads it to know whether to give the drag back.
void UITutorial::SetTouchPanelActive(bool active) {
    touchPanelHeld_ = !active;
    if (Engine::GameObject* panel = touchPanel_.Get()) panel->SetActive(active);
}

// Moves the single hand object onto the button and pops it in. Reparenting with false keeps the
// hand's local values, so position and scale are reset right after it.
void UITutorial::ShowHand(UIAbility& button) {
    Engine::GameObject* hand = abilityTutorial_.Get();
    if (!hand) return;
    hand->transform().SetParent(&button.transform(), false);
    // Over the button's own faces and count.
    hand->transform().SetAsLastSibling();
    hand->transform().SetLocalPosition(Engine::Vector3::zero());
    // The pop-in grows to 1 from whatever scale it finds, so a hand shown before must go back to
    // zero first.
    hand->transform().SetLocalScale(Engine::Vector3::zero());
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&hand->transform()))
        rect->SetAnchoredPosition(rect->anchoredPosition() + abilityTutorialOffset_);
    hand->SetActive(true);
    // Two tweens on one scale would fight, so the old one goes before the new one is stored.
    handTween_.Kill();
    handTween_ = Engine::Tweens::Scale(hand->transform(), 1.0f, kHandShowTime)
                     .SetEase(Engine::Ease::OutElastic, kHandShowAmplitude, kHandShowPeriod)
                     .SetLink(*hand);
}

// Holds the lesson on one button until the ability is used. The button is passed as a Ref because
// frames pass before it is read, and it may be destroyed meanwhile. Leaving early, before anything
// is locked, keeps abilityTutorialPassed_ false, which is how ShootWithAbilityRoutine tells the
// two endings apart.
Engine::Routine UITutorial::UseAbilityRoutine(Engine::Ref<UIAbility> button) {
    co_await Engine::NextFrame{};
    UIAbility* target = button.Get();
    UIAbilities* abilities = uiAbilities_.Get();
    if (!target || !abilities) co_return;
    // From here to the end of the routine the drag is held back; a routine stopped in between
    // relies on OnDisable to return it.
    SetTouchPanelActive(false);
    abilities->SetActiveOnly(target);
    // A refresh of the panel meanwhile (a peek's return, say) must not wake the other buttons.
    panelRefresh_ = abilities->OnAbilityUpdated().Subscribe([this, button] {
        if (UIAbilities* panel = uiAbilities_.Get())
            if (!abilityUsed_) panel->SetActiveOnly(button.Get());
    });
    ShowHand(*target);
    // Lets the pop-in finish before the pulse starts writing the same scale.
    co_await Engine::WaitForSeconds{kHandShowTime};

    Engine::GameObject* hand = abilityTutorial_.Get();
    while (!abilityUsed_) {
        // While a tween is still active it owns the scale, and the pulse leaves it alone.
        if (hand && !handTween_.IsActive()) {
            // The sine of pi times the time repeats every two seconds: at 0.5 s the scale is 1.1,
            // at 1 s it is 1, at 1.5 s it is 0.9.
            const float scale =
                1.0f + kHandPulse * std::sin(std::numbers::pi_v<float> * world().time().time());
            hand->transform().SetLocalScale(Engine::Vector3(scale, scale, scale));
        }
        co_await Engine::NextFrame{};
    }

    // Dropped before the refresh below, which is meant to bring the other buttons back.
    panelRefresh_ = Engine::Connection();
    if (hand) {
        // The routine does not wait for this shrink; the tween runs on by itself after the lines
        // below.
        handTween_.Kill();
        handTween_ = Engine::Tweens::Scale(hand->transform(), 0.0f, kHandHideTime)
                         .SetEase(Engine::Ease::InQuad)
                         .SetLink(*hand);
    }
    if (UIAbilities* panel = uiAbilities_.Get()) panel->UpdateAbilities(false);
    SetTouchPanelActive(true);
    // Set last, once the panel and the drag are free again, since this flag lets the aiming part
    // begin.
    abilityTutorialPassed_ = true;
}

// Chains the aiming part onto the button lesson within the same turn, so the hint and guide appear
// as soon as the ability is used.
Engine::Routine UITutorial::ShootWithAbilityRoutine(Engine::Ref<UIAbility> button) {
    co_await UseAbilityRoutine(button);
    // The inner routine also returns when the button or panel was gone; there is then no used
    // ability to aim with.
    if (!abilityTutorialPassed_) co_return;
    AimTutorialSetActive(true);
    ShowGuideTrajectory(false);
}

// Begin calls this before its first lesson too, when there may be nothing to end. It does not
// touch the hint, the hand's visibility or the touch panel.
void UITutorial::StopAll() {
    subscriptions_.Clear();
    panelRefresh_ = Engine::Connection();
    Engine::StopCoroutine(routine_);
    routine_ = Engine::Coroutine();
    handTween_.Kill();
}

void UITutorial::OnDisable() {
    // A lesson cut short must not leave the drag held back.
    if (touchPanelHeld_) SetTouchPanelActive(true);
    StopAll();
}

void UITutorial::OnDestroy() {
    StopAll();
}

}  // namespace Bowfolk
