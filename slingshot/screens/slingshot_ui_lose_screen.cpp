/*
 * Runs the result screen of a failed attempt around a roulette over the attempt's coins.
 * OnStartShow sets the roulette up with its input off, two later hooks turn the input on, and
 * OnRouletteResolved stores the total and picks the way out. Complete then hands that total to the
 * prizes service and fires the failure signal. The stored total links the two ends: it is cleared
 * at each show and stays empty if the screen completes without an accepted result.
 */
#include "slingshot/screens/slingshot_ui_lose_screen.h"

#include "battle/units/settings_assets.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"
#include "screens/results/rw_roulette.h"
#include "slingshot/contracts/i_slingshot_game_statistics.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/services/slingshot_prizes_service.h"

namespace SlingshotGame {

void SlingshotUILoseScreen::Inject(Engine::Injector& injector) {
    SlingshotUIResultScreen::Inject(injector);
    SignalBus_ = injector.TryGet<Engine::SignalBus>();
    Statistics_ = injector.TryGet<ISlingshotGameStatistics>();
    Settings_ = injector.TryGet<SlingshotGameSettings>();
}

void SlingshotUILoseScreen::Visit(Engine::FieldVisitor& v) {
    SlingshotUIResultScreen::Visit(v);
    v.Field("loseSfx", loseSfx_);
}

int SlingshotUILoseScreen::FreeRouletteAttempts() const {
    return Settings_ ? Settings_->FreeRouletteAttempts() : 0;
}

Engine::Transform* SlingshotUILoseScreen::GetRewardedContinueButton() const {
    // Null until OnStartShow has found a roulette, so the base screen has to cope with having no
    // such button.
    const Bowfolk::RWRoulette* roulette = roulette_.Get();
    return roulette ? roulette->DeclineButtonTransform() : nullptr;
}

void SlingshotUILoseScreen::OnStartShow() {
    // Drops the total of an earlier show, so Complete cannot hand it in for this attempt.
    selectedCoins_.reset();
    // Looked up before the base call, so that overrides reading roulette_, such as
    // GetRewardedContinueButton, find it if the base reaches them while starting the show.
    roulette_ = Engine::Ref<Bowfolk::RWRoulette>(gameObject().GetComponentInChildren<Bowfolk::RWRoulette>(true));
    SlingshotUIResultScreen::OnStartShow();
    Bowfolk::RWRoulette* roulette = roulette_.Get();
    if (roulette) {
        // Stays empty unless the statistics report a free attempt.
        Bowfolk::RWRoulette::FreeAttemptCallback freeSpin;
        const int freeAttempts = FreeRouletteAttempts();
        if (Statistics_ && Statistics_->HasFreeRouletteAttempt(freeAttempts)) {
            // The callback holds its own shared pointer and a copy of the count, so it does not
            // depend on this screen staying alive. The attempt is consumed when the callback runs,
            // not here.
            std::shared_ptr<ISlingshotGameStatistics> statistics = Statistics_;
            freeSpin = [statistics, freeAttempts] { return statistics->TryConsumeFreeRouletteAttempt(freeAttempts); };
        }
        const SlingshotPrizesService* prizes = Prizes();
        // Without a prizes service the base is 0 and the roulette is still set up.
        const int32_t base = prizes ? prizes->CoinsReward().Value() : 0;
        (void)roulette->Setup(
            base, RewardPlacement(),
            Engine::Owner(*this).Bind(
                [this](float multiplier, int32_t total) { OnRouletteResolved(multiplier, total); }),
            std::move(freeSpin));
        // Both input flags stay off at first; OnRewardedGroupRevealed turns on the first alone,
        // OnScreenShown turns on both.
        roulette->SetInputEnabled(false, false);
    }
    if (loseSfx_.empty()) return;
    if (auto sound = Bowfolk::LoadSettingsSound(world(), loseSfx_))
        if (Bowfolk::SoundManager* sounds = Bowfolk::SoundManager::Instance(world())) sounds->PlaySound(sound);
}

void SlingshotUILoseScreen::OnScreenShown() {
    SlingshotUIResultScreen::OnScreenShown();
    if (Bowfolk::RWRoulette* roulette = roulette_.Get()) roulette->SetInputEnabled(true, true);
}

void SlingshotUILoseScreen::OnRewardedGroupRevealed() {
    if (Bowfolk::RWRoulette* roulette = roulette_.Get()) roulette->SetInputEnabled(true, false);
}

void SlingshotUILoseScreen::OnRouletteResolved(float multiplier, int32_t totalCoins) {
    // A result arriving when this screen is no longer current is dropped before it can touch the
    // stored total.
    if (!IsCurrent()) return;
    selectedCoins_ = totalCoins;
    Engine::Log::Info("[SlingshotUILoseScreen] The roulette resolved at x{}: {} coins", multiplier, totalCoins);
    // The comparison is strict: x2 closes and completes at once, while exactly x1 goes through the
    // base's Continue.
    if (multiplier > 1.0f)
        CloseAndComplete();
    else
        Continue();
}

void SlingshotUILoseScreen::Complete() {
    // The total goes in as an optional, so "no result" stays distinct from 0 coins. The prize is
    // resolved before the signal, ahead of whatever its listeners do.
    if (SlingshotPrizesService* prizes = Prizes()) (void)prizes->TryResolve(attemptId(), selectedCoins_);
    if (SignalBus_) SignalBus_->Fire<SlingshotLevelFailed>();
}

}  // namespace SlingshotGame
