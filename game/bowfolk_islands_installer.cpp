/*
 * Hands the islands scene's own objects to its container. The constructor names five fields, scene
 * data fills them, and InstallBindings looks each one up by the same name, so a name spelled
 * differently in the two places leaves its component unbound.
 */
#include "game/bowfolk_islands_installer.h"

#include "economy/chests/chest_opening_ui_actor.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/ui_controller.h"
#include "meta/islands/islands_clouds.h"
#include "meta/islands/islands_map.h"
#include "meta/islands/islands_traveler.h"
#include "meta/meta_registration.h"

namespace Bowfolk {

BowfolkIslandsInstaller::BowfolkIslandsInstaller()
    : BowfolkSceneInstaller(
          {"islandsMap", "islandsTraveler", "islandsClouds", "uiController", "soundManager"}) {}

void BowfolkIslandsInstaller::InstallBindings(Engine::DiContainer& container) {
    using Bowfolk::SoundManager;
    BindField<IslandsMap>(container, "islandsMap");
    BindField<IslandsTraveler>(container, "islandsTraveler");
    BindSwitchIslandsService(container);
    BindField<IslandsClouds>(container, "islandsClouds");
    BindField<Thornvale::UI::UIController>(container, "uiController");
    // SoundManager appears twice because contracts replace the default of binding T as itself;
    // without the second one, only IInitializable would lead to it.
    BindField<SoundManager, SoundManager, Engine::IInitializable>(container, "soundManager");
    // The islands map waits for the chest screen's end, so the actor is bound as itself too.
    Bowfolk::BindChestOpeningUIActor(container, true);
}

}  // namespace Bowfolk
