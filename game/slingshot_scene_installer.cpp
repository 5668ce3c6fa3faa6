#include "game/slingshot_scene_installer.h"

#include "engine/di/lifecycle_interfaces.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "framework/ui/ui_controller.h"
#include "slingshot/flow/slingshot_game_flow_controller.h"
#include "slingshot/flow/slingshot_global_installer.h"
#include "slingshot/gameplay/slingshot_camera_follower.h"
#include "slingshot/gameplay/slingshot_shoot_trajectory.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#if BOWFOLK_DEVELOPMENT
#include "services/consent_social_profile/debug/level_debug.h"
#include "slingshot/flow/slingshot_balance_simulator_placer.h"
#endif

namespace SlingshotGame {

SlingshotSceneInstaller::SlingshotSceneInstaller()
    : BowfolkSceneInstaller({"uiController", "soundManager", "tapticManager", "shootTrajectory", "shooter",
                             "cameraFollower", "gameFlowController"}) {}

void SlingshotSceneInstaller::InstallBindings(Engine::DiContainer& container) {
    BindSlingshotGameSettings(container);
    BindField<Thornvale::UI::UIController>(container, "uiController");
    // The shot's and the landing's sounds play through the scene's own manager, since the main
    // game's went with its scene.
    BindField<Bowfolk::SoundManager, Bowfolk::SoundManager, Engine::IInitializable>(container, "soundManager");
    // The shot's vibrations (aim, launch, fall) play through the scene's own manager.
    BindField<Bowfolk::TapticManager, Bowfolk::TapticManager, Engine::IInitializable>(container,
                                                                                      "tapticManager");
    // The scene's objects, which inject themselves; bound so the scene's services can reach them.
    BindField<SlingshotShootTrajectory>(container, "shootTrajectory");
    BindField<SlingshotShooter>(container, "shooter");
    BindField<SlingshotCameraFollower>(container, "cameraFollower");
    BindField<SlingshotGameFlowController>(container, "gameFlowController");
    BindSlingshotSceneServices(container);
#if BOWFOLK_DEVELOPMENT
    // The level's Fail and Complete buttons on the screen canvas: development builds only.
    Bowfolk::BindLevelDebugPlacer(container);
    // The balance simulator that compares every launch with its prediction.
    BindSlingshotBalanceSimulatorPlacer(container);
#endif
}

}  // namespace SlingshotGame
