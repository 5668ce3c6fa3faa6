#pragma once
#include <memory>
#include <string>

#include "economy/contracts/amount.h"
#include "economy/contracts/currency_type.h"
#include "economy/reward_particles/reward_particles_clip.h"

namespace Thornvale::Wallet {
class IWallet;
class CurrencyFactory;
class CurrencyDataCollection;
}  // namespace Thornvale::Wallet

namespace Thornvale::Bowfolk::UI {

class ParticlesAttractors;
class RewardParticlesSettings;

// The fluent set-up of one effect, made by RewardParticles::Play and read at the next frame.
class RewardParticlesBuilder {
public:
    struct Services {
        std::shared_ptr<RewardParticlesSettings> settings;
        std::shared_ptr<Wallet::IWallet> wallet;
        std::shared_ptr<Wallet::CurrencyFactory> currencyFactory;
        std::shared_ptr<Wallet::CurrencyDataCollection> currencyData;
        std::shared_ptr<ParticlesAttractors> attractors;
    };

    explicit RewardParticlesBuilder(Services services);

    // Flies `amount` icons of the currency to its counter, which counts from the balance less
    // `amount` to the balance now.
    RewardParticlesBuilder& OfCurrency(const Wallet::ICurrencyType& currency, Wallet::Amount amount);
    template <typename T>
    RewardParticlesBuilder& OfCurrency(Wallet::Amount amount) {
        return OfCurrency(Wallet::CurrencyInstance<T>(), amount);
    }
    RewardParticlesBuilder& ToAttractorOf(const Wallet::ICurrencyType* currency);
    RewardParticlesBuilder& ToAttractor(IParticlesAttractor* attractor);
    RewardParticlesBuilder& SetSpriteOf(const Wallet::ICurrencyType& currency);
    RewardParticlesBuilder& SetSprite(std::string sprite);
    // Clamped to [0, MaxParticleCount].
    RewardParticlesBuilder& OfCount(int count);
    // The nearest whole count, halves to the even neighbour, then clamped.
    RewardParticlesBuilder& OfCount(float count) { return OfCount(static_cast<double>(count)); }
    RewardParticlesBuilder& OfCount(double count);
    RewardParticlesBuilder& OfCountUnclamped(int count);
    RewardParticlesBuilder& UpdateCurrencyText(int from, int to);
    RewardParticlesBuilder& From(const Engine::Vector3& position);
    RewardParticlesBuilder& WithDelay(float seconds);
    RewardParticlesBuilder& WithPreset(ParticleImagePreset preset);

    const std::shared_ptr<RewardParticlesClip>& Clip() const { return clip_; }

private:
    Services services_;
    std::shared_ptr<RewardParticlesClip> clip_ = std::make_shared<RewardParticlesClip>();
};

}  // namespace Thornvale::Bowfolk::UI
