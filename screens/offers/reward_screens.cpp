/*
 * Answers questions about the open screens and shows the get-Davizer popup through the UI
 * controller. The controller is fetched from the provider on every call and not stored, so each
 * call works with the current one. Without a controller the queries return false, UpdateNodes does
 * nothing and the popup gives a default answer.
 */
#include "screens/offers/reward_screens.h"

#include "engine/core/ref.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "screens/offers/get_davizer_popup.h"

namespace Bowfolk {

RewardScreens::RewardScreens(std::shared_ptr<Controllers> controllers)
    : controllers_(std::move(controllers)) {}

RewardScreens::RewardScreens(Engine::Injector& injector) : RewardScreens(injector.TryGet<Controllers>()) {}

bool RewardScreens::HasController() const {
    return controllers_ && controllers_->instance();
}

bool RewardScreens::IsScreenOpen(std::string_view screenKey) const {
    Thornvale::UI::UIController* controller = controllers_ ? controllers_->instance() : nullptr;
    if (!controller) return false;
    // The game's screens carry their namespace ("Bowfolk::UIMenuScreen"); the key is the bare name.
    for (Thornvale::UI::UIScreen* screen : controller->ActiveScreens()) {
        if (!screen) continue;
        // For "Bowfolk::UIMenuScreen" the last "::" is at index 7, so 9 characters are dropped and
        // "UIMenuScreen" is compared. A name without "::" is compared whole, and the match is
        // exact.
        std::string_view name = screen->TypeName();
        if (const size_t colons = name.rfind("::"); colons != std::string_view::npos)
            name.remove_prefix(colons + 2);
        if (name == screenKey) return true;
    }
    return false;
}

void RewardScreens::UpdateNodes() {
    if (Thornvale::UI::UIController* controller = controllers_ ? controllers_->instance() : nullptr)
        controller->UpdateNodes();
}

Engine::Task<Bowfolk::Davizer::GetDavizerAnswer> RewardScreens::ShowGetDavizerPopup() {
    return ShowPopup(controllers_);
}

// Static, with the provider taken by value: the coroutine holds its own share of it and never
// touches the RewardScreens object, which may be gone by the time the player answers.
Engine::Task<Bowfolk::Davizer::GetDavizerAnswer> RewardScreens::ShowPopup(
    std::shared_ptr<Controllers> controllers) {
    Thornvale::UI::UIController* controller = controllers ? controllers->instance() : nullptr;
    if (!controller) co_return Bowfolk::Davizer::GetDavizerAnswer{};
    ::UI::Screens::GetDavizerPopup* popup =
        co_await controller->AddScreenAsync<::UI::Screens::GetDavizerPopup>();
    if (!popup) co_return Bowfolk::Davizer::GetDavizerAnswer{};
    // The raw pointer may go stale during the wait below, so the popup is reached through this
    // reference afterwards. If it is gone, closedImmediately keeps its default.
    const Engine::Ref<::UI::Screens::GetDavizerPopup> ref(popup);
    controller->ShowScreen(popup);
    Bowfolk::Davizer::GetDavizerAnswer answer;
    answer.getDavizer = co_await popup->WaitProposual();
    // The popup is still there: its answer is given as its close ends, before it is destroyed.
    if (::UI::Screens::GetDavizerPopup* live = ref.Get()) answer.closedImmediately = live->IsCloseImmediately;
    co_return answer;
}

}  // namespace Bowfolk
