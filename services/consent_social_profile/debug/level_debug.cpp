/*
 * Lets a developer end a running slingshot attempt from two buttons, in development builds only.
 * LevelDebugPlacer puts the buttons' template under the screen controller when its container
 * initializes. LevelDebug then subscribes to the clicks in Start, and both buttons lead to End,
 * which checks the scene and the shooter's state before it passes the outcome to the flow
 * controller.
 */
#include "services/consent_social_profile/debug/level_debug.h"

#if BOWFOLK_DEVELOPMENT
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "slingshot/flow/slingshot_game_flow_controller.h"
#include "slingshot/gameplay/slingshot_shooter.h"

namespace Bowfolk {

bool LevelDebug::IsSlingshotScene(const Engine::World& world) {
    return world.activeScene().name() == kSlingshotScene;
}

void LevelDebug::Inject(Engine::Injector& injector) {
    shooter_ = injector.TryGet<Thornvale::Core::IProvider<SlingshotGame::SlingshotShooter>>();
    flow_ = injector.TryGet<SlingshotGame::SlingshotGameFlowController>();
}

void LevelDebug::Visit(Engine::FieldVisitor& v) {
    v.Field("failButton", failButton);
    v.Field("completeButton", completeButton);
}

void LevelDebug::Start() {
    // Either button may be absent from the template; the other still works.
    if (failButton) failClicked_ = failButton->onClick().Subscribe([this] { Fail(); });
    if (completeButton) completeClicked_ = completeButton->onClick().Subscribe([this] { Complete(); });
}

void LevelDebug::OnDestroy() {
    // The click callbacks capture this component, so their connections are let go when it is
    // destroyed.
    failClicked_ = {};
    completeClicked_ = {};
}

bool LevelDebug::Fail() { return End(false); }
bool LevelDebug::Complete() { return End(true); }

bool LevelDebug::End(bool completing) {
    const char* what = completing ? "Complete" : "Fail";
    if (!IsSlingshotScene(world())) {
        Engine::Log::Warning("[LevelDebug] {} works on the slingshot scene only", what);
        return false;
    }
    // The shooter is asked of its provider at each click instead of being kept, so a shooter that
    // appears after injection is still found.
    const SlingshotGame::SlingshotShooter* shooter = shooter_ ? shooter_->instance() : nullptr;
    using State = SlingshotGame::SlingshotShooterState;
    // Before the launch there is no attempt to end: nothing was spent or flown yet.
    if (!shooter || !flow_ || (shooter->State() != State::Flying && shooter->State() != State::Finished)) {
        Engine::Log::Warning("[LevelDebug] {}: no attempt is running", what);
        return false;
    }
    flow_->EndAttempt(completing);
    return true;
}

LevelDebugPlacer::LevelDebugPlacer(Engine::Injector& injector) : container_(&injector.container()) {}

void LevelDebugPlacer::Initialize() {
    // The controller is resolved from this placer's own container. Without one there is no parent
    // for the buttons, which is reported as a warning and leaves the scene as it was.
    auto controller = container_->TryResolve<Thornvale::UI::UIController>();
    if (!controller) {
        Engine::Log::Warning("[LevelDebugPlacer] The scene has no screen controller; no level buttons");
        return;
    }
    if (!container_->InstantiateTemplate(kTemplate, &controller->transform()))
        Engine::Log::Error("[LevelDebugPlacer] The level buttons '{}' could not be made", kTemplate);
}

void BindLevelDebugPlacer(Engine::DiContainer& container) {
    // Binding under IInitializable is what gets Initialize called; nothing has to ask for the
    // placer by its class.
    container.Bind<Engine::IInitializable>().To<LevelDebugPlacer>().AsSingle();
}

}  // namespace Bowfolk
#endif
