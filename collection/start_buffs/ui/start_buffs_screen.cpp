/*
 * Runs the screen that holds the buff tiles, from its close button to the report of what was
 * chosen. The button is listened to only while the screen is enabled. When closing starts,
 * OnStartClose reads the tiles' state and fires one StartBuffsActivated signal. The tiles apply
 * themselves through their own subscription to the close event, so this code never calls Apply.
 */
#include "collection/start_buffs/ui/start_buffs_screen.h"

#include "collection/start_buffs/start_buff.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/game/progression_signals.h"
#include "framework/game/signal_payloads.h"
#include "framework/ui/ui_screen_animation.h"

namespace Bowfolk::StartBuffs {

void StartBuffsScreen::Inject(Engine::Injector& injector) {
    signals_ = injector.TryGet<Engine::SignalBus>();
}

void StartBuffsScreen::OnEnable() {
    if (Engine::Button* close = closeButton_.Get())
        close_ = close->onClick().Subscribe([this] { Close(false); });
}

void StartBuffsScreen::OnDisable() {
    close_.Disconnect();
    UIScreen::OnDisable();
}

void StartBuffsScreen::OnStartClose() {
    // The tiles applied their effects on the close's first event; now the choice is announced.
    std::vector<StartBuffEntry> entries;
    entries.reserve(buffs_.size());
    // Tiles that were not chosen are reported too, with a false flag; only references to tiles
    // that no longer exist are left out.
    for (const Engine::Ref<StartBuff>& ref : buffs_)
        if (const StartBuff* buff = ref.Get())
            entries.push_back({buff->Name(), buff->IsActive(), buff->HeroName()});
    const Signals::StartBuffsActivated activated(entries);
    // A missing bus and a signal nobody accepts end alike: a warning, and the closing goes on.
    if (!signals_ || !signals_->TryFire(activated))
        Engine::Log::Warning(
            "[StartBuffsScreen] No signal bus takes StartBuffsActivated; the choice goes unreported");
}

Engine::Sequence StartBuffsScreen::PlayShowAnimation() {
    // The assigned animation replaces the base screen's; without one the base plays its own.
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnShow();
    return UIScreen::PlayShowAnimation();
}

Engine::Sequence StartBuffsScreen::PlayCloseAnimation() {
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnHide();
    return UIScreen::PlayCloseAnimation();
}

void StartBuffsScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("Buffs", buffs_);
    v.Field("closeButton", closeButton_);
    v.Field("animation", animation_);
}

}  // namespace Bowfolk::StartBuffs
