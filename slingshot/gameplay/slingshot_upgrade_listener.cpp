/*
 * Ties an upgrade's level-ups to a look's animation: injection supplies the service, the start
 * subscribes and destruction unsubscribes. A service handed over after the start is subscribed to
 * at once; one handed over earlier waits for it.
 */
#include "slingshot/gameplay/slingshot_upgrade_listener.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "slingshot/gameplay/slingshot_stuntman_cloth.h"

namespace SlingshotGame {

void SlingshotLevelUpPop::Inject(Engine::Injector& injector) {
    UpgradesService_.Use(injector.TryGet<ISlingshotUpgradesService>());
}

void SlingshotLevelUpPop::Use(std::shared_ptr<ISlingshotUpgradesService> upgrades) {
    UpgradesService_.Use(std::move(upgrades));
    if (HasStarted()) Listen();
}

void SlingshotLevelUpPop::Start() {
    Listen();
}

void SlingshotLevelUpPop::Listen() {
    UpgradesService_.Listen([this] {
        // With a milestone step of 5, level 10 plays the tier effect and level 11 the ordinary
        // one.
        if (UpgradesService_.IsNewTier())
            PlayTierUpgradeAnimation();
        else
            PlayAnimation();
    });
}

void SlingshotLevelUpPop::OnDestroy() {
    UpgradesService_.Stop();
}

void SlingshotLevelUpPop::Pop() {
    if (upgradeAnimation_.IsActive()) upgradeAnimation_.Kill(true);
    upgradeAnimation_ = PlaySlingshotPop(gameObject());
}

}  // namespace SlingshotGame
