/*
 * Turns one settings asset's random ranges into a single device vibration and then blocks the next
 * one until the drawn cooldown has run down.
 */
#include "framework/services/taptic_info.h"

#include <cstdint>

#include "engine/random/random.h"
#include "framework/services/taptic_settings.h"
#include "platform/device/i_haptics_device.h"

namespace Bowfolk {

namespace {
// Below this a drawn strength or length is no vibration at all.
constexpr float kThreshold = 0.01f;
}  // namespace

bool TapticInfo::Play(Engine::Random& random, Platform::IHapticsDevice& device) {
    if (cooldownTimer_ > 0.0f || !settings_) return false;
    const float amplitude = random.Range(settings_->amplitudeMinMax.x, settings_->amplitudeMinMax.y);
    const float duration = random.Range(settings_->durationMinMax.x, settings_->durationMinMax.y);
    // Both values are already drawn, so a skipped vibration still advances the shared generator by
    // two draws.
    if (amplitude <= kThreshold || duration <= kThreshold) return false;
    // A length of 0.25 s and an amplitude of 0.5 become 250 ms and strength 127, as the casts cut
    // off fractions.
    device.Vibrate(static_cast<int64_t>(duration * 1000.0f), static_cast<int>(amplitude * 255.0f));
    cooldownTimer_ = random.Range(settings_->cooldownMinMax.x, settings_->cooldownMinMax.y);
    return true;
}

void TapticInfo::Tick(float seconds) {
    // The last step may end below zero, which counts as ready.
    if (cooldownTimer_ > 0.0f) cooldownTimer_ -= seconds;
}

}  // namespace Bowfolk
