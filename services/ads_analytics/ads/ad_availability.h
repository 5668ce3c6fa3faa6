#pragma once

namespace Bowfolk {

// A switch the facade reads before showing; both operations simply set it.
class IAdAvailability {
public:
    virtual ~IAdAvailability() = default;
    virtual bool IsAvailable() const = 0;
    virtual void Toggle(bool isAvailable) = 0;
    virtual void ApplyDefault(bool isAvailable) = 0;
};

class IInterstitialAvailability : public IAdAvailability {};
class IRewardedAvailability : public IAdAvailability {};
class IAdsInitializationAvailability : public IAdAvailability {};

// One switch with its first state.
template <typename Interface, bool Initial>
class AdAvailabilitySwitch : public Interface {
public:
    bool IsAvailable() const override { return isAvailable_; }
    void Toggle(bool isAvailable) override { isAvailable_ = isAvailable; }
    void ApplyDefault(bool isAvailable) override { isAvailable_ = isAvailable; }

private:
    bool isAvailable_ = Initial;
};

// Off until the module applies AdsConfig.InterstitialEnabled; the debug toggle flips it.
class InterstitialAvailability final : public AdAvailabilitySwitch<IInterstitialAvailability, false> {};
// Off until the module applies AdsConfig.RewardedEnabled; the debug toggle flips it.
class RewardedAvailability final : public AdAvailabilitySwitch<IRewardedAvailability, false> {};
// Whether the facade's Start starts the provider; nothing in this game turns it off.
class AdsInitializationAvailability final
    : public AdAvailabilitySwitch<IAdsInitializationAvailability, true> {};

}  // namespace Bowfolk
