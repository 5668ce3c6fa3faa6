// The level's set-up steps: the ground and theme, the player's castle, the units, the next
// castle's preload, the castle view and the first castle building.
#include <algorithm>
#include <memory>

#include "battle/level/level.h"
#include "battle/level/level_controller.h"
#include "battle/level/level_pack.h"
#include "battle/level/level_presentation_controller.h"
#include "battle/level/player_castle_holder.h"
#include "battle/level/theme_holder.h"
#include "battle/scene/camera_controller.h"
#include "battle/scene/castle.h"
#include "battle/scene/content_instance.h"
#include "battle/scene/ground.h"
#include "battle/scene/level_content.h"
#include "battle/scene/theme.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/units/destruction/player_castle_debris.h"
#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/i_statues_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/datetime/date_time.h"
#include "engine/datetime/time_span.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/routine_waits.h"
#include "engine/scene/template_instantiator.h"
#include "framework/services/sound_data_library.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/content_loader.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {

// The ground rises at most one step for every this many levels.
constexpr int kLevelsPerGroundStep = 3;
// The castle-building effect appears this far above the castle and this far toward the camera.
constexpr float kBuildEffectUp = 6.0f;
constexpr float kBuildEffectTowardCamera = 10.0f;
// Passed to the camera as the last argument of ShowMenuView when the castle view is framed after
// set-up.
constexpr float kSetupCameraTime = 0.15f;

}  // namespace

// Castle level 0 still has one step, and a missing economy save counts as level 0.
int Level::CastleSteps() const {
    return (economySave_ ? economySave_->CastleLevel() : 0) + 1;
}

// Only logs and raises the flag; the calling routine has to return by itself right after.
void Level::StopSetup(const char* what, const std::string& id, const char* why) {
    Engine::Log::Error("[Level] The {} '{}' of pack {}, level {} {}; the battle is not set up", what, id,
                       packId_, levelInPack_, why);
    setupStopped_ = true;
}

// Reuses the held theme when its id matches the pack's, which finishes without waiting a frame.
// Otherwise it loads the theme by id, checks it and only then swaps it in. Either way the ground
// is built with the theme already in place.
Engine::Routine Level::InitializeGround() {
    const int templateMaxHeight = std::max(0, TemplateAt(levelInPack_).maxHeight);
    // Level 7 allows 7 / 3 = 2 steps, but a template limit of 1 keeps the ground at 1.
    const int maxHeight = std::clamp(levelId_ / kLevelsPerGroundStep, 0, templateMaxHeight);
    const std::string themeId = pack_ ? pack_->theme : std::string();
    if (themeHolder_ && themeHolder_->theme() && themeHolder_->ThemeId() == themeId) {
        theme_ = themeHolder_->theme();
        theme_->Apply();
        if (Ground* g = ground()) {
            // The old segments are cleared first, because this path builds again with a theme that
            // was already in use.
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
    // Shared with the callback, so a late arrival still writes to live memory if this routine has
    // been destroyed in the meantime.
    auto arrival = std::make_shared<Arrival>();
    contentLoader_->Get<Engine::GameObject>(themeId, [arrival](Engine::GameObject* loaded) {
        arrival->done = true;
        arrival->loaded = loaded != nullptr;
        arrival->isTheme = loaded && loaded->GetComponent<Theme>();
    });
    while (!arrival->done) co_await Engine::NextFrame{};
    // The loaded flag serves the message alone: it tells an object without a Theme from one that
    // did not arrive.
    if (!arrival->isTheme) {
        StopSetup("theme", themeId, arrival->loaded ? "carries no Theme" : "did not load");
        co_return;
    }
    // Replacing comes after the check, so a failed load leaves the holder's current theme
    // untouched.
    theme_ = themeHolder_->ReplaceTheme(themeId);
    if (Ground* g = ground()) g->BuildGround(maxHeight, levelId_, theme_.Get(), startX_, endX_);
}

// Takes one of two paths: a castle that is still held is reset, otherwise the pack's first player
// castle is loaded, built and handed to the holder. Both then run in the same order: castle steps,
// player set-up, placing on the ground, hiding. The castle therefore ends hidden, and
// BuildCastleCoroutine can show it later.
Engine::Routine Level::InitializeCastles() {
    const Engine::DateTime begin = Engine::DateTime::Now(world().clock());
    if (LevelContent* held = PlayerContent()) {
        // The castle survived from the previous battle scene: its loose debris goes and it is
        // rebuilt to the saved castle level.
        if (Castle* castle = held->Castle())
            castle->ResetCastle(BreakingImpulse{}, CastleSteps(),
                                PlayerCastleDebris::Instance(world()).DebrisParent());
        if (PlayerController* player = player_.Get()) player->Setup(held);
        PlaceCastles();
        if (PlayerController* player = player_.Get()) player->SetCastleVisual(false);
    } else {
        // Only the first entry of the collection is used; an empty list gives an empty id and
        // stops the set-up below.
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
        // The template is fetched only once the loaded object has proved to carry a LevelContent;
        // a null one leads to the error below.
        const Engine::ObjectTemplate* content =
            arrival->isContent ? contentLoader_->GetTemplateSync(id) : nullptr;
        // Built in one frame and woken in the next: building the castle's tree and waking it
        // (its modules combine their meshes then) are each as long as a frame can afford.
        const Engine::Ref<Engine::GameObject> tree(
            content ? InstantiateContent(world(), *content, &transform(), instantiator_, false) : nullptr);
        // The tree is held through a Ref because it may be destroyed during the frame's wait, so
        // it is looked up again before waking and once more afterwards.
        if (tree) {
            co_await Engine::NextFrame{};
            if (Engine::GameObject* waking = tree.Get()) world().ReleaseLifecycle(*waking);
        }
        Engine::GameObject* instance = tree.Get();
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
        // Its debris lives beside it across scenes, until the castle is reset.
        if (Castle* built = castle->Castle())
            built->Setup(BreakingImpulse{}, CastleSteps(),
                         PlayerCastleDebris::Instance(world()).DebrisParent());
        // The player gets the new content before PlaceCastles, which looks the content up afresh
        // instead of receiving it.
        if (PlayerController* player = player_.Get()) player->Setup(castle);
        PlaceCastles();
        if (PlayerController* player = player_.Get()) player->SetCastleVisual(false);
    }
    const Engine::DateTime now = Engine::DateTime::Now(world().clock());
    // The span includes the frames spent waiting for the load, not just the building of the tree.
    Engine::Log::Info("Loading: Instantiate time: {:.0f}", (now - begin).TotalMilliseconds());
    if (levelController_)
        Engine::Log::Info("Loading: Full time: {:.0f}",
                          (now - levelController_->loadingStuff().BeginLoadingTime).TotalMilliseconds());
}

// Does nothing unless both the ground and the player's content exist.
void Level::PlaceCastles() {
    if (Ground* g = ground())
        if (LevelContent* content = PlayerContent()) g->PlaceContent(content, startX_, endX_, levelId_, 1, 1);
}

// Spawns the army first, then lays out the hero points, then refreshes the stats, so UpdateStats
// runs with the units already requested. Missing services skip their own step and the others still
// run.
Engine::Routine Level::CreateUnits(bool updatePower, bool disableVisuals) {
    const Skins::ArmamentSkin* armament = skinsService_ ? skinsService_->ActiveArmamentSkin() : nullptr;
    // Stays null without a skins service or an active armament skin, and the units are then
    // spawned with that null skin.
    skin_ = armament ? armament->Archetype() : nullptr;
    if (playerBowfolkService_) {
        // Army level 4 with a boost of 2 asks for 6 units; a missing save or balance adds zero.
        const int count = (economySave_ ? economySave_->ArmyLevel() : 0) +
                          (balance_ ? balance_->InitialUnitsCountBoost : 0);
        playerBowfolkService_->SpawnBowfolk(count, skin_);
    }
    if (PlayerController* player = player_.Get()) {
        // Laid out anew with the castle; heroes already built keep their points.
        if (PlayerHeroesService* heroes = player->HeroesService()) heroes->GenerateDynamicBuildingsPoints();
        if (disableVisuals) player->SetCastleVisual(false);
        if (updatePower) player->UpdateStats();
    }
    // Gives the new units a frame before the caller's routine goes on.
    co_await Engine::NextFrame{};
}

// Reads ahead the enemy castle of the following level. With 5 castles in the pack, index 3 picks
// castle 4, while index 4 runs off the end and picks the first castle of the next pack. With no
// next castle to name, nothing is requested.
void Level::LoadNextCastles() {
    if (!pack_ || !contentLoader_) return;
    const int next = levelInPack_ + 1;
    const auto& castles = pack_->enemyCastleCollection.castlePrefabs;
    std::string id;
    if (next < static_cast<int>(castles.size()))
        id = castles[static_cast<size_t>(next)];
    else if (nextPack_ && !nextPack_->enemyCastleCollection.castlePrefabs.empty())
        id = nextPack_->enemyCastleCollection.castlePrefabs.front();
    if (!id.empty()) contentLoader_->ReadAhead(id);
}

// The order matters: the castle's bounds are measured after a physics step, then the statue is
// positioned, then the look is refreshed, and the camera is framed last from the resulting box.
Engine::Routine Level::UpdateCastleCoroutine() {
    co_await Engine::WaitForFixedUpdate{};
    if (LevelContent* content = PlayerContent())
        if (Castle* castle = content->Castle()) castle->SetupBounds();
    if (statuesManager_) statuesManager_->UpdateStatuePosition();
    if (presentation_) presentation_->RefreshVisualState();
    // Without a presentation controller, or before a look is set, the castle view is assumed. In
    // another look, such as the hero screen, the camera is left where it is.
    const bool castleView =
        !presentation_ || !presentation_->HasActiveState() || presentation_->IsCastleView();
    if (CameraController* c = camera(); c && castleView)
        if (PlayerController* player = player_.Get())
            c->ShowMenuView(player->CastlePoint(), GetCurrentBounds(), kSetupCameraTime);
}

// Plays the building scene over about 1.7 seconds: the castle is hidden, the effect and sound
// start after 0.5 seconds, and the castle appears 1.2 seconds later.
Engine::Routine Level::BuildCastleCoroutine() {
    if (PlayerController* player = player_.Get()) player->SetCastleVisual(false);
    co_await Engine::WaitForSeconds{0.5f};
    // Looked up after the wait instead of carried over it, since the player may be gone by then.
    PlayerController* player = player_.Get();
    Engine::GameObject* castle = player ? player->Castle() : nullptr;
    if (castle && !castleBuildingEffect_.empty()) {
        // The effect's template removes its own instance.
        Engine::InstantiateOptions options;
        // A castle at the origin gets the effect at (0, 6, -10), because toward the camera means
        // lower z here.
        options.position =
            castle->transform().position() + Engine::Vector3(0.0f, kBuildEffectUp, -kBuildEffectTowardCamera);
        options.rotation = castle->transform().rotation();
        options.scene = gameObject().scene();
        world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(castleBuildingEffect_, options);
    }
    PlaySound(castleBuildingSFX_);
    co_await Engine::WaitForSeconds{1.2f};
    // Resolved again for the same reason after the second wait.
    if ((player = player_.Get())) player->SetCastleVisual(true);
    // Both flags are written at the very end, so a routine stopped earlier leaves the castle
    // building still marked as due.
    if (gameProgressSave_) gameProgressSave_->SetNeedBuildCastle(false);
    if (gameStagesSave_) gameStagesSave_->SetFirstLevelCastleBuildingShowed(true);
}

// Without a presentation controller the result is a default box.
Engine::Bounds Level::GetCurrentBounds() const {
    return presentation_ ? presentation_->GetCastleBounds() : Engine::Bounds();
}

// An empty name means no sound, and the sound is looked up in the library only when a manager
// exists to play it.
void Level::PlaySound(const std::string& sound) {
    if (sound.empty()) return;
    if (Bowfolk::SoundManager* manager = Bowfolk::SoundManager::Instance(world()))
        manager->PlaySound(world().GetOrCreateSystem<Bowfolk::SoundDataLibrary>().Load(sound));
}

void Level::FlushPrefs() {
    if (prefs_) prefs_->Save();
}

}  // namespace Bowfolk
