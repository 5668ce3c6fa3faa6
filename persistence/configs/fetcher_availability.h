#pragma once
#include <memory>
#include <string_view>

#include "engine/di/fwd.h"
#include "framework/services/player_prefs_stored_value.h"

namespace Thornvale::Configs::Availability {

// The switch that decides whether the remote-configuration service is asked at all; kept in
// the preferences as "local:configs.fetcher" ("True" or "False"), on by default.
class FetcherAvailability {
public:
    static constexpr std::string_view Key = "configs.fetcher";

    explicit FetcherAvailability(Engine::Injector& injector);
    // The preferences must outlive the switch.
    explicit FetcherAvailability(std::shared_ptr<Engine::Prefs> prefs);

    bool IsAvailable() const { return isAvailable.Value(); }
    // Stores the new value at once; the pipeline sees it the next time it asks.
    void SetIsAvailable(bool value) { isAvailable.SetValue(value); }
    void Toggle(bool available) { SetIsAvailable(available); }

private:
    std::shared_ptr<Engine::Prefs> prefs_;
    Utils::PlayerPrefsStoredValue<bool> isAvailable;
};

}  // namespace Thornvale::Configs::Availability
