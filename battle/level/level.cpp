/*
 * Brings a battle scene from its first frame to the point where it can be played. Inject gathers
 * the collaborators, Start reads which level this is, picks its pack and subscribes to both sides,
 * and then launches Begin. Begin is a coroutine that builds ground, castles, enemy side and
 * archers in that order, then goes into the fight or opens the menu, and at last fires
 * LevelReadyToStart. Collaborators may be null and are tested at use; scene objects are held as
 * Refs and fetched again after a wait, since they may have gone meanwhile.
 */
#include "battle/level/level.h"

#include <algorithm>

#include "battle/level/level_collection.h"
#include "battle/level/level_controller.h"
#include "battle/level/level_presentation_controller.h"
#include "battle/level/level_service.h"
#include "battle/level/player_castle_holder.h"
#include "battle/level/theme_holder.h"
#include "battle/scene/camera_controller.h"
#include "battle/scene/ground.h"
#include "battle/scene/level_content.h"
#include "battle/scene/theme.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/power_data.h"
#include "collection/contracts/i_god_level_reward_service.h"
#include "collection/contracts/i_hero_cage_service.h"
#include "collection/contracts/i_hero_manager.h"
#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/i_statues_manager.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_backpack.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/datetime/date_time.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/routine_waits.h"
#include "engine/routines/tasks.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/game/battle_signals.h"
#include "framework/game/level_signals.h"
#include "framework/game/menu_signals.h"
#include "framework/game/neighbour_signals.h"
#include "framework/services/music_controller.h"
#include "framework/ui/content_loader.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_game_screen.h"
#include "framework/ui/ui_menu_screen.h"
#include "meta/contracts/i_daily_rewards.h"
#include "meta/contracts/i_feature_unlock_service.h"
#include "meta/contracts/i_proposal_controller.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/debug_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/gods_save.h"
#include "screens/contracts/i_menu_tutorial_service.h"
#include "services/ads_analytics/contracts/i_advertiser.h"
#include "slingshot/contracts/i_slingshot_tickets_grant_service.h"

namespace Bowfolk {

namespace {

// The time given to the camera's LookAt when the set-up turns it to the player's castle.
constexpr float kSetupCameraTime = 0.15f;
// The pause between the last castle update and StartLevel when the menu is skipped.
constexpr float kDirectStartDelay = 0.1f;
constexpr int kTargetFrameRate = 60;

// Only the raw pointer goes into the Ref, so the Ref takes no share in the object's ownership. An
// unbound type gives a null pointer and so an empty Ref.
template <typename T>
Engine::Ref<T> RefOf(const std::shared_ptr<T>& bound) {
    return Engine::Ref<T>(bound.get());
}

}  // namespace

// TryGet leaves a null where nothing is bound, so a new use of any of these members needs its own
// test. Services are kept as shared pointers, which hold them alive; scene objects become Refs,
// which must be asked with Get() each time.
void Level::Inject(Engine::Injector& injector) {
    // Registers in the application-wide providers, as itself and as what the menu's play starts.
    if (auto registry = injector.TryGet<Thornvale::Core::IRegistry<Level>>()) Construct(*registry);
    if (auto starters = injector.TryGet<Thornvale::Core::IRegistry<Thornvale::UI::ILevelStarter>>())
        starters->Registry(this);

    advertiser_ = injector.TryGet<IAdvertiser>();
    levelService_ = injector.TryGet<LevelService>();
    levelController_ = injector.TryGet<LevelController>();
    player_ = RefOf(injector.TryGet<PlayerController>());
    ai_ = RefOf(injector.TryGet<AIController>());
    camera_ = RefOf(injector.TryGet<CameraController>());
    ground_ = RefOf(injector.TryGet<Ground>());
    presentation_ = injector.TryGet<Presentation::LevelPresentationController>();
    ui_ = RefOf(injector.TryGet<Thornvale::UI::UIController>());
    contentLoader_ = injector.TryGet<Loader::ContentLoader>();
    balance_ = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
    godLevelRewardService_ = injector.TryGet<IGodLevelRewardService>();
    heroManager_ = injector.TryGet<IHeroManager>();
    statuesManager_ = injector.TryGet<IStatuesManager>();
    heroCageService_ = injector.TryGet<IHeroCageService>();
    skinsService_ = injector.TryGet<ISkinsService>();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
    // A plain pointer to the injector's container, not owned, so the container has to outlive
    // every use the level makes of it.
    instantiator_ = &injector.container();
    music_ = RefOf(injector.TryGet<Bowfolk::MusicController>());
    backpack_ = injector.TryGet<Thornvale::Wallet::IBackpack>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    proposalController_ = injector.TryGet<IProposalController>();
    dailyRewards_ = injector.TryGet<IDailyRewards>();
    featureUnlockService_ = injector.TryGet<IFeatureUnlockService>();
    menuTutorialService_ = injector.TryGet<IMenuTutorialService>();
    using namespace Thornvale::Bowfolk::Save;
    economySave_ = injector.TryGet<EconomySave>();
    balanceSave_ = injector.TryGet<BalanceSave>();
    gameStagesSave_ = injector.TryGet<GameStagesSave>();
    adsSave_ = injector.TryGet<AdsSave>();
    gameProgressSave_ = injector.TryGet<GameProgressSave>();
    godsSave_ = injector.TryGet<GodsSave>();
    debugConfig_ = injector.TryGet<Thornvale::Bowfolk::DebugConfig>();
    playerCastleHolder_ = injector.TryGet<PlayerCastleHolder>();
    playerBowfolkService_ = injector.TryGet<PlayerBowfolkService>();
    themeHolder_ = injector.TryGet<ThemeHolder>();
    slingshotTicketsGrantService_ = injector.TryGet<ISlingshotTicketsGrantService>();
    prefs_ = injector.TryGet<Engine::Prefs>();
    powerData_ = injector.TryGet<SideControllers::PowerData>();
}

// The quoted names are what the visitor works with, so a member can be renamed freely while its
// string must stay in step with the scene data. If the visitor leaves startX and endX alone they
// keep their defaults, -50 and -15.
void Level::Visit(Engine::FieldVisitor& v) {
    v.Field("castleBuildingEffect", castleBuildingEffect_);
    v.Field("castleBuildingSFX", castleBuildingSFX_);
    v.Field("buttonPlaySFX", buttonPlaySFX_);
    v.Field("winSFX", winSFX_);
    v.Field("loseSFX", loseSFX_);
    v.Field("startX", startX_);
    v.Field("endX", endX_);
}

// Points straight into the pack's own list, so it is valid only as long as the pack. Null until
// Start has found a pack.
const std::vector<std::string>* Level::EnemyCastles() const {
    return pack_ ? &pack_->enemyCastleCollection.castlePrefabs : nullptr;
}

Theme* Level::theme() const {
    return theme_.Get();
}

LevelContent* Level::PlayerContent() const {
    return playerCastleHolder_ ? playerCastleHolder_->Content() : nullptr;
}

// Without an enemy side the result is the zero vector, which a caller cannot tell from a real
// point at the origin.
Engine::Vector3 Level::GetEnemyPoint() const {
    AIController* ai = ai_.Get();
    return ai ? ai->GetActiveFeaturesViewCenterPoint() : Engine::Vector3::zero();
}

float Level::GetProgress() const {
    AIController* ai = ai_.Get();
    return ai ? ai->GetProgress() : 0.0f;
}

CameraController* Level::camera() const {
    return camera_.Get();
}

Ground* Level::ground() const {
    return ground_.Get();
}

// Returns a reference, so the fallback is a static that outlives the call. Begin copies the result
// into levelTemplate_, which then no longer depends on the pack.
const Level::LevelTemplate& Level::TemplateAt(int levelInPack) const {
    static const LevelTemplate none;
    return pack_ ? pack_->GetLevelTemplateBy(levelInPack) : none;
}

// ---- creation

void Level::Start() {
    // Both marks start at the same moment, so no play time counts as added yet.
    sceneLoadedAt_ = world().time().time();
    gameTimeAddedUntil_ = sceneLoadedAt_;
    // Kill money and the booster chest.
    if (signalBus_) {
        connections_.Add(signalBus_->Subscribe<UnitKilled>(
            [this](const UnitKilled& s) { OnUnitKilled(s.MoneyReward()); }));
        connections_.Add(signalBus_->Subscribe<Signals::BoosterChestCollected>(
            [this](const Signals::BoosterChestCollected& s) {
                boosterChestOpened_ = true;
                boosterChestAbilityType_ = s.AbilityType;
            }));
    }
    // Abilities granted for watched ads count per battle scene.
    if (adsSave_) adsSave_->SetCountAdAbility(0);
    if (levelController_) {
        levelController_->Setup();
        levelController_->SetLevel(this);
    }
    if (advertiser_) advertiser_->HideBanner();

    const LevelSequenceInfo info = levelService_ ? levelService_->CurrentSequenceInfo() : LevelSequenceInfo{};
    levelId_ = info.id;
    levelsCount_ = info.totalLevelsInPack;
    levelInPack_ = info.levelInPack;
    packId_ = info.pack;
    // The local share in the collection ends with this block, but pack_ and nextPack_ are raw
    // pointers into it, so they rely on the collection living on elsewhere. The count is tested
    // first because pack numbers wrap by modulo, which has no meaning for zero packs.
    if (std::shared_ptr<LevelCollection> collection =
            levelController_ ? levelController_->levelCollection() : nullptr;
        collection && collection->PacksCount() > 0) {
        pack_ = &collection->GetPack(packId_);
        // With 5 packs and packId_ 4, this asks for pack 5 and gets pack 0; with a single pack
        // both pointers are the same.
        nextPack_ = &collection->GetPack(packId_ + 1);
    }

    if (PlayerController* player = player_.Get()) {
        connections_.Add(player->UpdateAim.Subscribe(
            [this](float angle, float power) { PlayerController_UpdateAim(angle, power); }));
        connections_.Add(player->OnTurnEnd.Subscribe([this] { PlayerController_OnEndTurn(); }));
        // The two loss connections are kept apart from connections_ so that each can be cut by
        // itself; OnDestroy disconnects both.
        playerLose_ = player->OnLose.Subscribe([this] { PlayerController_OnLose(); });
    }
    if (AIController* ai = ai_.Get()) {
        connections_.Add(ai->OnTurnEnd.Subscribe([this] { AIController_OnEndTurn(); }));
        enemyLose_ = ai->OnLose.Subscribe([this] { AIController_OnLose(); });
    }
    // Project-wide events: these connections end with this object.
    if (debugConfig_)
        connections_.Add(
            debugConfig_->FocusEnemyChanged().Subscribe([this](bool value) { SetFocusEnemy(value); }));
    if (skinsService_) {
        connections_.Add(
            skinsService_->ActiveArmamentSkinChangedEvent().Subscribe([this] { RefreshUnitSkin(); }));
        connections_.Add(
            skinsService_->ActiveColorSkinChangedEvent().Subscribe([this] { RefreshUnitSkin(); }));
    }

    if (levelController_)
        levelController_->loadingStuff().EndMapLoading(Engine::DateTime::Now(world().clock()));
    // Start does not wait for the set-up, so a return from here does not mean the level is ready;
    // readyToStart() tells that. The launch comes after the pack lookup because Begin reads its
    // template through pack_.
    Begin().Forget();
    world().time().SetTargetFrameRate(kTargetFrameRate);
}

void Level::OnDestroy() {
    // A beaten enemy castle is not needed again; a lost or restarted one is, for the retry.
    if (state_ == LevelState::Win && contentLoader_)
        if (AIController* ai = ai_.Get(); ai && !ai->CurrentCastleId().empty())
            contentLoader_->Unload(ai->CurrentCastleId());
    enemyLose_.Disconnect();
    playerLose_.Disconnect();
}

// ---- the set-up

Engine::Owned<void> Level::Begin() {
    // Any step that calls StopSetup makes Begin leave at the next setupStopped_ test.
    // readyToStart_ then stays false and LevelReadyToStart is never fired, so listeners must not
    // count on it coming.
    levelTemplate_ = TemplateAt(levelInPack_);
    if (Bowfolk::MusicController* music = music_.Get()) music->PlayMenuMusic();
    PlayerController* player = player_.Get();
    if (player) player->SetupController(levelTemplate_);
    // The screen the set-up ends on is read while the battle is built, so its frame does not
    // wait for the file.
    if (Thornvale::UI::UIController* ui = ui_.Get()) {
        // The same question is asked again further down to choose the real path. The fast restart
        // flag is cleared only after that second test; clearing it sooner would read ahead one
        // screen and open another.
        if (StartsDirectly())
            ui->ReadAheadScreen<Thornvale::UI::UIGameScreen>();
        else
            ui->ReadAheadScreen<Thornvale::UI::UIMenuScreen>();
    }

    // The ground, the player's castle, the enemy side and the player's archers are each built in
    // a frame of their own: with their content already loaded, any two of them would make one
    // long frame.
    co_await Await(InitializeGround());
    if (setupStopped_) co_return;
    co_await Engine::Tasks::NextFrame(world());
    // The assignment inside the condition is intended: the player is fetched anew after the frame
    // wait, and the old pointer is not used again.
    if ((player = player_.Get())) player->CleanupUnits();
    co_await Await(InitializeCastles());
    if (setupStopped_) co_return;
    co_await Engine::Tasks::NextFrame(world());
    if (AIController* ai = ai_.Get()) ai->SetupController(levelTemplate_);
    if (setupStopped_) co_return;
    co_await Engine::Tasks::NextFrame(world());
    // No more archers than the castle has slots for.
    if (economySave_ && balance_ && (player = player_.Get())) {
        // The saved level is lowered so that level plus boost equals the slots. With 10 slots, a
        // boost of 3 and a saved level of 9, 12 archers would not fit, so the level becomes 7.
        // This has to come before CreateUnits.
        const int cap = player->GetUnitMaxCount();
        if (cap < economySave_->ArmyLevel() + balance_->InitialUnitsCountBoost)
            economySave_->SetArmyLevel(cap - balance_->InitialUnitsCountBoost);
    }
    co_await Await(CreateUnits(true, true));
    LoadNextCastles();
    if (CameraController* c = camera(); c && player_.Get())
        c->LookAt(player_.Get()->CastlePoint(), kSetupCameraTime, Engine::Bounds());

    using namespace Thornvale::Bowfolk::Save;
    // The building show plays on the first level of a pack when the save asks for it, or on level
    // id 0 as long as it has not been shown. In the middle of a pack neither holds, whatever the
    // save says.
    const bool needBuild = gameProgressSave_ && gameProgressSave_->NeedBuildCastle() && levelInPack_ == 0;
    const bool firstBuild =
        gameStagesSave_ && !gameStagesSave_->FirstLevelCastleBuildingShowed() && levelId_ == 0;
    if (needBuild || firstBuild) {
        co_await Await(UpdateCastleCoroutine());
        co_await Await(BuildCastleCoroutine());
    }
    if (heroManager_) heroManager_->InitHeroes();
    if ((player = player_.Get())) player->UpdateStats();

    if (StartsDirectly()) {
        // Used up here, so the flag serves one scene load; the next one opens the menu unless a
        // restart sets it again or the level id is 0.
        if (gameStagesSave_) gameStagesSave_->SetFastRestart(false);
        if (statuesManager_) statuesManager_->TrySetupStatue(false, false);
        co_await Await(UpdateCastleCoroutine());
        co_await Engine::Tasks::Delay(world(), kDirectStartDelay);
        StartLevel();
        if (backpack_) backpack_->Clear();
        if ((player = player_.Get())) player->SetCastleVisual(true);
        if (presentation_) presentation_->RefreshVisualState();
    } else {
        if (statuesManager_) statuesManager_->TrySetupStatue(false, false);
        co_await Await(UpdateCastleCoroutine());
        // The menu path waits for a physics step after the castle update, where the direct path
        // waits a fixed delay, before the castle is made visible.
        co_await Await(WaitForPhysicsStep());
        if ((player = player_.Get())) player->SetCastleVisual(true);
        if (presentation_) presentation_->RefreshVisualState();
        if (backpack_) backpack_->Clear();
        co_await ShowMenu();
    }

    // On a direct start StartLevel has already run by now, so this changes the balance of a battle
    // that is under way.
    if (balanceSave_ && balanceSave_->WinsUntilDifficultyUps() < 1) {
        UpdateDifficulty();
        if (AIController* ai = ai_.Get()) ai->SetBalance(1.0f);
    }
    if (Thornvale::UI::UIController* ui = ui_.Get()) {
        Thornvale::UI::UIMenuScreen* menu = nullptr;
        // The menu was opened before the difficulty change above, so it is refreshed. If another
        // screen is active, as after a direct start, nothing happens.
        if (ui->TryGetActiveScreen(menu)) menu->UpdateUI();
    }
    // Set before the signal fires, so a listener that asks readyToStart() from its handler gets
    // true.
    readyToStart_ = true;
    if (signalBus_) signalBus_->Fire<Signals::LevelReadyToStart>();
}

bool Level::StartsDirectly() const {
    return (gameStagesSave_ && gameStagesSave_->FastRestart()) || levelId_ == 0;
}

Engine::Owned<void> Level::ShowMenu() {
    if (Thornvale::UI::UIController* ui = ui_.Get()) {
        Engine::Task<Thornvale::UI::UIMenuScreen*> opening =
            ui->SwitchScreenToAsync<Thornvale::UI::UIMenuScreen>();
        Thornvale::UI::UIMenuScreen* menu = co_await opening;
        // The controller is fetched again because it may have gone while the menu was loading.
        if ((ui = ui_.Get())) ui->ShowScreen(menu);
    }
    if (dailyRewards_) dailyRewards_->CheckStatus();
    // An offer popup is asked for only when nothing else is due on the menu. The slingshot
    // proposal is told to the chain whatever else is due: the chain shows it in its own place.
    const bool tutorial = menuTutorialService_ && menuTutorialService_->TutorialsIsNeeded();
    const bool unlocks = featureUnlockService_ && featureUnlockService_->HasPendingUnlocks();
    const bool slingshot = proposalController_ && proposalController_->ShouldShowSlingshotProposal();
    Thornvale::UI::UIScreen* proposal = nullptr;
    bool hasProposal = false;
    // The controller is not even asked when something else is due, since asking may already put an
    // offer forward. The screen is tested after the call that fills it in, so a yes without a
    // screen counts as no offer.
    if (!tutorial && !unlocks && !slingshot && proposalController_)
        hasProposal = proposalController_->TryToShowNextProposal(proposal) && proposal;
    // Fired even when there is nothing to show. With the slingshot proposal due, for example,
    // hasProposal is false and the last argument is true.
    if (signalBus_)
        signalBus_->Fire(Signals::StartEntryPopupsChain(
            hasProposal, Engine::Ref<Thornvale::UI::UIScreen>(proposal), slingshot));
    // The restart mark is cleared on the menu path only, and the flush follows so that the change
    // is included.
    if (levelService_) levelService_->SetRestartLevel(false);
    FlushPrefs();
}

// Turns a routine into something Begin can co_await. The task has to be taken from the completion
// source before the source is moved into Completing.
Engine::Task<void> Level::Await(Engine::Routine routine) {
    Engine::TaskCompletionSource<void> done;
    Engine::Task<void> task = done.task();
    Engine::StartCoroutine(*this, Completing(std::move(routine), std::move(done)));
    return task;
}

// Both parameters are taken by value because the coroutine goes on after Await has returned;
// references to Await's locals would dangle.
Engine::Routine Level::Completing(Engine::Routine routine, Engine::TaskCompletionSource<void> done) {
    co_await std::move(routine);
    done.TrySetResult();
}

// Wraps the engine's fixed-update wait in a routine, the form that Await accepts.
Engine::Routine Level::WaitForPhysicsStep() {
    co_await Engine::WaitForFixedUpdate{};
}

}  // namespace Bowfolk
