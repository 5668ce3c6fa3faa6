#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/io/prefs.h"
#include "framework/services/player_prefs_stored_value.h"

namespace Thornvale::Utils {

// Knows whether this is the first launch of the install: true from a fresh install's first start
// until that start finishes its start-up sequence (TechnicalInitializationFinish), false ever
// after. Kept under "local:IsFirstLaunch"; an app that ends before start-up finishes counts as a
// first launch again next time.
class ApplicationInfoTracker : public Engine::IInitializable, public Engine::IDisposable {
public:
    // Takes the signal bus and Engine::Prefs; reads (or on a fresh install writes) the flag.
    explicit ApplicationInfoTracker(Engine::Injector& injector);
    ApplicationInfoTracker(std::shared_ptr<Engine::SignalBus> signalBus, Engine::Prefs& prefs);

    bool IsFirstLaunch() const { return isFirstLaunch_.Value(); }

    // Listens for the end of start-up.
    void Initialize() override;
    void Dispose() override;
    void OnTechnicalInitializationFinish();

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
    PlayerPrefsStoredValue<bool> isFirstLaunch_;
    Engine::Connection onTechnicalInitializationFinish_;
};

}  // namespace Thornvale::Utils
