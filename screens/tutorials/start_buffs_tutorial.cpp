/*
 * Teaches the player to take one chosen buff on the open start-buffs screen, holding that screen
 * until it is done. Start decides whether there is a lesson at all and closes at once if not;
 * otherwise TutorialRoutine locks the other buffs, lends the finger to the target and polls until
 * that buff is active. Success stores the shown flag, while Abandon gives the buffs back without
 * it. The buffs screen is not owned here and can go at any wait, so it is held by a Ref and looked
 * up again after each one.
 */
#include "screens/tutorials/start_buffs_tutorial.h"

#include <cmath>
#include <numbers>
#include <string>

#include "collection/start_buffs/start_buff.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "framework/commands/provider.h"
#include "framework/services/player_prefs_stored_value.h"
#include "framework/ui/ui_controller.h"
#include "screens/contracts/level_start_screen_keys.h"
#include "screens/results/start_buffs_screen.h"

namespace Bowfolk {

namespace {

using StartBuffs::StartBuff;

// The first two shape the elastic ease of the finger's entrance. The last is the swing of the
// later pulse, between scale 0.9 and 1.1.
constexpr float kFingerAmplitude = 1.2f;
constexpr float kFingerPeriod = 0.3f;
constexpr float kPulse = 0.1f;

// The default is false, so a key never written reads as not shown.
Thornvale::Utils::PlayerPrefsStoredValue<bool> ShownFlag(Engine::Prefs& prefs) {
    return Thornvale::Utils::PlayerPrefsStoredValue<bool>(prefs, std::string(kStartBuffsTutorialShownKey),
                                                          false);
}

}  // namespace

void StartBuffsTutorial::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    prefs_ = injector.TryGet<Engine::Prefs>();
}

void StartBuffsTutorial::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("targetBuffIndex", targetBuffIndex_);
    v.Field("fingerTutorialOffset", fingerTutorialOffset_);
    v.Field("finger", finger_);
}

// Without prefs the lesson counts as not shown, so it can run, but its completion is then not
// stored.
bool StartBuffsTutorial::TutorialShown() const {
    return prefs_ && ShownFlag(*prefs_).Value();
}

void StartBuffsTutorial::Start() {
    UIScreen::Start();
    // Hidden before the checks below, so the finger is not seen when the lesson closes straight
    // away.
    if (Engine::Image* finger = finger_.Get()) finger->transform().SetLocalScale(Engine::Vector3::zero());
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    StartBuffsScreen* screen = nullptr;
    if (!ui || !ui->TryGetActiveScreen(screen)) {
        // Nothing to teach over; an invisible screen left on the stack would only linger.
        Engine::Log::Warning("[StartBuffsTutorial] No start-buffs screen is open; nothing to teach");
        Close(true);
        return;
    }
    startBuffsScreen_ = screen;
    // Tested before the target, so a player who has finished the lesson does not set off the error
    // about a bad template index.
    if (TutorialShown()) {
        Close(true);
        return;
    }
    if (!ValidTarget(*screen)) {
        // A lesson with no buff to take would hold the screen for ever: the player may leave.
        screen->ShowCloseButton();
        Close(true);
        return;
    }
    Engine::StartCoroutine(*this, TutorialRoutine());
}

// Covers a negative index, one past the end and an empty ref. With 3 buffs, indices 0 to 2 can be
// valid and 3 gives null along with the error.
StartBuff* StartBuffsTutorial::ValidTarget(StartBuffsScreen& screen) const {
    const auto& buffs = screen.Buffs();
    StartBuff* target = targetBuffIndex_ >= 0 && static_cast<size_t>(targetBuffIndex_) < buffs.size()
                            ? buffs[static_cast<size_t>(targetBuffIndex_)].Get()
                            : nullptr;
    if (!target)
        Engine::Log::Error(
            "[StartBuffsTutorial] The template '{}' names target buff {}, but the start-buffs "
            "screen holds {} buffs; the lesson is skipped",
            gameObject().name(), targetBuffIndex_, buffs.size());
    return target;
}

void StartBuffsTutorial::SetAllInteractable(bool interactable) const {
    if (StartBuffsScreen* screen = startBuffsScreen_.Get())
        for (const auto& ref : screen->Buffs())
            if (StartBuff* buff = ref.Get()) buff->SetInteractable(interactable);
}

// Runs in three phases: set up the screen and the finger, wait for the buff to be taken, then
// restore the screen and store the flag. Whatever is locked in the first phase has to be released
// on both ways out, here and in Abandon.
Engine::Routine StartBuffsTutorial::TutorialRoutine() {
    StartBuffsScreen* screen = startBuffsScreen_.Get();
    if (!screen) co_return;
    teaching_ = true;
    screen->HideCloseButton();
    screen->HideDavizerOffer();
    // Start launches this routine only after ValidTarget has accepted the index, which is why the
    // target is used without a null check.
    StartBuff* target = screen->Buffs()[static_cast<size_t>(targetBuffIndex_)].Get();
    for (const auto& ref : screen->Buffs())
        if (StartBuff* buff = ref.Get(); buff && buff != target) buff->SetInteractable(false);
    target->EnsureFreeAttempt();
    // The raw pointer is good only until the first wait; after that the buff is reached through
    // this Ref.
    const Engine::Ref<StartBuff> taught(target);

    if (Engine::Image* finger = finger_.Get()) {
        Engine::Transform& hand = finger->transform();
        hand.SetLocalScale(Engine::Vector3::zero());
        // The finger becomes a child of the buff first, so the offset set next is measured from
        // the buff and the finger moves with it.
        hand.SetParent(&target->transform(), false);
        hand.SetLocalPosition(fingerTutorialOffset_);
        fingerTween_ = Engine::Tweens::Scale(hand, 1.0f, kFingerShowTime)
                           .SetEase(Engine::Ease::OutElastic, kFingerAmplitude, kFingerPeriod)
                           .SetLink(finger->gameObject());
    }
    // Lasts as long as the entrance tween, so the pulse below does not fight it over the finger's
    // scale.
    co_await Engine::WaitForSeconds{kFingerShowTime};

    for (;;) {
        StartBuffsScreen* open = startBuffsScreen_.Get();
        StartBuff* buff = taught.Get();
        // Checked before IsActive: once the screen is closing, the lesson ends without its flag
        // even if the buff has become active.
        if (!open || !buff || open->IsClosing() || open->IsClosed()) {
            Abandon();
            co_return;
        }
        if (buff->IsActive()) break;
        co_await Engine::WaitForEndOfFrame{};
        if (Engine::Image* finger = finger_.Get()) {
            // One pulse takes two seconds: scale 1.1 at 0.5 s and 0.9 at 1.5 s.
            const float scale = 1.0f + kPulse * std::sin(std::numbers::pi_v<float> * world().time().time());
            finger->transform().SetLocalScale({scale, scale, scale});
        }
    }

    if (Engine::Image* finger = finger_.Get())
        fingerTween_ = Engine::Tweens::Scale(finger->transform(), 0.0f, kFingerHideTime)
                           .SetEase(Engine::Ease::InQuad)
                           .SetLink(finger->gameObject());
    // Control goes back to the player and the flag is stored before the last wait, so leaving
    // while the finger shrinks does not lose the finished lesson.
    SetAllInteractable(true);
    if (StartBuffsScreen* open = startBuffsScreen_.Get()) open->ShowCloseButton();
    if (prefs_) ShownFlag(*prefs_).SetValue(true);
    teaching_ = false;
    Engine::Log::Info("[StartBuffsTutorial] Start buffs taught");
    // Gives the shrinking tween its full time; closing sooner would take the finger away in
    // mid-animation.
    co_await Engine::WaitForSeconds{kFingerHideTime};
    Close(true);
}

// The flag stays unset, so TutorialShown keeps returning false and the lesson can come again.
void StartBuffsTutorial::Abandon() {
    teaching_ = false;
    SetAllInteractable(true);
    Close(true);
}

// A finger still under this screen's own transform is not destroyed separately; only one left on a
// buff needs it.
void StartBuffsTutorial::OnDestroy() {
    // The finger was lent to the target buff; it goes with the lesson, not with the buffs screen.
    if (Engine::Image* finger = finger_.Get(); finger && !finger->transform().IsChildOf(transform()))
        Engine::Destroy(&finger->gameObject());
    UIScreen::OnDestroy();
}

}  // namespace Bowfolk
