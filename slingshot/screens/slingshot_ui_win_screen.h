/*
 * Declares the win variant of the result screen, which overrides the base class's placements,
 * reward and label and extends its showing. Config and signal bus are both optional: without the
 * first the ticket count falls back to a default, without the second completion sends no signal.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/scene/component_registry.h"
#include "slingshot/screens/slingshot_ui_result_screen.h"

namespace Engine {
class SignalBus;
}

namespace SlingshotGame {

class SlingshotGameConfig;

// The result of a shot that reached the finish: extra tickets for a rewarded action, then on to
// the next level.
class SlingshotUIWinScreen final : public SlingshotUIResultScreen {
    BOWFOLK_COMPONENT(SlingshotUIWinScreen)

public:
    static constexpr const char* kRewardPlacement = "slingshot_win_bonus";
    static constexpr const char* kContinuePlacement = "slingshot_win_continue";

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;
    // Replaces only the two services this class holds; those that the base class takes in its own
    // Inject are not set here.
    void Use(std::shared_ptr<Engine::SignalBus> bus, std::shared_ptr<SlingshotGameConfig> config) {
        SignalBus_ = std::move(bus);
        Config_ = std::move(config);
    }

    std::string RewardPlacement() const override { return kRewardPlacement; }
    std::string ContinuePlacement() const override { return kContinuePlacement; }
    Thornvale::Wallet::Money RewardedReward() const override;
    std::string RewardedRewardLabel() const override;
    bool ShowRewardedWhenUnavailable() const override { return true; }

protected:
    void Complete() override;
    void OnStartShow() override;

private:
    int RewardedTickets() const;

    std::shared_ptr<Engine::SignalBus> SignalBus_;
    std::shared_ptr<SlingshotGameConfig> Config_;
    // This default applies unless the visited data gives another name.
    std::string winSfx_ = "Sounds/Data/Win";
};

}  // namespace SlingshotGame
