#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"

namespace Engine {
class Button;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Thornvale::Bowfolk::Flow {

// Shown once after the fifth level: play on with advertisements, or look at the no-ads offer.
class UINoAdsChoicePopup final : public ::Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UINoAdsChoicePopup)

public:
    // The offer the remove-ads button opens over this popup.
    static constexpr std::string_view kNoAdsOfferKey = "Popup_NoAdsOffer";

    // True once the player chose to play on with advertisements.
    bool PlayWithAdsSelected = false;

    void PlayWithAds();
    // Opens the no-ads offer and closes this popup when the offer has closed.
    void ShowNoAdsOffer();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Owned<void> ShowOfferThenClose();

    std::shared_ptr<Core::IProvider<::Thornvale::UI::UIController>> controllers_;
    Engine::Ref<Engine::Button> playWithAdsButton_;
    Engine::Ref<Engine::Button> noAdsButton_;
    std::vector<Engine::Connection> listening_;
    bool offerOpen_ = false;
};

}  // namespace Thornvale::Bowfolk::Flow
