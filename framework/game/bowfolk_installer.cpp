/*
 * Fills a container from the project rows in three stretches, declares the game's signals on its
 * bus between them, and supplies an initializer that adds debug options. The initializer has two
 * steps: Inject looks up its services and Prepare uses what Inject stored. Each of those services
 * may be absent, and Prepare checks for each before using it.
 */
#include "framework/game/bowfolk_installer.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/routines/tasks.h"
#include "framework/game/bowfolk_bindings.h"
#include "framework/game/game_signals.h"
#include "framework/tools/debug/debug_options_router.h"
#include "persistence/contracts/i_debug_switches.h"

namespace Bowfolk {
namespace {

void NoteMissing(std::vector<std::string_view>& all, std::vector<std::string_view> more) {
    all.insert(all.end(), more.begin(), more.end());
}

}  // namespace

void BowfolkInstaller::InstallBindings(Engine::DiContainer& container) {
    using Row = BowfolkBinding;
    // The three ranges must meet without a gap or an overlap. PlayerStatsService stands directly
    // before Notifications, and FeatureUnlocks directly before EntryPopupsChain. A row added
    // between either pair would fall in no range, so it would be neither installed nor reported as
    // missing.
    std::vector<std::string_view> missing;
    // Settings, saves and services up to the notifications, whose signals come with them.
    NoteMissing(missing,
                BowfolkBindings::InstallProject(container, Row::GameTimersSettings, Row::PlayerStatsService));
    DeclareNotificationSignals(container.signalBus());
    NoteMissing(missing, BowfolkBindings::InstallProject(container, Row::Notifications, Row::FeatureUnlocks));
    DeclareMainGameSignals(container.signalBus());
    // The flows, once their signals exist; then the reward particles.
    NoteMissing(missing,
                BowfolkBindings::InstallProject(container, Row::EntryPopupsChain, Row::RewardParticles));
    if (!missing.empty())
        Engine::Log::Info("[BowfolkInstaller] {} of {} bindings wait for their subsystems: {}",
                          missing.size(), static_cast<int>(Row::Count), fmt::join(missing, ", "));
}

std::shared_ptr<Thornvale::Core::IModuleInitializer> BowfolkInstaller::moduleInitializer() {
    return std::make_shared<Initializer>();
}

void BowfolkInstaller::Initializer::Inject(Engine::Injector& injector) {
    DebugOptionsRouter = injector.TryGet<Thornvale::DebugPanel::DebugOptionsRouter>();
    DebugConfig = injector.TryGet<IDebugSwitches>();
    // Only the result of get() is stored and the local handle is let go, so the world must outlive
    // both this object's use of it and the frame-rate callback's.
    if (auto world = injector.TryGet<Engine::World>()) world_ = world.get();
}

Engine::Task<void> BowfolkInstaller::Initializer::Prepare() {
    using namespace Thornvale::DebugPanel;
    if (DebugOptionsRouter) {
        auto overlay = std::make_shared<ToggleOption>();
        overlay->Name = std::string(kOverlayOption);
        // The overlay starts on only if the switches exist and report it enabled; without them it
        // starts off.
        overlay->Default = DebugConfig && DebugConfig->overlayIsEnabled();
        // The callbacks capture their own copy of the member instead of this, so they do not
        // depend on the initializer still existing when an option changes.
        overlay->OnValueChanged = [switches = DebugConfig](bool value) {
            if (switches) switches->ChangeOverlayState(value);
        };
        DebugOptionsRouter->AddOption(overlay);

        auto focusEnemy = std::make_shared<ToggleOption>();
        focusEnemy->Name = std::string(kFocusEnemyOption);
        focusEnemy->Default = false;
        // Unlike the other two options, this one clears Saveable, and it starts off whatever the
        // switches hold.
        focusEnemy->Saveable = false;
        focusEnemy->OnValueChanged = [switches = DebugConfig](bool value) {
            if (switches) switches->SetFocusEnemy(value);
        };
        DebugOptionsRouter->AddOption(focusEnemy);

        auto frameRate = std::make_shared<FloatOption>();
        frameRate->Name = std::string(kTargetFrameRateOption);
        frameRate->Min = 1.0f;
        frameRate->Max = 60.0f;
        frameRate->Default = 60.0f;
        // A value of 59.9 sets a target of 59, and the minimum of 1 keeps the target from reaching
        // 0.
        frameRate->OnValueChanged = [world = world_](float value) {
            if (world)
                world->time().SetTargetFrameRate(
                    Engine::Mathf::SaturateToInt(value));  // truncates, saturating
        };
        DebugOptionsRouter->AddOption(frameRate);
    } else {
        Engine::Log::Warning(
            "[BowfolkInstaller] No debug options router is bound; the game's debug options are left out");
    }
    // With no world there is no frame to wait for, so the task ends without waiting. The wait does
    // not depend on whether the options were added.
    if (world_) {
        Engine::Task<void> frame = Engine::Tasks::NextFrame(*world_);
        co_await frame;
    }
}

}  // namespace Bowfolk
