/*
 * Picks the menu tutorial that is due from the current level, the stored flags and the castle's
 * state, and starts it. TryShowTutorials is the entry: the gods tutorial goes first, a missed one
 * is made up for with a top-up, and then the tavern tutorial gets its turn. The gods tutorial
 * opens through a coroutine that polls until the menu stands alone, while the tavern tutorial is
 * handed to the menu screen itself. Dependencies are optional, so the checks fall back to a
 * default or to "not due" when one is absent.
 */
#include "screens/tutorials/menu_tutorial_service.h"

#include "battle/units/i_battle_level.h"
#include "collection/contracts/i_hero_manager.h"
#include "collection/gods/god_currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/component.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine_waits.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/settings/settings_instance.h"
#include "screens/contracts/i_hero_tavern_tutorial.h"
#include "screens/menu/ui_menu_screen.h"
#include "screens/tutorials/gods_tutorial_top_up.h"
#include "screens/tutorials/i_statue_gods_tutorial.h"
#include "screens/tutorials/menu_tutorials_settings.h"

namespace Bowfolk {

// TryGet leaves a pointer null when nothing is bound, so each use of these members has to check
// first.
void MenuTutorialService::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    level_ = injector.TryGet<IBattleLevel>();
    settings_ = injector.TryGet<MenuTutorialsSettings>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    gods_ = injector.TryGet<Thornvale::Bowfolk::Save::GodsSave>();
    features_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    currencies_ = injector.TryGet<GodCurrencies>();
    prefs_ = injector.TryGet<Engine::Prefs>();
    heroes_ = injector.TryGet<Thornvale::Core::IProvider<IHeroManager>>();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    godAssets_ =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>>();
}

Thornvale::UI::UIController* MenuTutorialService::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

// Without a level the result is -1, which is neither equal to nor above an unlock level of zero or
// more, so both gods checks stay false.
int MenuTutorialService::LevelId() const {
    return level_ ? level_->LevelId() : -1;
}

bool MenuTutorialService::ShownAlready() const {
    // Without the gods' save there is nowhere to keep the flag: count it as shown, so that
    // nothing is added again on every menu opening.
    return !gods_ || gods_->GodsTutorialShowed();
}

// Without a bound config, the default-constructed one supplies the level, so the default lives in
// one place.
int MenuTutorialService::GodsUnlockLevel() const {
    return features_ ? features_->GodsUnlockAtLevel : Thornvale::Bowfolk::FeaturesConfig().GodsUnlockAtLevel;
}

// If the unlock level were 5, this would hold on level 5 and StatueGodsTutorialSkiped from level 6
// on; below 5 neither does. The two can't both be true.
bool MenuTutorialService::IsStatueGodsTutorial() const {
    return LevelId() == GodsUnlockLevel() && !ShownAlready();
}

bool MenuTutorialService::StatueGodsTutorialSkiped() const {
    return GodsUnlockLevel() < LevelId() && !ShownAlready();
}

// True means a tutorial was asked for, not that it is on screen: the gods tutorial may still be
// waiting for its menu. A top-up alone shows nothing, so it does not count and the tavern check
// still follows.
bool MenuTutorialService::TryShowTutorials() {
    if (IsStatueGodsTutorial()) {
        ShowStatueGodsTutorial();
        return true;
    }
    if (StatueGodsTutorialSkiped()) AddGodsTutorialTokens();
    if (IsHeroTavernTutorial()) {
        Thornvale::UI::UIController* ui = Controller();
        UIMenuScreen* menu = nullptr;
        if (ui && ui->TryGetActiveScreen(menu) && menu) {
            menu->BeginTavernTutorial();
            return true;
        }
    }
    return false;
}

// The configured name is passed through HeroArchetype as well, so both sides are compared in their
// SaveName form. A missing hero manager ends in the same error and null as an unknown name.
const Settings::HeroArchetype* MenuTutorialService::TutorialHero() const {
    const std::string name = settings_ ? settings_->TutorialHero : std::string();
    if (const IHeroManager* heroes = heroes_ ? heroes_->instance() : nullptr)
        for (const Settings::HeroArchetype& hero : heroes->Heroes())
            if (hero.SaveName() == Settings::HeroArchetype(name).SaveName()) return &hero;
    Engine::Log::Error("[MenuTutorialService] The tutorial hero '{}' is not among the heroes", name);
    return nullptr;
}

// The level and the flag are checked before the hero is looked up, so a wrong hero name logs its
// error only on the tutorial's level and only until the tutorial has been shown.
bool MenuTutorialService::IsHeroTavernTutorial() const {
    if (!settings_ || !prefs_ || LevelId() != settings_->HeroTutorialLevel) return false;
    if (prefs_->HasKey(IHeroTavernTutorial::kShownKey)) return false;
    const Settings::HeroArchetype* hero = TutorialHero();
    if (!hero) return false;
    // A hero already on the castle has nothing left to learn there.
    if (!heroesSave_) return true;
    const auto& records = heroesSave_->Heroes();
    const auto found = records.find(hero->SaveName());
    // No record, an empty record or a negative equip index all mean the hero is not on the castle.
    // Index 0 is already a place there, so it gives false.
    return found == records.end() || !found->second || found->second->EquipIndex() < 0;
}

// The name must match exactly. A collection that is not available is reported with the same error
// as an unknown god.
const Thornvale::Bowfolk::GodAsset* MenuTutorialService::TutorialGod() const {
    const std::string name = settings_ ? settings_->TutorialGodAsset : std::string();
    const auto collection = godAssets_ ? godAssets_->S() : nullptr;
    if (collection)
        for (const Thornvale::Bowfolk::GodAsset& god : collection->GodAssets())
            if (god.Name == name) return &god;
    Engine::Log::Error("[MenuTutorialService] The tutorial god '{}' is not among the gods", name);
    return nullptr;
}

void MenuTutorialService::AddGodsTutorialTokens() {
    if (const Thornvale::Bowfolk::GodAsset* god = TutorialGod(); god && wallet_ && currencies_) {
        const GodsTutorialTopUp added = TopUpFirstPerkPrice(*god, *wallet_, *currencies_);
        // The open screens are refreshed only when currency was added; a top-up of tokens alone
        // does not trigger it.
        if (added.currency > 0)
            if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
        Engine::Log::Info(
            "[MenuTutorialService] The gods tutorial was passed by: {} of {}'s currency and {} "
            "tokens added for its first perk",
            added.currency, god->Name, added.tokens);
    }
    // Set even when the god, the wallet or the currencies were missing and nothing was added, so
    // the top-up is not tried again at each menu opening.
    if (gods_) gods_->SetGodsTutorialShowed(true);
}

void MenuTutorialService::ShowStatueGodsTutorial() {
    Thornvale::UI::UIController* ui = Controller();
    Thornvale::UI::UIMenuScreen* menu = nullptr;
    if (!ui || !ui->TryGetActiveScreen(menu) || !menu) {
        Engine::Log::Warning(
            "[MenuTutorialService] No main menu is open; the gods tutorial waits for the next one");
        return;
    }
    // The wait runs on the menu that asked: it ends with it, so a battle that starts meanwhile
    // (and takes the menu away) leaves no tutorial behind.
    Engine::StartCoroutine(*menu, OpenWhenMenuIsAlone(*menu));
}

// Waits once before the first look, then polls every half second without a time limit. It goes on
// only when the asking menu is the sole active screen, so a popup above it delays the tutorial,
// and a different menu does not satisfy the check.
Engine::Routine MenuTutorialService::OpenWhenMenuIsAlone(Engine::Component& menu) {
    co_await Engine::WaitForSeconds{kPollSeconds};
    for (;;) {
        Thornvale::UI::UIController* ui = Controller();
        Thornvale::UI::UIMenuScreen* single = nullptr;
        if (ui && ui->ActiveScreensCount() == 1 && ui->TryGetActiveScreen(single) && single == &menu) break;
        co_await Engine::WaitForSeconds{kPollSeconds};
    }
    const Thornvale::Bowfolk::GodAsset* god = TutorialGod();
    if (!god) co_return;
    // Nothing is awaited between the loop's exit and this line, so the controller just tested
    // there is used without another null check.
    Thornvale::UI::UIController* ui = Controller();
    // A menu opened again in the middle of the tutorial (the gods screen's back button) finds it
    // still open: one tutorial at a time.
    if (Thornvale::UI::UIScreen* upper = ui->upperScreen();
        upper && !upper->IsClosing() && upper->gameObject().GetComponent<IStatueGodsTutorial>())
        co_return;
    Thornvale::UI::UIScreen* screen =
        co_await ui->AddUpperScreenAsync<Thornvale::UI::UIScreen>(std::string(kGodsTutorialKey));
    if (!screen) co_return;
    // The god is handed over before ShowScreen, so the tutorial has its data by the time it is
    // shown. The controller is fetched again below because loading the screen suspended this
    // routine.
    if (auto* tutorial = screen->gameObject().GetComponent<IStatueGodsTutorial>()) tutorial->Setup(*god);
    if (Thornvale::UI::UIController* shown = Controller()) shown->ShowScreen(screen);
}

}  // namespace Bowfolk
