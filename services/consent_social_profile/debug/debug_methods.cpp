/*
 * Holds the developer commands and the table that offers them to the debug menu. Each command
 * looks up what it needs when it is pressed, from the world or from the menu's container, and logs
 * a warning and stops when that is missing. A new command needs a function of the same signature
 * and a row in the table.
 */
#include "services/consent_social_profile/debug/debug_methods.h"

#if BOWFOLK_DEVELOPMENT
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "persistence/game_saves/heroes_save.h"
#include "screens/tutorials/hero_tavern_tutorial.h"
#include "services/consent_social_profile/debug/shoot_tester.h"

namespace Bowfolk {

void RunLevelCheck(Engine::World& world, Engine::DiContainer*) {
    const std::vector<ShootTester*> testers = world.FindObjectsOfType<ShootTester>();
    if (testers.empty()) {
        Engine::Log::Warning("[ShootTester] No battle is loaded; the level check needs one");
        return;
    }
    // With several testers in the world only the first one found runs.
    testers.front()->Check();
}

void ClearTavernTutorPrefs(Engine::World&, Engine::DiContainer* services) {
    // The hero the tavern tutorial teaches.
    static constexpr const char* kTavernHero = "odysseus";
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroes;
    std::shared_ptr<Engine::Prefs> prefs;
    // Without a container both pointers stay null, and the check below ends the command.
    if (services) {
        Engine::Injector at(*services);
        heroes = at.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
        prefs = at.TryGet<Engine::Prefs>();
    }
    if (!heroes) {
        Engine::Log::Warning("[DebugMenu] No heroes' save to clear");
        return;
    }
    // Only the save is required: the preferences go in as a raw pointer that may be null.
    HeroTavernTutorial::ClearTavernTutorPrefs(*heroes, prefs.get(), kTavernHero);
}

const std::vector<DebugMethodEntry>& DebugMethods() {
    // Built on the first call and kept until exit, so the returned reference stays valid. Row
    // order is button order.
    static const std::vector<DebugMethodEntry> methods = {
        {"LevelCheck", DebugMethod("Level check"), &RunLevelCheck},
        {"ClearTavernTutorPrefs", DebugMethod("ClearTavernTutorPrefs"), &ClearTavernTutorPrefs},
    };
    return methods;
}

}  // namespace Bowfolk
#endif
