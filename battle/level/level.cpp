#include "battle/level/level.h"

#include <algorithm>

#include "battle/level/content_instance.h"
#include "battle/level/level_collection.h"
#include "battle/level/level_content.h"
#include "battle/level/level_controller.h"
#include "battle/level/level_service.h"
#include "battle/level/player_castle_holder.h"
#include "battle/level/theme.h"
#include "battle/level/theme_holder.h"
#include "battle/scene/camera_controller.h"
#include "battle/scene/ground.h"
#include "battle/scene/level_presentation_controller.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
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
#include "engine/datetime/time_span.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/routine_waits.h"
#include "engine/routines/tasks.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/game/battle_signals.h"
#include "framework/game/level_signals.h"
#include "framework/game/menu_signals.h"
#include "framework/game/neighbour_signals.h"
#include "framework/services/music_controller.h"
#include "framework/services/sound_data_library.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/content_loader.h"
#include "framework/ui/ui_controller.h"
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

// The ground rises at most one step for every this many levels.
constexpr int kLevelsPerGroundStep = 3;
// The castle-building effect appears this far above the castle and this far toward the camera.
constexpr float kBuildEffectUp = 6.0f;
constexpr float kBuildEffectTowardCamera = 10.0f;
constexpr float kSetupCameraTime = 0.15f;
constexpr float kDirectStartDelay = 0.1f;
constexpr int kTargetFrameRate = 60;

template <typename T>
Engine::Ref<T> RefOf(const std::shared_ptr<T>& bound) {
    return Engine::Ref<T>(bound.get());
}

}  // namespace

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
    instantiator_ = &injector.container();
    music_ = RefOf(injector.TryGet<Thornvale::Sound::MusicController>());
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
    themeHolder_ = injector.TryGet<ThemeHolder>();
    slingshotTicketsGrantService_ = injector.TryGet<ISlingshotTicketsGrantService>();
    prefs_ = injector.TryGet<Engine::Prefs>();
}

void Level::Visit(Engine::FieldVisitor& v) {
    v.Field("castleBuildingEffect", castleBuildingEffect_);
    v.Field("castleBuildingSFX", castleBuildingSFX_);
    v.Field("buttonPlaySFX", buttonPlaySFX_);
    v.Field("winSFX", winSFX_);
    v.Field("loseSFX", loseSFX_);
    v.Field("startX", startX_);
    v.Field("endX", endX_);
}

Theme* Level::theme() const {
    return theme_.Get();
}

LevelContent* Level::PlayerContent() const {
    return playerCastleHolder_ ? playerCastleHolder_->Content() : nullptr;
}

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

const Level::LevelTemplate& Level::TemplateAt(int levelInPack) const {
    static const LevelTemplate none;
    return pack_ ? pack_->GetLevelTemplateBy(levelInPack) : none;
}

// ---- creation

void Level::Start() {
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
    if (std::shared_ptr<LevelCollection> collection =
            levelController_ ? levelController_->levelCollection() : nullptr;
        collection && collection->PacksCount() > 0) {
        pack_ = &collection->GetPack(packId_);
        nextPack_ = &collection->GetPack(packId_ + 1);
    }

    if (PlayerController* player = player_.Get()) {
        connections_.Add(player->UpdateAim.Subscribe(
            [this](float angle, float power) { PlayerController_UpdateAim(angle, power); }));
        connections_.Add(player->OnTurnEnd.Subscribe([this] { PlayerController_OnEndTurn(); }));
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
    levelTemplate_ = TemplateAt(levelInPack_);
    if (Thornvale::Sound::MusicController* music = music_.Get()) music->PlayMenuMusic();
    PlayerController* player = player_.Get();
    if (player) player->SetupController(levelTemplate_);

    co_await Await(InitializeGround());
    if (setupStopped_) co_return;
    if ((player = player_.Get())) player->CleanupUnits();
    co_await Await(InitializeCastles());
    if (setupStopped_) co_return;
    if (AIController* ai = ai_.Get()) ai->SetupController(levelTemplate_);
    // The army cap waits for the castle's slot capacity, which comes with the units: no saved
    // army level is lowered before the castle can say how many archers it holds.
    co_await Await(CreateUnits(true, true));
    LoadNextCastles();
    if (CameraController* c = camera(); c && player_.Get())
        c->LookAt(player_.Get()->CastlePoint(), kSetupCameraTime, Engine::Bounds());

    using namespace Thornvale::Bowfolk::Save;
    const bool needBuild = gameProgressSave_ && gameProgressSave_->NeedBuildCastle() && levelInPack_ == 0;
    const bool firstBuild =
        gameStagesSave_ && !gameStagesSave_->FirstLevelCastleBuildingShowed() && levelId_ == 0;
    if (needBuild || firstBuild) {
        co_await Await(UpdateCastleCoroutine());
        co_await Await(BuildCastleCoroutine());
    }
    if (heroManager_) heroManager_->InitHeroes();
    if ((player = player_.Get())) player->UpdateStats();

    if ((gameStagesSave_ && gameStagesSave_->FastRestart()) || levelId_ == 0) {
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
        co_await Await(WaitForPhysicsStep());
        if ((player = player_.Get())) player->SetCastleVisual(true);
        if (presentation_) presentation_->RefreshVisualState();
        if (backpack_) backpack_->Clear();
        co_await ShowMenu();
    }

    if (balanceSave_ && balanceSave_->WinsUntilDifficultyUps() < 1) {
        // The difficulty rise itself comes with the enemy's power balance; the enemy is
        // re-balanced against the player as it stands.
        if (AIController* ai = ai_.Get()) ai->SetBalance(1.0f);
    }
    if (Thornvale::UI::UIController* ui = ui_.Get()) {
        Thornvale::UI::UIMenuScreen* menu = nullptr;
        if (ui->TryGetActiveScreen(menu)) menu->UpdateUI();
    }
    readyToStart_ = true;
    if (signalBus_) signalBus_->Fire<Signals::LevelReadyToStart>();
}

Engine::Owned<void> Level::ShowMenu() {
    if (Thornvale::UI::UIController* ui = ui_.Get()) {
        Engine::Task<Thornvale::UI::UIMenuScreen*> opening =
            ui->SwitchScreenToAsync<Thornvale::UI::UIMenuScreen>();
        Thornvale::UI::UIMenuScreen* menu = co_await opening;
        if ((ui = ui_.Get())) ui->ShowScreen(menu);
    }
    if (dailyRewards_) dailyRewards_->CheckStatus();
    // An offer popup is asked for only when nothing else is due on the menu.
    const bool tutorial = menuTutorialService_ && menuTutorialService_->TutorialsIsNeeded();
    const bool unlocks = !tutorial && featureUnlockService_ && featureUnlockService_->HasPendingUnlocks();
    const bool slingshot =
        !tutorial && !unlocks && proposalController_ && proposalController_->ShouldShowSlingshotProposal();
    Thornvale::UI::UIScreen* proposal = nullptr;
    bool hasProposal = false;
    if (!tutorial && !unlocks && !slingshot && proposalController_)
        hasProposal = proposalController_->TryToShowNextProposal(proposal) && proposal;
    if (signalBus_)
        signalBus_->Fire(Signals::StartEntryPopupsChain(
            hasProposal, Engine::Ref<Thornvale::UI::UIScreen>(proposal), slingshot));
    if (levelService_) levelService_->SetRestartLevel(false);
    FlushPrefs();
}

Engine::Task<void> Level::Await(Engine::Routine routine) {
    Engine::TaskCompletionSource<void> done;
    Engine::Task<void> task = done.task();
    Engine::StartCoroutine(*this, Completing(std::move(routine), std::move(done)));
    return task;
}

Engine::Routine Level::Completing(Engine::Routine routine, Engine::TaskCompletionSource<void> done) {
    co_await std::move(routine);
    done.TrySetResult();
}

Engine::Routine Level::WaitForPhysicsStep() {
    co_await Engine::WaitForFixedUpdate{};
}

void Level::StopSetup(const char* what, const std::string& id, const char* why) {
    Engine::Log::Error("[Level] The {} '{}' of pack {}, level {} {}; the battle is not set up", what, id,
                       packId_, levelInPack_, why);
    setupStopped_ = true;
}

Engine::Routine Level::InitializeGround() {
    const int templateMaxHeight = std::max(0, TemplateAt(levelInPack_).maxHeight);
    const int maxHeight = std::clamp(levelId_ / kLevelsPerGroundStep, 0, templateMaxHeight);
    const std::string themeId = pack_ ? pack_->theme : std::string();
    if (themeHolder_ && themeHolder_->theme() && themeHolder_->ThemeId() == themeId) {
        theme_ = themeHolder_->theme();
        theme_->Apply();
        if (Ground* g = ground()) {
            g->ClearSegments();
            g->BuildGround(maxHeight, levelId_, theme_.Get(), startX_, endX_);
        }
        co_return;
    }
    if (themeId.empty() || !contentLoader_ || !themeHolder_) {
        StopSetup("theme", themeId,
                  themeId.empty() ? "is not named" : "cannot be loaded without its services");
        co_return;
    }
    struct Arrival {
        bool done = false;
        bool isTheme = false;
        bool loaded = false;
    };
    auto arrival = std::make_shared<Arrival>();
    contentLoader_->Get<Engine::GameObject>(themeId, [arrival](Engine::GameObject* loaded) {
        arrival->done = true;
        arrival->loaded = loaded != nullptr;
        arrival->isTheme = loaded && loaded->GetComponent<Theme>();
    });
    while (!arrival->done) co_await Engine::NextFrame{};
    if (!arrival->isTheme) {
        StopSetup("theme", themeId, arrival->loaded ? "carries no Theme" : "did not load");
        co_return;
    }
    theme_ = themeHolder_->ReplaceTheme(themeId);
    if (Ground* g = ground()) g->BuildGround(maxHeight, levelId_, theme_.Get(), startX_, endX_);
}

Engine::Routine Level::InitializeCastles() {
    const Engine::DateTime begin = Engine::DateTime::Now(world().clock());
    if (LevelContent* held = PlayerContent()) {
        // The castle survived from the previous battle scene. Rebuilding it to the saved castle
        // level comes with the castle's modules.
        if (PlayerController* player = player_.Get()) player->Setup(held);
        PlaceCastles();
        if (PlayerController* player = player_.Get()) player->SetCastleVisual(false);
    } else {
        const std::string id = pack_ && !pack_->playerCastleCollection.castlePrefabs.empty()
                                   ? pack_->playerCastleCollection.castlePrefabs.front()
                                   : std::string();
        if (id.empty() || !contentLoader_) {
            StopSetup("player's castle", id,
                      id.empty() ? "is not named" : "cannot be loaded without a content loader");
            co_return;
        }
        struct Arrival {
            bool done = false;
            bool loaded = false;
            bool isContent = false;
        };
        auto arrival = std::make_shared<Arrival>();
        contentLoader_->Get<Engine::GameObject>(id, [arrival](Engine::GameObject* loaded) {
            arrival->done = true;
            arrival->loaded = loaded != nullptr;
            arrival->isContent = loaded && loaded->GetComponent<LevelContent>();
        });
        while (!arrival->done) co_await Engine::NextFrame{};
        const Engine::ObjectTemplate* content =
            arrival->isContent ? contentLoader_->GetTemplateSync(id) : nullptr;
        Engine::GameObject* instance =
            content ? InstantiateContent(world(), *content, &transform(), instantiator_) : nullptr;
        LevelContent* castle = instance ? instance->GetComponent<LevelContent>() : nullptr;
        if (!castle) {
            StopSetup("player's castle", id,
                      !arrival->loaded      ? "did not load"
                      : !arrival->isContent ? "carries no LevelContent"
                                            : "could not be built");
            co_return;
        }
        // Player castle collections hold player castles only: the instance is kept across scenes.
        if (playerCastleHolder_) playerCastleHolder_->SetContent(castle);
        if (PlayerController* player = player_.Get()) player->Setup(castle);
        PlaceCastles();
        if (PlayerController* player = player_.Get()) player->SetCastleVisual(false);
    }
    const Engine::DateTime now = Engine::DateTime::Now(world().clock());
    Engine::Log::Info("Loading: Instantiate time: {:.0f}", (now - begin).TotalMilliseconds());
    if (levelController_)
        Engine::Log::Info("Loading: Full time: {:.0f}",
                          (now - levelController_->loadingStuff().BeginLoadingTime).TotalMilliseconds());
}

void Level::PlaceCastles() {
    if (Ground* g = ground())
        if (LevelContent* content = PlayerContent()) g->PlaceContent(content, startX_, endX_, levelId_, 1, 1);
}

Engine::Routine Level::CreateUnits(bool updatePower, bool disableVisuals) {
    const ArmamentSkin* armament = skinsService_ ? skinsService_->ActiveArmamentSkin() : nullptr;
    skin_ = armament ? armament->Archetype() : nullptr;
    // The archer units on the castle's slots and the heroes' building points come with the units.
    if (PlayerController* player = player_.Get()) {
        if (disableVisuals) player->SetCastleVisual(false);
        if (updatePower) player->UpdateStats();
    }
    co_await Engine::NextFrame{};
}

void Level::LoadNextCastles() {
    if (!pack_ || !contentLoader_) return;
    const int next = levelInPack_ + 1;
    const auto& castles = pack_->enemyCastleCollection.castlePrefabs;
    std::string id;
    if (next < static_cast<int>(castles.size()))
        id = castles[static_cast<size_t>(next)];
    else if (nextPack_ && !nextPack_->enemyCastleCollection.castlePrefabs.empty())
        id = nextPack_->enemyCastleCollection.castlePrefabs.front();
    if (!id.empty()) contentLoader_->Load(id);
}

Engine::Routine Level::UpdateCastleCoroutine() {
    co_await Engine::WaitForFixedUpdate{};
    // The castle's own bounds set-up comes with the castle's modules; its box is read live.
    if (statuesManager_) statuesManager_->UpdateStatuePosition();
    if (presentation_) presentation_->RefreshVisualState();
    const bool castleView =
        !presentation_ || !presentation_->HasActiveState() || presentation_->IsCastleView();
    if (CameraController* c = camera(); c && castleView)
        if (PlayerController* player = player_.Get())
            c->ShowMenuView(player->CastlePoint(), GetCurrentBounds(), kSetupCameraTime);
}

Engine::Routine Level::BuildCastleCoroutine() {
    if (PlayerController* player = player_.Get()) player->SetCastleVisual(false);
    co_await Engine::WaitForSeconds{0.5f};
    PlayerController* player = player_.Get();
    Engine::GameObject* castle = player ? player->Castle() : nullptr;
    if (castle && !castleBuildingEffect_.empty()) {
        // The effect's template removes its own instance.
        Engine::InstantiateOptions options;
        options.position =
            castle->transform().position() + Engine::Vector3(0.0f, kBuildEffectUp, -kBuildEffectTowardCamera);
        options.rotation = castle->transform().rotation();
        options.scene = gameObject().scene();
        world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(castleBuildingEffect_, options);
    }
    PlaySound(castleBuildingSFX_);
    co_await Engine::WaitForSeconds{1.2f};
    if ((player = player_.Get())) player->SetCastleVisual(true);
    if (gameProgressSave_) gameProgressSave_->SetNeedBuildCastle(false);
    if (gameStagesSave_) gameStagesSave_->SetFirstLevelCastleBuildingShowed(true);
}

Engine::Bounds Level::GetCurrentBounds() const {
    return presentation_ ? presentation_->GetCastleBounds() : Engine::Bounds();
}

void Level::PlaySound(const std::string& sound) {
    if (sound.empty()) return;
    if (Thornvale::Sound::SoundManager* manager = Thornvale::Sound::SoundManager::Instance(world()))
        manager->PlaySound(world().GetOrCreateSystem<Thornvale::Sound::SoundDataLibrary>().Load(sound));
}

void Level::FlushPrefs() {
    if (prefs_) prefs_->Save();
}

}  // namespace Bowfolk
