/*
 * Both Hide and the back button pass through one check here, so a required notice stays open while
 * offline.
 */
#include "framework/ui/no_internet_popup.h"

#include "engine/di/injector.h"

namespace Thornvale::UI {

void NoInternetPopup::Inject(Engine::Injector& injector) {
    InternetConnection = injector.TryGet<Bowfolk::IInternetConnectionChecker>();
}

void NoInternetPopup::Hide() {
    // With no checker the popup counts as online, so even a required one can close.
    const bool online = !InternetConnection || InternetConnection->available();
    if (internetIsRequiredToContinue_ && !online) return;
    // Set before Close, so Hiding() is already true while closing begins.
    hiding_ = true;
    Close(false);
}

bool NoInternetPopup::TryCloseFromBackButton() {
    if (IsClosing()) return false;
    Hide();
    return true;
}

void NoInternetPopup::OnStartShow() {
    // The template's own dimming colour is what the background fades to.
    if (Engine::Image* image = background()) backgroundColor_ = image->color();
    ConnectionPopup::OnStartShow();
}

}  // namespace Thornvale::UI
