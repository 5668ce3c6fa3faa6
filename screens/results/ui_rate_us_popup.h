#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"

namespace Engine {
class Button;
class SignalBus;
}  // namespace Engine
namespace Platform {
class IUrlOpener;
}
namespace Thornvale::Bowfolk::Save {
class RateUsSave;
}

namespace Bowfolk {

// Asks for a rating of one to five stars after a win: five stars send the player to the store
// page, any rating marks the game rated, and closing it leaves the question for a later win.
class UIRateUsPopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UIRateUsPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_RateUs";
    // The rating that opens the store page.
    static constexpr int kStoreRating = 5;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Chooses star `id` (from 0): it and the stars before it light up, and rating is allowed.
    void OnStarButtonClick(int id);
    // Sends the chosen rating and closes; nothing until a star is chosen.
    void OnRate();
    // Sends no rating (0 stars) and closes; the game stays unrated.
    void OnCloseClicked();
    bool TryCloseFromBackButton() override;

    int starsScore() const { return starsScore_; }

protected:
    void Awake() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    void FireAnswer(int stars);
    void StopButtons();
    void OpenStorePage();

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Thornvale::Bowfolk::Save::RateUsSave> rateUsSave_;
    std::shared_ptr<Platform::IUrlOpener> urlOpener_;

    std::string storeURL_;
    std::vector<Engine::Ref<Engine::Button>> starButtons_;
    Engine::Color starActiveColor_ = Engine::Color(1.0f, 0.8f, 0.2f);
    Engine::Color startInactiveColor_ = Engine::Color(0.45f, 0.45f, 0.5f);
    Engine::Ref<Engine::Button> rateButton_;
    Engine::Ref<Engine::Button> closeButton_;

    std::vector<Engine::Connection> starClicks_;
    int starsScore_ = 0;
    // The popup was answered (rated or dismissed): one answer per popup.
    bool answered_ = false;
};

}  // namespace Bowfolk
