/*
 * Listens for the signal that a hero was recruited and builds that hero on the castle. Inject
 * gathers the services, Initialize subscribes, Dispose unsubscribes, and OnRecruited does the work
 * in between. The signal's name is looked up as a shop item id in the item list and turned into a
 * hero archetype, which then drives the build, the sound and the save record. Services are fetched
 * with TryGet, and a step whose service is absent is skipped.
 */
#include "collection/heroes/hero_shop_conductor.h"

#include "battle/sides/player_heroes_service.h"
#include "collection/heroes/hero_items_collection.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/game/progression_signals.h"
#include "framework/services/sound_data_library.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/ui_controller.h"
#include "meta/contracts/i_feature_unlock_service.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

void HeroShopConductor::Inject(Engine::Injector& injector) {
    services_.heroes = injector.TryGet<PlayerHeroesService>();
    services_.save = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    services_.controllers = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    services_.items =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<Thornvale::Settings::HeroItemsCollection>>();
    services_.heroSettings =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>>();
    services_.signals = injector.TryGet<Engine::SignalBus>();
    services_.features = injector.TryGet<IFeatureUnlockService>();
    services_.world = injector.container().world();
}

void HeroShopConductor::Initialize() {
    // Without a signal bus nothing is subscribed, and OnRecruited then runs only when called
    // directly.
    if (services_.signals)
        recruited_ = services_.signals->Subscribe<Signals::RecruitedNewHero>(
            [this](const Signals::RecruitedNewHero& signal) { OnRecruited(signal.HeroName); });
}

void HeroShopConductor::Dispose() {
    // The handler captures `this`, so the connection must not outlive the conductor.
    recruited_.Disconnect();
}

bool HeroShopConductor::IsHeroScreenOpen() const {
    Thornvale::UI::UIController* ui = services_.controllers ? services_.controllers->instance() : nullptr;
    if (!ui) return false;
    // Screens are matched by type name, which must stay equal to kHeroScreen; otherwise the hero
    // would be placed here as well.
    for (Thornvale::UI::UIScreen* screen : ui->ActiveScreens())
        if (screen && std::string_view(screen->TypeName()) == kHeroScreen) return true;
    return false;
}

void HeroShopConductor::OnRecruited(const std::string& heroName) {
    Thornvale::UI::UIController* ui = services_.controllers ? services_.controllers->instance() : nullptr;
    // Runs ahead of the screen check, so unlocks are offered even when the hero screen is open.
    // `ui` may be null here.
    if (services_.features) services_.features->TryShowFeatureUnlocks(ui, nullptr);
    if (IsHeroScreenOpen()) return;
    const auto items = services_.items ? services_.items->S() : nullptr;
    const auto heroes = services_.heroSettings ? services_.heroSettings->S() : nullptr;
    // Both settings lists are needed to resolve the id; if either is absent the lookup counts as
    // not found.
    const Settings::HeroArchetype* hero =
        items && heroes ? items->GetArchetypeByID(heroName, *heroes) : nullptr;
    if (!hero) {
        Engine::Log::Warning(
            "[HeroShopConductor] No hero is listed for the item '{}'; the castle stays as it is", heroName);
        return;
    }
    PlayerHeroesService* castle = services_.heroes.get();
    if (!castle) return;
    // Room is made before building: with a count of 2 the hero at index 0 goes first, with 0 or 1
    // nobody is removed.
    if (castle->HeroesCount() > 1) castle->RemoveHeroFromSaves(0);
    castle->BuildDynamicConstruction(hero->hero, false);
    if (services_.world && !hero->InitSFX.empty())
        if (auto* sounds = Bowfolk::SoundManager::Instance(*services_.world))
            sounds->PlaySound(
                services_.world->GetOrCreateSystem<Bowfolk::SoundDataLibrary>().Load(hero->InitSFX));
    if (services_.save)
        if (const auto record = services_.save->Of(hero->SaveName())) record->SetEquipIndex(0);
}

}  // namespace Bowfolk
