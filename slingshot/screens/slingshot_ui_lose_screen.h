/*
 * Fits a coin roulette into the shared result screen by overriding its hooks: showing, revealing
 * and completing are the base's steps, and this class adds the roulette's setup, input and outcome
 * to them. The state of one show is the roulette reference and the optional total, both renewed in
 * OnStartShow.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "slingshot/screens/slingshot_ui_result_screen.h"

namespace Engine {
class SignalBus;
}
namespace Bowfolk {
class RWRoulette;
}

namespace SlingshotGame {

class ISlingshotGameStatistics;
class SlingshotGameSettings;

// The result of a shot that stopped short: the multiplier roulette over the attempt's coins,
// with the free spins the statistics count, then back to the menu.
class SlingshotUILoseScreen final : public SlingshotUIResultScreen {
    BOWFOLK_COMPONENT(SlingshotUILoseScreen)

public:
    // Handed to the roulette's Setup through RewardPlacement, apart from the continue placement
    // below.
    static constexpr const char* kRewardPlacement = "slingshot_lose_roulette";
    static constexpr const char* kContinuePlacement = "slingshot_lose_continue";

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;
    // Sets only this class's own dependencies, without an injector; unlike Inject, it does not
    // reach the base screen's.
    void Use(std::shared_ptr<Engine::SignalBus> bus, std::shared_ptr<ISlingshotGameStatistics> statistics,
             std::shared_ptr<SlingshotGameSettings> settings) {
        SignalBus_ = std::move(bus);
        Statistics_ = std::move(statistics);
        Settings_ = std::move(settings);
    }

    std::string RewardPlacement() const override { return kRewardPlacement; }
    std::string ContinuePlacement() const override { return kContinuePlacement; }
    bool ShowRewardedWhenUnavailable() const override { return true; }

    void OnRouletteResolved(float multiplier, int32_t totalCoins);
    // Empty until OnRouletteResolved accepts a result in the current show.
    const std::optional<int32_t>& selectedCoins() const { return selectedCoins_; }
    // Null before the first OnStartShow, or when no roulette is found there.
    Bowfolk::RWRoulette* roulette() const { return roulette_.Get(); }

protected:
    void Complete() override;
    void OnStartShow() override;
    void OnScreenShown() override;
    void OnRewardedGroupRevealed() override;
    Engine::Transform* GetRewardedContinueButton() const override;

private:
    int FreeRouletteAttempts() const;

    std::shared_ptr<Engine::SignalBus> SignalBus_;
    std::shared_ptr<ISlingshotGameStatistics> Statistics_;
    std::shared_ptr<SlingshotGameSettings> Settings_;
    // A default that the serialized field can replace; an empty name plays no sound.
    std::string loseSfx_ = "Sounds/Data/Lose";
    // Found at each show instead of being serialized.
    Engine::Ref<Bowfolk::RWRoulette> roulette_;
    std::optional<int32_t> selectedCoins_;
};

}  // namespace SlingshotGame
