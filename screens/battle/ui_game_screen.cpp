/*
 * Drives the battle screen by turning events of the level, the player and the enemy into the state
 * of the ability bar, the distance panel, the peek button and the level markers. OnStartShow makes
 * the subscriptions and works out whether peeking is offered. After that, turn and aim events set
 * playerCanPeek_ and isAiming_, peeks set isPeeking_, and RefreshUI and RefreshPeekButton derive
 * what is visible from these flags. The subscriptions capture this, so they are dropped on close,
 * on disable and before a repeated show.
 */
#include "screens/battle/ui_game_screen.h"

#include <string>
#include <vector>

#include "battle/level/level.h"
#include "battle/level/level_pack.h"
#include "battle/scene/peek_settings.h"
#include "battle/sides/ai_army_service.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_heroes_service.h"
#include "collection/contracts/i_hero_manager.h"
#include "collection/heroes/hero.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/owner.h"
#include "engine/routines/task.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_configs/abilities_config.h"
#include "screens/battle/ui_abilities.h"
#include "screens/battle/ui_boss_screen.h"
#include "screens/battle/ui_distance_panel.h"
#include "screens/battle/ui_letterings.h"
#include "screens/battle/ui_tutorial.h"
#include "screens/contracts/shoot_tutorial_settings.h"

namespace Bowfolk {

namespace {

constexpr float kPeekFadeTime = 0.5f;
// The restart popup lives in a screen folder this one does not include; it is opened by its key.
constexpr const char* kRestartScreenKey = "UIRestartScreen";

Engine::Task<void> OpenRestartScreen(Thornvale::UI::UIController& ui) {
    Thornvale::UI::UIScreen* screen = co_await ui.AddScreenAsync<Thornvale::UI::UIScreen>(kRestartScreenKey);
    if (screen) ui.ShowScreen(screen);
}

Engine::Task<void> OpenBossScreen(Thornvale::UI::UIController& ui) {
    UIBossScreen* boss = co_await ui.AddScreenAsync<UIBossScreen>();
    if (!boss) co_return;
    // Setup comes before the show so that a boss already on the field has its icon when the banner
    // appears.
    boss->Setup();
    ui.ShowScreen(boss);
}

}  // namespace

void UIGameScreen::Inject(Engine::Injector& injector) {
    Thornvale::UI::UIGameScreen::Inject(injector);
    level_ = injector.TryGet<Level>().get();
    player_ = injector.TryGet<PlayerController>().get();
    enemy_ = injector.TryGet<AIController>().get();
    army_ = injector.TryGet<AIArmyService>();
    heroes_ = injector.TryGet<PlayerHeroesService>();
    heroManager_ = injector.TryGet<Thornvale::Core::IProvider<IHeroManager>>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    abilitiesConfig_ = injector.TryGet<Thornvale::Bowfolk::AbilitiesConfig>();
    peekSettings_ = injector.TryGet<PeekSettings>();
    tutorialSettings_ = injector.TryGet<ShootTutorialSettings>();
}

void UIGameScreen::Visit(Engine::FieldVisitor& v) {
    Thornvale::UI::UIGameScreen::Visit(v);
    v.Field("abilities", abilities_);
    v.Field("distancePanel", distancePanel_);
    v.Field("uiLetterings", uiLetterings_);
    v.Field("tutorial", tutorial_);
    v.Field("hardLevel", hardLevel_);
    v.Field("firstWaveLevel", firstWaveLevel_);
    v.Field("secondWaveLevel", secondWaveLevel_);
    v.Field("restartButton", restartButton_);
    v.Field("peekEnemyButton", peekEnemyButton_);
    v.Field("peekEnemyButtonGroup", peekEnemyButtonGroup_);
}

void UIGameScreen::Awake() {
    // A template without one of its parts still makes a working screen; each gap is named once.
    const auto missing = [this](bool present, const char* field) {
        if (!present)
            Engine::Log::Error("[UIGameScreen] '{}' has no {}; the screen works without it",
                               gameObject().name(), field);
    };
    // The tutorial overlay and the peek button's group are not checked here: ShowShootTutorials
    // reports a missing overlay when a lesson needs it, and without the group the button merely
    // appears and goes without a fade.
    missing(abilities_.Get() != nullptr, "abilities");
    missing(distancePanel_.Get() != nullptr, "distancePanel");
    missing(uiLetterings_.Get() != nullptr, "uiLetterings");
    missing(hardLevel_.Get() != nullptr, "hardLevel");
    missing(firstWaveLevel_.Get() != nullptr, "firstWaveLevel");
    missing(secondWaveLevel_.Get() != nullptr, "secondWaveLevel");
    missing(restartButton_.Get() != nullptr, "restartButton");
    missing(peekEnemyButton_.Get() != nullptr, "peekEnemyButton");
    // Button clicks go into connections_, which UnsubscribeAll leaves alone. Only the battle
    // events in subscriptions_ are dropped and made anew with each show.
    if (Engine::Transform* restart = restartButton_.Get())
        if (Engine::Button* button = restart->gameObject().GetComponent<Engine::Button>())
            connections_.Add(button->onClick().Subscribe([this] { OnRestartPressed(); }));
    if (Engine::Button* peek = peekEnemyButton_.Get())
        connections_.Add(peek->onClick().Subscribe([this] { OnPeekEnemyButtonClicked(); }));
}

// The provider is asked at each use instead of once at injection, so callers get the current
// controller, and they must handle null.
Thornvale::UI::UIController* UIGameScreen::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

UITutorial* UIGameScreen::tutorial() const {
    Engine::GameObject* overlay = tutorial_.Get();
    return overlay ? overlay->GetComponent<UITutorial>() : nullptr;
}

// Starts the shooting lesson that belongs to the current level, if there is one.
// CheckOnTutorialLevel both decides whether a lesson is due and fills in its stage; on false the
// overlay is left untouched.
void UIGameScreen::ShowShootTutorials() {
    if (!tutorialSettings_) return;
    const Level* level = level_.Get();
    if (!level) return;
    // Without the config the ability lessons fall on the default unlock levels.
    const Thornvale::Bowfolk::AbilitiesConfig fallback;
    const Thornvale::Bowfolk::AbilitiesConfig& config = abilitiesConfig_ ? *abilitiesConfig_ : fallback;
    ShootTutorialStage stage = ShootTutorialStage::Off;
    if (!tutorialSettings_->CheckOnTutorialLevel(config, level->LevelId(), stage)) return;
    Engine::GameObject* overlay = tutorial_.Get();
    UITutorial* lesson = tutorial();
    if (!overlay || !lesson) {
        Engine::Log::Error("[UIGameScreen] '{}' has no tutorial overlay; level id {} has no shooting lesson",
                           gameObject().name(), level->LevelId());
        return;
    }
    // Activated first, so the lesson begins on an active object.
    overlay->SetActive(true);
    lesson->Begin(stage);
}

void UIGameScreen::OnRestartPressed() {
    Thornvale::UI::UIController* ui = Controller();
    if (!ui) {
        Engine::Log::Error("[UIGameScreen] There is no screen controller; the restart popup is not opened");
        return;
    }
    OpenRestartScreen(*ui).Forget();
}

void UIGameScreen::OnPeekEnemyButtonClicked() {
    // The duration is the one OnStartShow read from the settings. The distance panel's click uses
    // the same value but asks the level for PeekArmy instead.
    if (Level* level = level_.Get()) level->PeekEnemy(peekDuration_);
}

void UIGameScreen::OnDistancePanelClicked() {
    if (Level* level = level_.Get()) level->PeekArmy(peekDuration_);
}

// Other constructions, and null, fail the cast and are skipped. A hero gets its bar under this
// screen's transform, hidden at first.
void UIGameScreen::TryAddHealthBar(DynamicConstruction* construction) {
    auto* hero = dynamic_cast<Hero*>(construction);
    if (!hero) return;
    hero->SetupHealthBar(&transform());
    hero->HideHealthBar();
}

void UIGameScreen::Level_OnMoneyForKillAdded(int cost) {
    if (UILetterings* letterings = uiLetterings_.Get()) letterings->ShowLettering(cost);
}

// Answers false whenever the level, its pack or a valid index is lacking. In a pack of 10 levels
// the indices 0 to 9 are looked up, while -1 and 10 are turned down before GetLevelFeature sees
// them.
bool UIGameScreen::IsBossLevel() const {
    const Level* level = level_.Get();
    const LevelPack* pack = level ? level->Pack() : nullptr;
    if (!pack) return false;
    const int index = level->LevelInPack();
    if (index < 0 || index >= pack->LevelsCount()) return false;
    return pack->GetLevelFeature(index) == LevelFeature::Boss;
}

// The boss case wins: its return comes even when there is no controller to open the banner, so a
// boss level does not get the hard-level marker from here.
void UIGameScreen::ShowBossOrHardLevel() {
    if (IsBossLevel()) {
        if (Thornvale::UI::UIController* ui = Controller()) OpenBossScreen(*ui).Forget();
        return;
    }
    const IHeroManager* heroes = heroManager_ ? heroManager_->instance() : nullptr;
    if (heroes && heroes->IsBalloonLevel())
        if (Engine::GameObject* marker = hardLevel_.Get()) marker->SetActive(true);
}

void UIGameScreen::OnStartShow() {
    // Shown twice, the screen still listens once.
    UnsubscribeAll();
    Level* level = level_.Get();
    PlayerController* player = player_.Get();
    AIController* enemy = enemy_.Get();
    if (level) {
        subscriptions_.Add(
            level->OnMoneyForKillAdded.Subscribe([this](int cost) { Level_OnMoneyForKillAdded(cost); }));
        subscriptions_.Add(level->OnPeekEnemyStart.Subscribe([this] { OnPeekStart(); }));
        subscriptions_.Add(level->OnPeekEnemyEnd.Subscribe([this] { OnPeekEnd(); }));
    }
    if (player) {
        subscriptions_.Add(player->OnTurnBegin.Subscribe([this] { OnPlayerTurn(); }));
        subscriptions_.Add(player->OnContinueTurn.Subscribe([this] { OnPlayerTurn(); }));
        subscriptions_.Add(player->OnStopTurn.Subscribe([this] { OnPlayerStop(); }));
        subscriptions_.Add(player->OnTurnEnd.Subscribe([this] { OnPlayerStop(); }));
        subscriptions_.Add(player->OnStartAim.Subscribe([this] { OnStartAim(); }));
    }

    // Without a level the id counts as 0. Missing settings fall back to the values of a
    // default-made PeekSettings, so the rules below need no further null checks.
    const int levelId = level ? level->LevelId() : 0;
    const int minLevel = peekSettings_ ? peekSettings_->MinLevel : PeekSettings().MinLevel;
    peekDuration_ = peekSettings_ ? peekSettings_->PeekDuration : PeekSettings().PeekDuration;
    const bool subLevel = enemy && enemy->IsSubLevel();
    // The castle button needs an enemy castle, a high enough level and a battle without a first
    // wave. With a MinLevel of 5, level 4 has no button and level 5 has one. In a two-wave battle
    // it stays false until StartSecondWave works it out again.
    hasCastleButton_ = enemy && enemy->HasEnemyCastle() && !subLevel && levelId >= minLevel;
    // Off at the start whatever the template says; the turn events bring it up through
    // RefreshPeekButton.
    if (Engine::Button* peek = peekEnemyButton_.Get()) peek->gameObject().SetActive(false);

    if (UIDistancePanel* panel = distancePanel_.Get()) {
        panel->SetPeekEnabled(levelId >= minLevel);
        subscriptions_.Add(panel->OnClicked().Subscribe([this] { OnDistancePanelClicked(); }));
    }

    if (std::shared_ptr<PlayerHeroesService> heroes = heroes_.lock()) {
        // Heroes already present are handled here and later ones by the subscription below, so
        // both get a health bar.
        for (DynamicConstruction* construction : heroes->Heroes()) TryAddHealthBar(construction);
        subscriptions_.Add(heroes->OnDynamicConstructionAdded.Subscribe(
            [this](DynamicConstruction* construction) { TryAddHealthBar(construction); }));
    }

    // A battle in waves announces the first wave now and leaves the boss banner or hard-level
    // marker to StartSecondWave. subLevel can be true only with an enemy, so the pointer needs no
    // test in this branch.
    if (subLevel) {
        if (Engine::GameObject* marker = firstWaveLevel_.Get()) marker->SetActive(true);
        subscriptions_.Add(enemy->OnStartSecondWave.Subscribe([this] { StartSecondWave(); }));
    } else {
        ShowBossOrHardLevel();
    }

    // Without units the panel is not set up at all, and its Update stays idle.
    if (army_ && army_->CurrentUnitsCount() > 0)
        if (UIDistancePanel* panel = distancePanel_.Get()) panel->Setup(army_);
}

// Makes up for what OnStartShow held back in a two-wave battle: the boss or hard-level
// announcement and the castle button.
void UIGameScreen::StartSecondWave() {
    ShowBossOrHardLevel();
    if (Engine::GameObject* marker = secondWaveLevel_.Get()) marker->SetActive(true);
    const Level* level = level_.Get();
    const AIController* enemy = enemy_.Get();
    const int minLevel = peekSettings_ ? peekSettings_->MinLevel : PeekSettings().MinLevel;
    // The same rule as in OnStartShow but without the sub-level condition, which would still rule
    // the button out there.
    hasCastleButton_ = enemy && enemy->HasEnemyCastle() && level && level->LevelId() >= minLevel;
    if (UIDistancePanel* panel = distancePanel_.Get()) panel->SetPeekEnabled(false);
    // Applies the new castle flag at once, since the wave may start while the player already has
    // the turn.
    RefreshPeekButton();
}

// Serves both a new turn and a resumed one. Clearing isAiming_ brings back the controls that an
// aim had hidden.
void UIGameScreen::OnPlayerTurn() {
    isAiming_ = false;
    playerCanPeek_ = true;
    RefreshUI();
}

void UIGameScreen::OnPlayerStop() {
    playerCanPeek_ = false;
    // A turn that stops in the middle of an aim must not leave the flag set for the next one.
    isAiming_ = false;
    RefreshUI();
}

void UIGameScreen::OnStartAim() {
    isAiming_ = true;
    RefreshUI();
}

// Outside the player's turn or during a peek, the label and the abilities are both hidden,
// whatever isAiming_ says. Within the turn only the aim decides: aiming hides them, and otherwise
// the abilities return and the label is allowed again, though its own distance check has the last
// word.
void UIGameScreen::RefreshUI() {
    RefreshPeekButton();
    UIDistancePanel* panel = distancePanel_.Get();
    UIAbilities* abilities = abilities_.Get();
    if (!playerCanPeek_ || isPeeking_) {
        if (panel) panel->SetActiveByGame(false);
        if (abilities) abilities->HideForAim();
        return;
    }
    if (panel) panel->SetActiveByGame(!isAiming_);
    if (!abilities) return;
    if (isAiming_)
        abilities->HideForAim();
    else
        abilities->ShowForTurn();
}

// All four conditions must hold. During a turn with a castle the button shows; starting to aim
// takes it away, and a continued turn brings it back.
void UIGameScreen::RefreshPeekButton() {
    if (hasCastleButton_ && playerCanPeek_ && !isPeeking_ && !isAiming_)
        ShowPeekButton();
    else
        HidePeekButton();
}

void UIGameScreen::ShowPeekButton() {
    // Refreshes come with each turn, aim and peek event; without this check a button already shown
    // would fade in again from zero.
    if (peekButtonVisible_) return;
    peekButtonVisible_ = true;
    Engine::Button* button = peekEnemyButton_.Get();
    if (!button) return;
    button->gameObject().SetActive(true);
    button->SetInteractable(true);
    Engine::CanvasGroup* group = peekEnemyButtonGroup_.Get();
    if (!group) return;
    // Ends a fade-out still under way, which would otherwise pull the alpha down again.
    peekFade_.Kill();
    group->SetAlpha(0.0f);
    peekFade_ = Engine::Tweens::Fade(*group, 1.0f, kPeekFadeTime).SetEase(Engine::Ease::OutQuad);
}

void UIGameScreen::HidePeekButton() {
    if (!peekButtonVisible_) return;
    peekButtonVisible_ = false;
    Engine::Button* button = peekEnemyButton_.Get();
    if (!button) return;
    // Taps are refused from the first moment, although the button stays on screen for the half
    // second of the fade.
    button->SetInteractable(false);
    Engine::CanvasGroup* group = peekEnemyButtonGroup_.Get();
    peekFade_.Kill();
    // Without a group there is nothing to fade, so the button goes at once.
    if (!group) {
        button->gameObject().SetActive(false);
        return;
    }
    peekFade_ = Engine::Tweens::Fade(*group, 0.0f, kPeekFadeTime).SetEase(Engine::Ease::InQuad);
    peekFade_.OnComplete(Engine::Owner(*this).Bind([this] {
        // A show that came in between wins.
        if (peekButtonVisible_) return;
        if (Engine::Button* b = peekEnemyButton_.Get()) b->gameObject().SetActive(false);
    }));
}

// The abilities are hidden through their own peek call, so only the peek button is refreshed here;
// RefreshUI would also send them HideForAim. isPeeking_ has to be set before the refresh, which
// reads it.
void UIGameScreen::OnPeekStart() {
    if (UIAbilities* abilities = abilities_.Get()) abilities->HideForPeek();
    isPeeking_ = true;
    RefreshPeekButton();
    if (UIDistancePanel* panel = distancePanel_.Get()) panel->SetPeekEnabled(false);
}

void UIGameScreen::OnPeekEnd() {
    const float delay = peekSettings_ ? peekSettings_->ShowDelay : PeekSettings().ShowDelay;
    // Run as a coroutine so that the controls can come back some time after the camera's peek has
    // ended.
    Engine::StartCoroutine(*this, OnPeekEndDelayed(delay));
}

Engine::Routine UIGameScreen::OnPeekEndDelayed(float delay) {
    // isPeeking_ stays true through the wait, so a turn event that lands in it still finds the
    // controls held back. A delay of zero or less skips the wait.
    if (delay > 0.0f) co_await Engine::WaitForSeconds{delay};
    isPeeking_ = false;
    RefreshPeekButton();
    if (UIDistancePanel* panel = distancePanel_.Get()) panel->SetPeekEnabled(true);
    // If the player has begun to aim in the meantime, the abilities stay hidden until a later turn
    // event shows them.
    if (!isAiming_)
        if (UIAbilities* abilities = abilities_.Get()) abilities->ShowForPeek();
}

void UIGameScreen::UnsubscribeAll() {
    subscriptions_.Clear();
}

void UIGameScreen::OnStartClose() {
    // Dropped before the object is destroyed, so no battle event reaches a screen on its way out.
    UnsubscribeAll();
    // No close animation: the screen goes at once.
    Engine::Destroy(&gameObject());
}

// Covers a screen that is switched off without being closed. After OnStartClose the set is already
// empty and clearing it again changes nothing.
void UIGameScreen::OnDisable() {
    UnsubscribeAll();
    Thornvale::UI::UIGameScreen::OnDisable();
}

}  // namespace Bowfolk
