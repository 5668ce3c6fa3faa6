/*
 * Turns the end of a shot into one result: the distance is recorded, its coins are paid, and a
 * completing or failing signal is fired for the result chains. A settled shot and a forced end
 * both go through Settle, and the settled_ flag lets only the first of them count. ResetAttempt,
 * run when the completed or failed signal comes back, clears that flag and readies the finish and
 * the shooter for the next launch. The shooter and the level are looked up through providers at
 * each use, since the level can be replaced between attempts.
 */
#include "slingshot/flow/slingshot_game_flow_controller.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_backpack.h"
#include "economy/contracts/money.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/i_slingshot_level_progress_service.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_body_pose.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/gameplay/slingshot_stuntman_cloth.h"
#include "slingshot/services/slingshot_prizes_service.h"
#include "slingshot/world/slingshot_finish.h"
#include "slingshot/world/slingshot_level_area.h"

namespace SlingshotGame {

// Rounds down twice, and the first rounding matters: 12.7 m at an income of 1.5 pays 12 × 1.5 =
// 18, where 12.7 × 1.5 = 19.05 would pay 19.
int SlingshotGameFlowController::DistanceIncome(float distance, float income) {
    // The int32 maximum has no exact float, so this becomes 2147483648. The >= test below
    // therefore catches every product that the final cast could not hold.
    constexpr float kMaxInt = static_cast<float>(std::numeric_limits<int32_t>::max());
    if (!std::isfinite(distance) || !std::isfinite(income)) return 0;
    // The metres are held to the int32 range before the conversion, which would overflow.
    const float metres = std::floor(std::clamp(distance, 0.0f, 2147483520.0f));
    // The upper bound of the clamp is the largest float below 2^31, so this cast always fits. A
    // negative distance has become 0 by now.
    const int32_t whole = static_cast<int32_t>(metres);
    const float product = static_cast<float>(whole) * income;
    // A product that overflows to infinity pays nothing, while a finite one beyond the int range
    // is capped by the next test.
    if (!std::isfinite(product) || product <= 0.0f) return 0;
    if (product >= kMaxInt) return std::numeric_limits<int32_t>::max();
    return static_cast<int>(std::floor(product));
}

void SlingshotGameFlowController::Inject(Engine::Injector& injector) {
    Services s;
    s.SignalBus = &injector.container().signalBus();
    s.Shooter = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
    s.LevelParent = injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>();
    s.Backpack = injector.TryGet<Thornvale::Wallet::IBackpack>();
    s.Upgrades = injector.TryGet<ISlingshotUpgradesService>();
    s.LevelProgress = injector.TryGet<ISlingshotLevelProgressService>();
    s.LevelProvider = injector.TryGet<ISlingshotLevelProvider>();
    s_ = std::move(s);
}

void SlingshotGameFlowController::Start() {
    if (!s_.SignalBus) return;
    Engine::SignalBus& bus = *s_.SignalBus;
    // The handlers capture this, so their connections are kept in subscriptions_ and dropped in
    // OnDestroy.
    subscriptions_.push_back(bus.Subscribe<SlingshotShotSettled>([this] { OnShotSettled(); }));
    subscriptions_.push_back(bus.Subscribe<SlingshotLevelFailed>([this] { ResetAttempt(); }));
    subscriptions_.push_back(bus.Subscribe<SlingshotLevelCompleted>([this] { ResetAttempt(); }));
}

void SlingshotGameFlowController::OnDestroy() {
    subscriptions_.clear();
}

SlingshotShooter* SlingshotGameFlowController::Shooter() const {
    return s_.Shooter ? s_.Shooter->instance() : nullptr;
}

// An empty value leaves the decision to the finish; EndAttempt passes a bool, which overrules it.
void SlingshotGameFlowController::OnShotSettled() { Settle(std::nullopt); }

void SlingshotGameFlowController::EndAttempt(bool completing) { Settle(completing); }

void SlingshotGameFlowController::Settle(std::optional<bool> completing) {
    // A second end of the same attempt, such as a shot settling after EndAttempt, must not record
    // or pay again. The flag is set before any signal is fired, so a handler that ends the attempt
    // once more returns here too.
    if (settled_) return;
    settled_ = true;
    const SlingshotShooter* shooter = Shooter();
    const float distance = shooter ? shooter->DistanceTravelled() : 0.0f;
    const bool flightControlUsed = shooter && shooter->HasUsedFlightControl();
    // The pose is captured before the distance joins the progress, which keeps it with it.
    if (s_.LevelProgress) s_.LevelProgress->RegisterDistance(distance, CaptureBody());

    const float income = s_.Upgrades ? s_.Upgrades->UpgradeFor(SlingshotUpgradeType::Income).Value : 0.0f;
    // Stored before the signal goes out, so that its handlers can already read LastReward. Without
    // a shooter or an upgrades service the reward is 0.
    lastReward_ = DistanceIncome(distance, income);
    using namespace Thornvale::Wallet;
    if (s_.Backpack)
        s_.Backpack->Add(Money(CurrencyInstance<SlingshotCoin>(), Amount(lastReward_)),
                         SlingshotRewardSources::Distance);

    ISlingshotLevelAreaParent* parent = s_.LevelParent ? s_.LevelParent->instance() : nullptr;
    SlingshotLevelArea* level = parent ? parent->Level() : nullptr;
    const SlingshotFinish* finish = level ? level->Finish() : nullptr;
    if (!s_.SignalBus) return;
    // A missing level or finish counts as not reached, so a settled shot then fails.
    if (completing.value_or(finish && finish->Reached()))
        s_.SignalBus->Fire(SlingshotLevelCompleting(distance, flightControlUsed));
    else
        s_.SignalBus->Fire(SlingshotLevelFailing(distance, flightControlUsed));
}

std::optional<SlingshotAttemptBodyData> SlingshotGameFlowController::CaptureBody() const {
    const SlingshotShooter* shooter = Shooter();
    const SlingshotStuntman* stuntman = shooter ? shooter->Stuntman() : nullptr;
    ISlingshotLevelAreaParent* parent = s_.LevelParent ? s_.LevelParent->instance() : nullptr;
    const SlingshotLevelArea* level = parent ? parent->Level() : nullptr;
    // The pose is taken relative to the level's transform, so it needs both the stuntman and the
    // level.
    if (!stuntman || !level) return std::nullopt;
    const int levelNumber = s_.LevelProvider ? s_.LevelProvider->CurrentLevelNumber() : 1;
    const int aerodynamics = s_.Upgrades ? s_.Upgrades->UpgradeFor(SlingshotUpgradeType::Aerodynamics).Level : 0;
    const auto* cloth = stuntman->gameObject().GetComponent<SlingshotStuntmanUpgradeCloth>();
    return SlingshotBodyPose::Capture(stuntman->transform(), level->transform(), levelNumber, aerodynamics,
                                      cloth ? cloth->CurrentClothIndex() : 0);
}

void SlingshotGameFlowController::ResetAttempt() {
    settled_ = false;
    lastReward_ = 0;
    ISlingshotLevelAreaParent* parent = s_.LevelParent ? s_.LevelParent->instance() : nullptr;
    // Settle reads the finish's Reached, so the finish is reset along with the flag; a finish
    // reached in this attempt must not decide the next one.
    if (SlingshotLevelArea* level = parent ? parent->Level() : nullptr)
        if (SlingshotFinish* finish = level->Finish()) finish->ResetFinish();
    if (SlingshotShooter* shooter = Shooter()) shooter->ResetAttempt();
}

}  // namespace SlingshotGame
