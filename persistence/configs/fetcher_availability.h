#pragma once
#include <memory>
#include <string_view>

#include "engine/di/fwd.h"

namespace Engine {
class Prefs;
}

namespace Thornvale::Configs::Availability {

// The switch that decides whether the remote-configuration service is asked at all; kept in
// the preferences as "local:configs.fetcher" ("True" or "False"), on by default.
class FetcherAvailability {
public:
    static constexpr std::string_view Key = "configs.fetcher";
    static constexpr std::string_view FullKey = "local:configs.fetcher";

    explicit FetcherAvailability(Engine::Injector& injector);
    explicit FetcherAvailability(std::shared_ptr<Engine::Prefs> prefs);

    bool IsAvailable() const { return isAvailable_; }
    // Stores the new value at once; the pipeline sees it the next time it asks.
    void SetIsAvailable(bool value);
    void Toggle(bool isAvailable) { SetIsAvailable(isAvailable); }

private:
    void Restore();

    std::shared_ptr<Engine::Prefs> prefs_;
    bool isAvailable_ = true;
};

}  // namespace Thornvale::Configs::Availability
