#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"
#include "persistence/game_configs/force_update_config.h"

namespace Engine {
class Button;
class GameObject;
class Image;
}  // namespace Engine
namespace Thornvale::Wallet {
class CurrencyDataCollection;
}
namespace Thornvale::Bowfolk::UI {
class RewardParticles;
}

namespace Bowfolk::ForceUpdate::View {

class RewardItemView;

// The thank-you for updating ("Popup_ForceUpdateReward"): what the update earned, and a claim
// button that pays it once, plays the reward icons to the counters and closes the window.
class ForceUpdateRewardWindow final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(ForceUpdateRewardWindow)

public:
    static constexpr std::string_view kAddressableKey = "Popup_ForceUpdateReward";

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // The rewards to show and what the claim does.
    void Setup(std::vector<Thornvale::ForceUpdate::ForceUpdateReward> rewards, std::function<void()> onClaim);
    // The claim button: the first press pays; later presses (during the close) do nothing.
    void OnClaim();

    bool claimed() const { return claimed_; }
    Engine::Button* claimButton() const { return claimButton_.Get(); }
    const std::vector<Engine::Ref<RewardItemView>>& rewardItems() const { return rewardItems_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    void PlayRewardParticles();

    Engine::Ref<Engine::Button> claimButton_;
    std::vector<Engine::Ref<RewardItemView>> rewardItems_;
    Engine::Ref<Engine::GameObject> rewardPanel_;
    Engine::Ref<Engine::Image> background_;
    float animateBackgroundTime_ = 0.2f;
    float showScaleTime_ = 0.4f;
    float showAmplitude_ = 1.2f;
    float showPeriod_ = 0.3f;

    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> currencyData_;
    std::shared_ptr<Thornvale::Bowfolk::UI::RewardParticles> rewardParticles_;
    std::function<void()> onClaim_;
    std::vector<Thornvale::ForceUpdate::ForceUpdateReward> rewards_;
    Engine::Color backgroundColor_ = Engine::Color::white();
    bool backgroundColorKept_ = false;
    bool claimed_ = false;
    Engine::Connection claimClicked_;
};

}  // namespace Bowfolk::ForceUpdate::View
