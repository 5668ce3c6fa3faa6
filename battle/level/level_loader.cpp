/*
 * Gathers the content the first level needs and holds back the level load until all of it is
 * accounted for. StartLoading subscribes to the initialization signal and hands over to
 * LoadAddressables, which works out three content ids and passes each to Request. The outcome of a
 * request ends up in OnCastleLoaded, OnThemeLoaded or OnContentFailed, which update counters and
 * flags and then call TryLoadLevelWhenReady. That method is the single gate: whichever event comes
 * last opens it, in any order, and it lets LoadLevelAdr run once. Inject must come before
 * StartLoading.
 */
#include "battle/level/level_loader.h"

#include "battle/armies/battle_groups_config.h"
#include "battle/level/level_collection.h"
#include "battle/level/level_controller.h"
#include "battle/level/level_service.h"
#include "battle/scene/castle_stack_zone.h"
#include "battle/scene/level_content.h"
#include "battle/scene/theme.h"
#include "battle/sides/tutorials_settings.h"
#include "battle/units/unit_archetype.h"
#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/skins/skins.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/datetime/time_span.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "framework/boot/initialization_completed.h"
#include "framework/ui/content_loader.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {

// Takes an int because Piece is private to LevelLoader and cannot be named here. The cases rely on
// the enum's order, PlayerCastle 0, EnemyCastle 1, Theme 2, so reordering it would put wrong names
// in the error lines.
const char* PieceName(int piece) {
    switch (piece) {
        case 0:
            return "player's castle";
        case 1:
            return "enemy castle";
        default:
            return "theme";
    }
}

}  // namespace

// Any of these services may be absent: later code tests the pointers before use. Only the world
// and the level controller are required for loading to begin.
void LevelLoader::Inject(Engine::Injector& injector) {
    world_ = injector.container().world();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
    levelService_ = injector.TryGet<LevelService>();
    levelController_ = injector.TryGet<LevelController>();
    contentLoader_ = injector.TryGet<Loader::ContentLoader>();
    tutorialsSettings_ = injector.TryGet<TutorialsSettings>();
    proposalsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::ProposalsSave>();
    economySave_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    skinsService_ = injector.TryGet<ISkinsService>();
}

void LevelLoader::StartLoading() {
    if (started_) {
        Engine::Log::Warning("[LevelLoader] The first level is already loading; a second start is ignored");
        return;
    }
    // Set before the checks below, so a start that fails on a missing world or controller is not
    // retried: a second call only warns.
    started_ = true;
    if (!world_ || !levelController_) {
        Engine::Log::Error("[LevelLoader] No {}; the first level cannot be loaded",
                           world_ ? "level controller" : "world");
        return;
    }
    world_->GetOrCreateSystem<Engine::Input>().SetMultiTouchEnabled(false);
    // Subscribed ahead of the setup and the requests, so a signal fired during either is not
    // missed. The handler captures this directly, unlike the weak pointer in Request, and its
    // connection is kept in subscriptions_.
    if (signalBus_)
        subscriptions_.push_back(
            signalBus_->Subscribe<InitializationCompleted>([this] { OnInitializationCompleted(); }));
    levelController_->Setup();
    levelController_->loadingStuff().BeginLoadingTime = Engine::DateTime::Now(world_->clock());
    if (proposalsSave_) proposalsSave_->SetProposalUps(0);
    LoadAddressables();
}

// Picks an id for each piece together with the reason to log if that id turns out empty. An empty
// id is not handled here: Request turns it into a failure.
void LevelLoader::LoadAddressables() {
    const LevelSequenceInfo info = levelService_ ? levelService_->CurrentSequenceInfo() : LevelSequenceInfo{};
    pack_ = info.pack;
    levelInPack_ = info.levelInPack;
    // Taken before the first request, because a content callback reads it to log the elapsed time.
    beginLoadAddressablesTime_ = Engine::DateTime::Now(world_->clock());

    // The local shared_ptr holds the collection for as long as pack is in use below.
    std::shared_ptr<LevelCollection> collection = levelController_->levelCollection();
    LevelPack* pack = collection && collection->PacksCount() > 0 ? &collection->GetPack(info.pack) : nullptr;

    // Why a piece has no content id, for its error line.
    const std::string noPack = "is not named: the level collection has no packs";
    std::string player;
    std::string playerMissing = noPack;
    if (pack) {
        playerMissing = "is not named: the pack lists no player castle";
        if (!pack->playerCastleCollection.castlePrefabs.empty())
            player = pack->playerCastleCollection.castlePrefabs.front();
    }
    std::string enemy;
    std::string enemyMissing = noPack;
    // Level id 0 takes its castle from the tutorial settings even when a pack exists; the pack's
    // enemy list is then not consulted.
    if (info.id == 0) {
        enemyMissing = "is not named: the tutorial settings give no first castle";
        if (tutorialsSettings_) enemy = tutorialsSettings_->BeginingTutorialContent;
    } else if (pack) {
        const auto& enemies = pack->enemyCastleCollection.castlePrefabs;
        enemyMissing = "is not named: the pack lists " + std::to_string(enemies.size()) + " enemy castles";
        // Tested as a signed number before the cast, since -1 as size_t would be a huge index.
        // With 5 castles, levels 0 to 4 pick one; level 5 leaves the id empty and the error line
        // says the pack lists 5.
        if (info.levelInPack >= 0 && info.levelInPack < static_cast<int>(enemies.size()))
            enemy = enemies[static_cast<size_t>(info.levelInPack)];
    }
    const std::string theme = pack ? pack->theme : std::string();
    const std::string themeMissing = pack ? "is not named: the pack has no theme" : noPack;

    Request(Piece::PlayerCastle, player, playerMissing);
    Request(Piece::EnemyCastle, enemy, enemyMissing);
    Request(Piece::Theme, theme, themeMissing);
    ApplyProposalPause();
}

// An empty id or an absent loader fails at once, inside this call, so the counters can change
// before LoadAddressables has made its next request.
void LevelLoader::Request(Piece piece, const std::string& id, const std::string& whyMissing) {
    if (id.empty() || !contentLoader_) {
        OnContentFailed(piece, id,
                        contentLoader_ ? whyMissing.c_str() : "cannot load: there is no content loader");
        return;
    }
    // The loader must be owned by a shared_ptr, otherwise this pointer is empty and the callback
    // returns without counting its piece. The id is captured by copy because the reference may
    // point at a local of LoadAddressables.
    std::weak_ptr<LevelLoader> weak = weak_from_this();
    contentLoader_->Get<Engine::GameObject>(id, [weak, piece, id](Engine::GameObject* content) {
        auto self = weak.lock();
        if (!self) return;
        const bool isTheme = piece == Piece::Theme;
        if (!content) {
            self->OnContentFailed(piece, id, "did not load");
        } else if (isTheme ? content->GetComponent<Theme>() == nullptr
                           : content->GetComponent<LevelContent>() == nullptr) {
            self->OnContentFailed(piece, id, isTheme ? "carries no Theme" : "carries no LevelContent");
        } else if (isTheme) {
            self->OnThemeLoaded(*content->GetComponent<Theme>());
        } else {
            // Templates are prepared before the castle is counted, because counting it may start
            // the level load straight away.
            self->PrepareUnitTemplates(*content, piece == Piece::PlayerCastle);
            self->OnCastleLoaded();
        }
    });
}

// Resets the count and stamps the time once the pause has run out or no time was ever stored. With
// 240 minutes the limit is 14400 seconds: after 10800 the count becomes 5 and the stored time
// stays, so the pause keeps running from the last reset; at 14400 the count becomes 0 and the time
// becomes now.
void LevelLoader::ApplyProposalPause() {
    if (!proposalsSave_) return;
    const Engine::DateTime now = Engine::DateTime::UtcNow(world_->clock());
    const Engine::DateTime last = proposalsSave_->LastProposalPopupShowedTime();
    const bool never = last.Ticks() == Engine::DateTime::MinValue.Ticks();
    const float seconds = static_cast<float>((now - last).TotalSeconds());
    if (never || seconds >= static_cast<float>(proposalMinutes_) * 60.0f) {
        proposalsSave_->SetProposalUps(0);
        proposalsSave_->SetLastProposalPopupShowedTime(now);
    } else {
        proposalsSave_->SetProposalUps(5);
    }
}

double LevelLoader::MillisecondsSinceRequests() const {
    return (Engine::DateTime::Now(world_->clock()) - beginLoadAddressablesTime_).TotalMilliseconds();
}

void LevelLoader::OnCastleLoaded() {
    Engine::Log::Info("Loading: Addressables loading time: {:.0f}", MillisecondsSinceRequests());
    ++castlesLoaded_;
    TryLoadLevelWhenReady();
}

// Walks three sources of units: the castle's zones, the active armament for the player's side
// only, and the groups of the level content. Null archetypes and empty prefab names are skipped.
void LevelLoader::PrepareUnitTemplates(const Engine::GameObject& castle, bool playerCastle) {
    if (!world_) return;
    // The tiers the spawner uses: the gear bar's for the player's side, the first for the enemy.
    const int tier = playerCastle && economySave_ ? economySave_->GearBarLevel() : 0;
    auto& templates = world_->GetOrCreateSystem<Engine::TemplateInstantiator>();
    auto prepare = [&](const UnitArchetype* archetype, int atTier) {
        if (!archetype) return;
        // One that does not parse is reported where the unit is spawned.
        if (const std::string& name = archetype->GetPrefab(atTier); !name.empty()) templates.Prepare(name);
    };
    for (const CastleStackZone* zone : castle.GetComponentsInChildren<CastleStackZone>(true))
        prepare(zone->Archetype(), tier);
    if (playerCastle && skinsService_)
        if (const Skins::ArmamentSkin* armament = skinsService_->ActiveArmamentSkin())
            prepare(armament->Archetype(), tier);
    // An enemy army's groups march out at the first tier.
    if (const LevelContent* content = castle.GetComponent<LevelContent>())
        if (const Armies::BattleGroupsConfig* groups = content->GroupsConfig())
            for (const Armies::SpawnGroupInfo& group : groups->groupsInfo())
                prepare(group.Archetype.get(), 0);
}

void LevelLoader::OnThemeLoaded(const Theme& theme) {
    Engine::Log::Info("Loading: Addressables loading theme time: {:.0f}", MillisecondsSinceRequests());
    // The battle's first frame lays the ground out of the theme's segments: parsed here, while the
    // level loads, that frame only builds them. One that does not parse is reported where the
    // ground needs it.
    if (world_) {
        auto& templates = world_->GetOrCreateSystem<Engine::TemplateInstantiator>();
        const Theme::GroundSegmentsSetting& segments = theme.groundSegmentsSetting();
        for (const std::string* name :
             {&segments.horizontalSegment, &segments.upSegment, &segments.downSegment})
            if (!name->empty()) templates.Prepare(*name);
    }
    // Set after the segments are prepared, since the check that follows may start the level.
    themeLoaded_ = true;
    TryLoadLevelWhenReady();
}

// A repeated signal is dropped, so the time is logged once.
void LevelLoader::OnInitializationCompleted() {
    if (initializationCompleted_) return;
    Engine::Log::Info("Loading: initialization and GDPR time: {:.0f}", MillisecondsSinceRequests());
    initializationCompleted_ = true;
    TryLoadLevelWhenReady();
}

void LevelLoader::OnContentFailed(Piece piece, const std::string& id, const char* why) {
    Engine::Log::Error("[LevelLoader] The {} '{}' of pack {}, level {} {}; the level starts without it",
                       PieceName(static_cast<int>(piece)), id, pack_, levelInPack_, why);
    // failedContent_ is the total for callers, while the two fields below feed the ready check.
    // They are separate so that a failed theme cannot stand in for a castle: one loaded castle and
    // a failed theme still leave a castle to wait for.
    ++failedContent_;
    if (piece == Piece::Theme)
        themeFailed_ = true;
    else
        ++failedCastles_;
    TryLoadLevelWhenReady();
}

void LevelLoader::TryLoadLevelWhenReady() {
    // A failed piece has arrived as far as waiting goes: nothing would ever complete it.
    const bool castles = castlesLoaded_ + failedCastles_ >= 2;
    const bool theme = themeLoaded_ || themeFailed_;
    if (levelRequested_ || !castles || !theme || !initializationCompleted_) return;
    // Set before the call, so an event arriving while the level loads cannot request it again.
    levelRequested_ = true;
    LoadLevelAdr();
}

void LevelLoader::LoadLevelAdr() {
    levelController_->loadingStuff().BeginLoadingMapTime = Engine::DateTime::Now(world_->clock());
    levelController_->TryLoadLevel();
}

}  // namespace Bowfolk
