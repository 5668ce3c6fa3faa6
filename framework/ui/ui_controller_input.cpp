// The screen controller's input side: the system back button and the exit dialog, the input
// block, and the internet popups.
#include <exception>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "framework/ui/failure_text.h"
#include "framework/ui/network_problem_popup.h"
#include "framework/ui/no_internet_popup.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_exit_screen.h"
#include "framework/ui/ui_menu_screen.h"

namespace Thornvale::UI {

void UIController::Update() {
    if (world().GetOrCreateSystem<Engine::Input>().GetKeyDown(Engine::KeyCode::Escape))
        HandleSystemBackButton();
}

void UIController::HandleSystemBackButton() {
    // The upper screen gets the key first. If it is inactive or declines to close, the key goes on
    // to the open list.
    if (UIScreen* upper = upperScreen_.Get();
        upper && upper->gameObject().activeInHierarchy() && upper->TryCloseFromBackButton())
        return;
    UIScreen* top = nullptr;
    // Walks down from the newest entry and skips refs whose screen no longer exists.
    for (size_t i = activeScreens_.size(); i-- > 0;)
        if ((top = activeScreens_[i].Get())) break;
    if (!top) return;
    // The exit dialog needs the menu to be the only entry. With a popup above the menu the size is
    // 2, and the popup is asked to close instead.
    if (activeScreens_.size() == 1 && dynamic_cast<UIMenuScreen*>(top)) {
        ShowExitDialogAsync().Forget();
        return;
    }
    (void)top->TryCloseFromBackButton();
}

Engine::Owned<void> UIController::ShowExitDialogAsync() {
    if (isExitDialogLoading_ || HasActiveScreen<UIExitScreen>()) co_return;
    // Set before the first wait, so a second press while the dialog loads returns at the check
    // above.
    isExitDialogLoading_ = true;
    std::exception_ptr failure;
    UIExitScreen* dialog = nullptr;
    try {
        dialog = co_await AddScreenAsync<UIExitScreen>();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure || !dialog) {
        // Without this the back button would wait for a dialog that never comes.
        isExitDialogLoading_ = false;
        if (failure)
            Engine::Log::Error("[UIController] The exit dialog could not be opened: {}",
                               FailureText(failure));
        co_return;
    }
    // After a successful opening the flag stays true until the dialog closes, not just until it
    // has loaded.
    connections_.Add(dialog->OnClosed().Subscribe([this] { isExitDialogLoading_ = false; }));
    ShowScreen(dialog);
}

void UIController::BlockScreen(float time) {
    // Without the stop, the earlier routine would switch the panel off too soon: after
    // BlockScreen(2) and, one second later, BlockScreen(3), input would return at 2 s instead of 4
    // s.
    Engine::StopCoroutine(blockScreenCoroutine_);
    blockScreenCoroutine_ = Engine::StartCoroutine(*this, BlockScreenRoutine(time));
}

Engine::Routine UIController::BlockScreenRoutine(float time) {
    if (Engine::GameObject* panel = blockScreenPanel_.Get()) panel->SetActive(true);
    co_await Engine::WaitForSeconds{time};
    if (Engine::GameObject* panel = blockScreenPanel_.Get()) panel->SetActive(false);
}

bool UIController::CheckInternetConnection(bool showPopup) {
    // With no checker set, the game counts as online.
    const bool available = !InternetConnection || InternetConnection->available();
    if (!available && showPopup) AddAndShowAsync<NoInternetPopup>();
    return available;
}

Engine::Owned<void> UIController::CheckInternetConnectionWithBlockerPopUp() {
    if (!InternetConnection || InternetConnection->available()) co_return;
    // A no-internet popup already in the upper slot is reused, so several waiting callers can
    // share it. Any other upper screen casts to null, and a new popup takes over the slot.
    Engine::Ref<NoInternetPopup> popup(dynamic_cast<NoInternetPopup*>(upperScreen_.Get()));
    if (!popup) {
        NoInternetPopup* created = co_await AddUpperScreenAsync<NoInternetPopup>();
        if (!created) co_return;
        created->SetInternetIsRequiredToContinue(true);
        created->Show();
        popup = created;
    }
    // A popup that went away without hiding no longer holds anybody up.
    while (popup && !popup->Hiding()) co_await Engine::Tasks::NextFrame(world());
}

void UIController::ShowNetworkProblemPopup() {
    AddAndShowAsync<NetworkProblemPopup>();
}

}  // namespace Thornvale::UI
