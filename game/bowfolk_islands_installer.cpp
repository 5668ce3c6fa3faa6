#include "game/bowfolk_islands_installer.h"

#include "economy/chests/chest_opening_ui_actor.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

BowfolkIslandsInstaller::BowfolkIslandsInstaller()
    : BowfolkSceneInstaller(
          {"islandsMap", "islandsTraveler", "islandsClouds", "uiController", "soundManager"}) {}

void BowfolkIslandsInstaller::InstallBindings(Engine::DiContainer& container) {
    using Thornvale::Sound::SoundManager;
    // IslandsMap (field islandsMap): comes with the meta flow
    // IslandsTraveler (field islandsTraveler): comes with the meta flow
    // SwitchIslandsService: comes with the meta flow
    // IslandsClouds (field islandsClouds): comes with the meta flow
    BindField<Thornvale::UI::UIController>(container, "uiController");
    BindField<SoundManager, SoundManager, Engine::IInitializable>(container, "soundManager");
    // The islands map waits for the chest screen's end, so the actor is bound as itself too.
    Chests::BindChestOpeningUIActor(container, true);
}

}  // namespace Bowfolk
