#pragma once
#include <memory>
#include <string_view>

#include "engine/scene/component_registry.h"
#include "framework/boot/i_internet_connection_checker.h"
#include "framework/ui/connection_popup.h"

namespace Thornvale::UI {

// The notice that there is no internet connection. When the controller marks it required, it
// refuses to close until the connection is back, and the controller waits until it hides.
class NoInternetPopup : public ConnectionPopup {
    BOWFOLK_COMPONENT(NoInternetPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_NoInternet";

    NoInternetPopup() : ConnectionPopup(0.2f, 2.0f) {}

    void Inject(Engine::Injector& injector) override;
    // Closes the popup, unless it is required and the internet is still away.
    void Hide() override;
    // Uses up the press while not closing, even when the popup refuses to hide.
    bool TryCloseFromBackButton() override;

    bool Hiding() const { return hiding_; }
    bool InternetIsRequiredToContinue() const { return internetIsRequiredToContinue_; }
    void SetInternetIsRequiredToContinue(bool required) { internetIsRequiredToContinue_ = required; }
    void SetInternetConnection(std::shared_ptr<::Bowfolk::IInternetConnectionChecker> checker) {
        InternetConnection = std::move(checker);
    }

protected:
    void OnStartShow() override;

private:
    std::shared_ptr<::Bowfolk::IInternetConnectionChecker> InternetConnection;
    bool hiding_ = false;
    bool internetIsRequiredToContinue_ = false;
};

}  // namespace Thornvale::UI
