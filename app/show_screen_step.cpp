/*
 * Builds the reader for a script step that opens a screen by name. The work is split in two:
 * reading checks the JSON and picks an opener from a fixed table, and running, later, looks up the
 * world and its controllers and calls that opener. Mistakes in the step are thus reported through
 * error when it is read, while a missing world or controller is reported by the string that run
 * returns.
 */
#include "app/show_screen_step.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "engine/core/world.h"
#include "framework/ui/network_problem_popup.h"
#include "framework/ui/no_internet_popup.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_exit_screen.h"
#include "framework/ui/ui_menu_screen.h"
#include "screens/menu/ui_settings_popup.h"
#include "screens/offers/ui_in_app_popup.h"
#include "screens/offers/ui_shop_screen.h"
#include "screens/results/daily_reward_screen.h"
#include "screens/results/start_buffs_screen.h"
#include "services/consent_social_profile/consent/consent_registration.h"

namespace Bowfolk {
namespace {

using Thornvale::UI::UIController;
using Opener = void (*)(UIController&);

// Gives each screen type a plain function of the same signature, so that one table can hold them
// all. The controller creates and shows the screen; nothing is waited for here.
template <typename T>
void Open(UIController& controller) {
    controller.AddAndShowAsync<T>();
}

// The screens of the game's screen list, by class name.
const std::map<std::string, Opener, std::less<>>& Screens() {
    // Built on the first call and kept for the life of the program, so the iterators taken from it
    // stay valid. A new screen needs a line here; one with its own way of opening can name its own
    // function, as GDPRWindow does.
    static const std::map<std::string, Opener, std::less<>> screens{
        {"UISettingsPopup", &Open<Bowfolk::UISettingsPopup>},
        {"UIMenuScreen", &Open<Thornvale::UI::UIMenuScreen>},
        {"UIExitScreen", &Open<Thornvale::UI::UIExitScreen>},
        {"NoInternetPopup", &Open<Thornvale::UI::NoInternetPopup>},
        {"NetworkProblemPopup", &Open<Thornvale::UI::NetworkProblemPopup>},
        {"StartBuffsScreen", &Open<Bowfolk::StartBuffsScreen>},
        {"UIShopScreen", &Open<Bowfolk::UIShopScreen>},
        {"DailyRewardScreen", &Open<Bowfolk::DailyRewardScreen>},
        {"UIInAppPopup", &Open<Bowfolk::UIInAppPopup>},
        {"GDPRWindow", &UCM::OpenGdprWindow},
    };
    return screens;
}

}  // namespace

Engine::CustomStepReader ShowScreenStep(std::function<Engine::World*()> world) {
    return [world = std::move(world)](const nlohmann::json& step,
                                      std::string& error) -> std::optional<Engine::CustomScriptStep> {
        // A misspelt member is refused, not ignored: "scren" gives the error unknown member
        // "scren".
        for (const auto& [key, value] : step.items())
            if (key != "step" && key != "note" && key != "screen") {
                error = fmt::format("unknown member \"{}\"", key);
                return std::nullopt;
            }
        // A missing name, one that is not a string and an unknown one all end at end() and share
        // one error. contains comes first because a const JSON object must not be indexed with an
        // absent key.
        const auto it = step.contains("screen") && step["screen"].is_string()
                            ? Screens().find(step["screen"].get<std::string>())
                            : Screens().end();
        if (it == Screens().end()) {
            std::string names;
            // The map is sorted, so the error lists the names in alphabetical order.
            for (const auto& [name, open] : Screens()) names += (names.empty() ? "" : ", ") + name;
            error = fmt::format("needs a \"screen\": one of {}", names);
            return std::nullopt;
        }
        Engine::CustomScriptStep custom;
        custom.description = "showScreen " + it->first;
        // Captures the getter, not a world pointer, so the world is the one running when the step
        // runs. An empty result means the opener was called; other text says why it was not.
        custom.run = [world, open = it->second]() -> std::string {
            Engine::World* w = world();
            // The latest scene's controller: the loader's goes with its scene.
            const auto controllers = w ? w->FindObjectsOfType<UIController>() : std::vector<UIController*>{};
            if (controllers.empty()) return "there is no screen controller in the scene";
            open(*controllers.back());
            return {};
        };
        return custom;
    };
}

}  // namespace Bowfolk
