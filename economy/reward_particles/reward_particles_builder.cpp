/*
 * Fills in a clip step by step through chained calls and starts nothing itself. Steps that look
 * something up log a warning on failure and leave the clip as it was, so a chain always runs to
 * its end. Order matters in one place: the counter text is accepted only once a currency attractor
 * has been set.
 */
#include "economy/reward_particles/reward_particles_builder.h"

#include <cmath>
#include <limits>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/reward_particles/particles_attractors.h"
#include "economy/reward_particles/reward_particles_settings.h"
#include "economy/wallet/currency_data_collection.h"
#include "economy/wallet/currency_factory.h"
#include "engine/log/log.h"

namespace Thornvale::Bowfolk::UI {

// The clip already exists here through its member initializer. Without settings it keeps the
// preset it was created with.
RewardParticlesBuilder::RewardParticlesBuilder(Services services) : services_(std::move(services)) {
    if (services_.settings) clip_->Preset = services_.settings->DefaultParticleImagePreset;
}

// The wallet must already hold the reward, since the start value is worked back from the current
// balance: with 120 held and an amount of 50, the counter runs from 70 to 120. The icon count is
// clamped separately, so with a maximum of 20 those 50 units fly as 20 icons.
RewardParticlesBuilder& RewardParticlesBuilder::OfCurrency(const Wallet::ICurrencyType& currency,
                                                           Wallet::Amount amount) {
    Wallet::Amount to;
    const Wallet::ICurrencyType* registered =
        services_.currencyFactory ? services_.currencyFactory->TryTypeOf(currency) : &currency;
    // A currency the factory does not know leaves the end value at its default instead of asking
    // the wallet.
    if (services_.wallet && registered) to = services_.wallet->GetAmountOf(*registered);
    const Wallet::Amount from = to - amount;
    // Must come before UpdateCurrencyText, which inspects the attractor set here.
    ToAttractorOf(&currency);
    SetSpriteOf(currency);
    OfCount(static_cast<int>(amount.Value()));
    UpdateCurrencyText(from.Value(), to.Value());
    return *this;
}

// A null currency fails both casts and so goes to the default attractor, as does any type other
// than gems or gold. A failed lookup keeps whatever attractor was set earlier.
RewardParticlesBuilder& RewardParticlesBuilder::ToAttractorOf(const Wallet::ICurrencyType* currency) {
    AttractorKey key = services_.settings ? services_.settings->DefaultAttractor : AttractorKey::GoldCurrencyView;
    if (dynamic_cast<const Wallet::Gem*>(currency)) key = AttractorKey::GemsCurrencyView;
    if (dynamic_cast<const Wallet::Gold*>(currency)) key = AttractorKey::GoldCurrencyView;
    IParticlesAttractor* attractor = nullptr;
    if (!services_.attractors || !services_.attractors->TryGetAttractor(key, attractor)) {
        Engine::Log::Warning("Cannot find particle attractor for " + EnumName(key));
        return *this;
    }
    clip_->Attractor = attractor;
    return *this;
}

RewardParticlesBuilder& RewardParticlesBuilder::ToAttractor(IParticlesAttractor* attractor) {
    clip_->Attractor = attractor;
    return *this;
}

RewardParticlesBuilder& RewardParticlesBuilder::SetSpriteOf(const Wallet::ICurrencyType& currency) {
    const Wallet::CurrencyDataCollection::CurrencyData* data =
        services_.currencyData ? services_.currencyData->DataByType(currency) : nullptr;
    if (!data || data->Logo.empty()) {
        Engine::Log::Warning("Cannot find sprite for currency " + std::string(currency.Name()));
        return *this;
    }
    clip_->Sprite = data->Logo;
    return *this;
}

RewardParticlesBuilder& RewardParticlesBuilder::SetSprite(std::string sprite) {
    clip_->Sprite = std::move(sprite);
    return *this;
}

RewardParticlesBuilder& RewardParticlesBuilder::OfCount(int count) {
    // Missing settings give a maximum of 0, so no count gets through, and a negative maximum also
    // counts as 0. With a maximum of 20, 50 becomes 20 and -3 becomes 0.
    const int most = services_.settings ? services_.settings->MaxParticleCount : 0;
    clip_->ParticleCount = count < 0 ? 0 : (count > most ? (most < 0 ? 0 : most) : count);
    return *this;
}

RewardParticlesBuilder& RewardParticlesBuilder::OfCount(double count) {
    // Ties to even under the default rounding mode; NaN and out-of-range values saturate.
    const double rounded = std::nearbyint(count);
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. NaN fails all three tests and stays 0, while 2.5 gives 2 and 3.5 gives 4.
    int whole = 0;
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        whole = std::numeric_limits<int>::max();
    else if (rounded > static_cast<double>(std::numeric_limits<int>::min()))
        whole = static_cast<int>(rounded);
    else if (!std::isnan(rounded))
        whole = std::numeric_limits<int>::min();
    return OfCount(whole);
}

// Applies neither bound, so it can also set a count when there are no settings and OfCount would
// give 0.
RewardParticlesBuilder& RewardParticlesBuilder::OfCountUnclamped(int count) {
    clip_->ParticleCount = count;
    return *this;
}

RewardParticlesBuilder& RewardParticlesBuilder::UpdateCurrencyText(int from, int to) {
    if (!dynamic_cast<ICurrencyParticlesAttractor*>(clip_->Attractor.Get())) {
        Engine::Log::Warning("Not suitable attractor, must be inherited from ICurrencyParticlesAttractor");
        return *this;
    }
    clip_->AmountFrom = from;
    clip_->AmountTo = to;
    clip_->UpdateCurrencyText = true;
    return *this;
}

RewardParticlesBuilder& RewardParticlesBuilder::From(const Engine::Vector3& position) {
    // The flag is separate because any position, the origin included, is a valid start.
    clip_->HasWorldFromPosition = true;
    clip_->WorldFromPosition = position;
    return *this;
}

RewardParticlesBuilder& RewardParticlesBuilder::WithDelay(float seconds) {
    clip_->StartDelay = seconds;
    return *this;
}

RewardParticlesBuilder& RewardParticlesBuilder::WithPreset(ParticleImagePreset preset) {
    clip_->Preset = preset;
    return *this;
}

}  // namespace Thornvale::Bowfolk::UI
