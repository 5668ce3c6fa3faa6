#include "persistence/configs/fetcher_availability.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"

namespace Thornvale::Configs::Availability {

namespace {

// "True" or "False" in any letter case, blanks around ignored, as the stored values read bools.
bool ParseBool(std::string text, bool& out) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") {
        out = true;
        return true;
    }
    if (text == "false") {
        out = false;
        return true;
    }
    return false;
}

}  // namespace

FetcherAvailability::FetcherAvailability(Engine::Injector& injector)
    : FetcherAvailability(injector.Get<Engine::Prefs>()) {}

FetcherAvailability::FetcherAvailability(std::shared_ptr<Engine::Prefs> prefs) : prefs_(std::move(prefs)) {
    Restore();
}

void FetcherAvailability::Restore() {
    if (!prefs_) return;
    if (!prefs_->HasKey(FullKey)) {
        SetIsAvailable(true);
        return;
    }
    bool stored = true;
    if (ParseBool(prefs_->GetString(FullKey), stored)) {
        isAvailable_ = stored;
        return;
    }
    Engine::Log::Error("[FetcherAvailability] The stored fetch switch '{}' is not a bool; fetching stays on",
                       prefs_->GetString(FullKey));
    SetIsAvailable(true);
}

void FetcherAvailability::SetIsAvailable(bool value) {
    isAvailable_ = value;
    if (prefs_) prefs_->SetString(FullKey, value ? "True" : "False");
}

}  // namespace Thornvale::Configs::Availability
