// Listing the slingshot mode's types in a function the composition root calls keeps them in the
// program when the layer is linked as a static library.
#include "slingshot/slingshot_registration.h"

#include "engine/scene/component_registry.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "slingshot/flow/slingshot_game_flow_controller.h"
#include "slingshot/flow/slingshot_global_installer.h"
#include "slingshot/gameplay/ragdoll_rig.h"
#include "slingshot/gameplay/slingshot_camera_follower.h"
#include "slingshot/gameplay/slingshot_ragdoll_contact.h"
#include "slingshot/gameplay/slingshot_ragdoll_controller.h"
#include "slingshot/gameplay/slingshot_shoot_trajectory.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/gameplay/slingshot_stuntman_cloth.h"
#include "slingshot/tools/backpack_animators.h"
#include "slingshot/world/rope_gate.h"
#include "slingshot/screens/go_to_main_game_button.h"
#include "slingshot/screens/go_to_slingshot_game_button.h"
#include "slingshot/screens/open_slingshot_game_screen.h"
#include "slingshot/screens/slingshot_ui_game_screen.h"
#include "slingshot/screens/slingshot_ui_lose_screen.h"
#include "slingshot/screens/slingshot_ui_menu_screen.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_free.h"
#include "slingshot/screens/slingshot_ui_win_screen.h"
#include "slingshot/stand_ins/slingshot_distance_label.h"
#include "slingshot/world/level_saveable_registry.h"
#include "slingshot/world/slingshot_finish.h"
#include "slingshot/world/slingshot_level_marker.h"
#include "slingshot/world/slingshot_level_markers_panel.h"
#include "slingshot/world/slingshot_level_markers_registry.h"
#include "slingshot/world/slingshot_level_prize.h"
#include "slingshot/world/slingshot_level_prize_collector.h"
#include "slingshot/world/slingshot_marker_target.h"
#include "slingshot/world/slingshot_prize_pickup_feedback.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_level_area_parent.h"
#include "slingshot/world/slingshot_level_progress_marker.h"
#include "slingshot/world/slingshot_start.h"
#include "slingshot/world/slingshot_theme_holder.h"
#include "slingshot/screens/slingshot_jetpack_upgrade_button.h"
#include "slingshot/screens/slingshot_upgrade_button.h"
#include "slingshot/screens/slingshot_distance_text.h"
#include "slingshot/screens/slingshot_level_progress_bar.h"
#include "slingshot/screens/slingshot_result_animation.h"
#include "slingshot/screens/slingshot_ui_prize_reward_view.h"
#include "slingshot/screens/slingshot_ui_rewards_result.h"
#include "slingshot/screens/slingshot_tickets_shop_item_view.h"
#include "slingshot/screens/slingshot_ui_open_free_offer_button.h"
#include "slingshot/screens/slingshot_ui_open_paid_offer_button.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_paid.h"
#include "slingshot/screens/joystick_view.h"
#include "slingshot/screens/slingshot_ui_flight_indications.h"
#include "slingshot/screens/slingshot_ui_input_panel.h"
#include "slingshot/screens/slingshot_ui_jetpack_button.h"
#include "slingshot/screens/slingshot_ui_trajectory_widget.h"
#include "slingshot/gameplay/slingshot_last_attempt_body_view.h"
#include "slingshot/tools/branch_spline_mesh.h"
#include "slingshot/tools/mini_game_tile_stepper.h"
#include "slingshot/tools/rope_gate_fake_shot.h"
#if BOWFOLK_DEVELOPMENT
#include "slingshot/tools/slingshot_balance_simulator.h"
#endif

namespace Bowfolk {

// The calls pass no arguments, so the class is known here by its template argument alone, and its
// header has to be included above. A new component of the mode needs both the include and a line
// here. The balance simulator at the end has its include and its call under the same
// BOWFOLK_DEVELOPMENT condition; the two must stay matched, because the call can't compile without
// the declaration.
void RegisterSlingshotComponents(Engine::ComponentRegistry& registry) {
    // The one class here named without the SlingshotGame qualifier: it is found from inside
    // Bowfolk, while the others live in the mode's own namespace.
    registry.Register<OpenSlingshotGameScreen>();
    registry.Register<SlingshotGame::GoToSlingshotGameButton>();
    registry.Register<SlingshotGame::GoToMainGameButton>();
    registry.Register<SlingshotGame::SlingshotUIMenuScreen>();
    registry.Register<SlingshotGame::SlingshotUIGameScreen>();
    registry.Register<SlingshotGame::SlingshotUIWinScreen>();
    registry.Register<SlingshotGame::SlingshotUILoseScreen>();
    registry.Register<SlingshotGame::SlingshotStuntman>();
    registry.Register<SlingshotGame::SlingshotStart>();
    registry.Register<SlingshotGame::SlingshotFinish>();
    registry.Register<SlingshotGame::SlingshotLevelArea>();
    registry.Register<SlingshotGame::SlingshotLevelAreaParent>();
    registry.Register<SlingshotGame::SlingshotLevelProgressMarker>();
    registry.Register<SlingshotGame::SlingshotThemeHolder>();
    registry.Register<SlingshotGame::SlingshotShooter>();
    registry.Register<SlingshotGame::SlingshotShootTrajectory>();
    registry.Register<SlingshotGame::SlingshotUIInputPanel>();
    // Comes from the stand_ins folder and is registered beside SlingshotDistanceText, as a
    // separate component. Dropping the label means removing its include and this line together.
    registry.Register<SlingshotGame::SlingshotDistanceLabel>();
    registry.Register<SlingshotGame::SlingshotGameFlowController>();
    registry.Register<SlingshotGame::RagdollRig>();
    registry.Register<SlingshotGame::SlingshotRagdollContact>();
    registry.Register<SlingshotGame::SlingshotRagdollController>();
    registry.Register<SlingshotGame::SlingshotCameraFollower>();
    registry.Register<SlingshotGame::SlingshotUITicketsOfferFree>();
    // No included header bears the name of this class or of the two after it; they arrive through
    // a header that declares several. An include whose file name matches no line here may
    // therefore still be needed.
    registry.Register<SlingshotGame::SlingshotStuntmanClothSet>();
    registry.Register<SlingshotGame::SlingshotStuntmanUpgradeCloth>();
    registry.Register<SlingshotGame::SlingshotStuntmanLevelUpAnimation>();
    registry.Register<SlingshotGame::SlingshotUIJetpackButton>();
    registry.Register<SlingshotGame::JoystickView>();
    // The two indications are also separate components without a header of their own name, so each
    // needs its own line even where they share a file.
    registry.Register<SlingshotGame::SlingshotUIFlightControlIndication>();
    registry.Register<SlingshotGame::SlingshotUIJetpackIndication>();
    registry.Register<SlingshotGame::SlingshotUITrajectoryWidget>();
    registry.Register<SlingshotGame::RopeGate>();
    // The rope mesh and the gate's skin and level-up animation are registered apart from RopeGate:
    // listing the gate does not list the components that go with it.
    registry.Register<SlingshotGame::SlingshotRopeMesh>();
    registry.Register<SlingshotGame::SlingshotRopeGateUpgradeSkin>();
    registry.Register<SlingshotGame::SlingshotRopeGateLevelUpAnimation>();
    // The two backpack animators are listed one by one; there is no common entry that would cover
    // a further animator added beside them.
    registry.Register<SlingshotGame::BackpackPropellerAnimator>();
    registry.Register<SlingshotGame::ButterflyBackpackWingAnimator>();
    registry.Register<SlingshotGame::SlingshotJetpackUpgradeButton>();
    registry.Register<SlingshotGame::SlingshotUpgradeButton>();
    registry.Register<SlingshotGame::SlingshotResultAnimation>();
    registry.Register<SlingshotGame::SlingshotDistanceText>();
    registry.Register<SlingshotGame::SlingshotLevelProgressBar>();
    registry.Register<SlingshotGame::SlingshotUIRewardsResult>();
    registry.Register<SlingshotGame::SlingshotUIPrizeRewardView>();
    registry.Register<SlingshotGame::SlingshotTicketsShopItemView>();
    registry.Register<SlingshotGame::SlingshotUITicketsOfferPaid>();
    registry.Register<SlingshotGame::SlingshotUIOpenFreeOfferButton>();
    registry.Register<SlingshotGame::SlingshotUIOpenPaidOfferButton>();
    registry.Register<SlingshotGame::LevelSaveableRegistry>();
    registry.Register<SlingshotGame::SlingshotLevelPrize>();
    registry.Register<SlingshotGame::SlingshotLevelPrizeCollector>();
    registry.Register<SlingshotGame::SlingshotPrizePickupFeedback>();
    registry.Register<SlingshotGame::SlingshotMarkerTarget>();
    registry.Register<SlingshotGame::SlingshotLevelMarkersRegistry>();
    registry.Register<SlingshotGame::SlingshotLevelMarker>();
    registry.Register<SlingshotGame::SlingshotLevelMarkersPanel>();
    registry.Register<SlingshotGame::SlingshotLastAttemptBodyView>();
    registry.Register<SlingshotGame::BranchSplineMesh>();
    registry.Register<SlingshotGame::RopeGateFakeShot>();
    registry.Register<SlingshotGame::MiniGameTileStepper>();
    // The two root components are registered in their own right, separately from
    // MiniGameTileStepper above, and have no include named after them.
    registry.Register<SlingshotGame::MiniGameTileSequenceRoot>();
    registry.Register<SlingshotGame::MiniGameDistanceFlagRoot>();
#if BOWFOLK_DEVELOPMENT
    // The designers' balance simulator: placed by development builds alone.
    registry.Register<SlingshotGame::SlingshotBalanceSimulator>();
#endif
}

// Kept apart from the component list because it fills a different catalogue. The installer's place
// is given by a named ModuleOrder value, so the number is defined with the other modules' order
// and not in this function.
void RegisterSlingshotModules(Thornvale::Core::ModuleCatalog& catalog) {
    catalog.Add<SlingshotGame::SlingshotGlobalInstaller>(
        Thornvale::Core::ModuleOrder::SlingshotGlobalInstaller);
}

}  // namespace Bowfolk
