/*
 * Builds the remote-fetch switch over the preferences, either injected or passed in directly.
 */
#include "persistence/configs/fetcher_availability.h"

#include <string>

#include "engine/di/injector.h"

namespace Thornvale::Configs::Availability {

FetcherAvailability::FetcherAvailability(Engine::Injector& injector)
    : FetcherAvailability(injector.Get<Engine::Prefs>()) {}

// prefs_ is declared before isAvailable, so it is already set when dereferenced here; the pointer
// must not be null.
FetcherAvailability::FetcherAvailability(std::shared_ptr<Engine::Prefs> prefs)
    : prefs_(std::move(prefs)), isAvailable(*prefs_, std::string(Key), true) {}

}  // namespace Thornvale::Configs::Availability
