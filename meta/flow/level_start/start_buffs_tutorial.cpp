/*
 * Teaches the start buffs by leaving a single buff tappable and pointing at it until it is taken.
 * Begin checks that a lesson is possible and sets it up, Update follows it frame by frame, and
 * either Finish or Abandon ends it. The teaching_ flag links them: Update does nothing for the
 * lesson unless Begin has set it, and both endings clear it first.
 */
#include "meta/flow/level_start/start_buffs_tutorial.h"

#include "collection/start_buffs/start_buff.h"
#include "collection/start_buffs/ui/start_buffs_screen.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/services/player_prefs_stored_value.h"
#include "framework/ui/ui_controller.h"
#include "meta/flow/level_start/show_buffs_screen_command.h"

namespace Bowfolk {

using ::Bowfolk::StartBuffs::StartBuff;
using ::Bowfolk::StartBuffs::StartBuffsScreen;

void StartBuffsTutorial::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    prefs_ = injector.TryGet<Engine::Prefs>();
}

void StartBuffsTutorial::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("pointer", pointer_);
    v.Field("taughtBuff", taughtBuff_);
    v.Field("fingerTutorialOffset", fingerTutorialOffset_);
}

void StartBuffsTutorial::OnScreenShown() {
    if (!Begin()) Close(true);
}

// The tests come before any change to the buffs, so a false return leaves them as they were and
// OnScreenShown just closes the tutorial.
bool StartBuffsTutorial::Begin() {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    StartBuffsScreen* screen = nullptr;
    if (!ui || !ui->TryGetActiveScreen(screen)) {
        Engine::Log::Warning("[StartBuffsTutorial] No start-buffs screen is open; nothing to teach");
        return false;
    }
    if (prefs_ && Thornvale::Utils::PlayerPrefsStoredValue<bool>(
                      *prefs_, LevelFlow::ShowBuffsScreenCommand::kTutorialShownKey, false)
                      .Value())
        return false;
    buffsScreen_ = screen;
    StartBuff* taught = TaughtBuff();
    if (!taught) {
        Engine::Log::Error("[StartBuffsTutorial] The start-buffs screen has no buff {} to teach",
                           taughtBuff_);
        return false;
    }
    // Every other buff is blocked, so the only one the player can take is the one the lesson waits
    // for.
    for (const auto& ref : screen->Buffs())
        if (StartBuff* buff = ref.Get()) buff->SetInteractable(buff == taught);
    taught->EnsureFreeAttempt();
    // The lesson ends by taking the buff, not by leaving the screen.
    if (Engine::Button* close = screen->CloseButton()) close->gameObject().SetActive(false);
    // Set last, once the buffs are prepared, so Update never works on a half-built lesson.
    teaching_ = true;
    return true;
}

StartBuff* StartBuffsTutorial::TaughtBuff() const {
    StartBuffsScreen* screen = buffsScreen_.Get();
    // With three buffs, 0 to 2 are valid, while -1 and 3 give null. The size is cast to a signed
    // type so that a negative index is compared correctly.
    if (!screen || taughtBuff_ < 0 || taughtBuff_ >= static_cast<int32_t>(screen->Buffs().size()))
        return nullptr;
    return screen->Buffs()[static_cast<size_t>(taughtBuff_)].Get();
}

void StartBuffsTutorial::SetAllInteractable(bool interactable) const {
    if (StartBuffsScreen* screen = buffsScreen_.Get())
        for (const auto& ref : screen->Buffs())
            if (StartBuff* buff = ref.Get()) buff->SetInteractable(interactable);
}

void StartBuffsTutorial::Update() {
    UIScreen::Update();
    if (!teaching_) return;
    StartBuff* taught = TaughtBuff();
    StartBuffsScreen* screen = buffsScreen_.Get();
    // Both references are resolved anew each frame, since the screen can close or be destroyed
    // under the lesson. This test precedes the one for success, so a closing screen counts as
    // abandoned even if the buff has just become active.
    if (!taught || !screen || screen->IsClosing() || screen->IsClosed()) {
        Abandon();
        return;
    }
    if (taught->IsActive()) {
        Finish();
        return;
    }
    // Rest on the buff's own button, where the tap goes, beside its label rather than over it.
    const Engine::Button* button = taught->gameObject().GetComponentInChildren<Engine::Button>();
    // A buff without a button in its hierarchy is pointed at through its own transform.
    const Engine::Transform& target = button ? button->transform() : taught->transform();
    // The offset is in the target's local space, so it follows the button's position, rotation and
    // scale. Setting it each frame keeps the pointer in place while the layout moves.
    if (Engine::GameObject* pointer = pointer_.Get())
        pointer->transform().SetPosition(target.TransformPoint(fingerTutorialOffset_));
}

void StartBuffsTutorial::Finish() {
    teaching_ = false;
    SetAllInteractable(true);
    if (StartBuffsScreen* screen = buffsScreen_.Get())
        if (Engine::Button* close = screen->CloseButton()) close->gameObject().SetActive(true);
    // Only this ending stores the flag, which Begin reads to refuse a second lesson. Without
    // preferences nothing is remembered.
    if (prefs_)
        Thornvale::Utils::PlayerPrefsStoredValue<bool>(
            *prefs_, LevelFlow::ShowBuffsScreenCommand::kTutorialShownKey, false)
            .SetValue(true);
    Engine::Log::Info("[StartBuffsTutorial] Start buffs taught");
    Close(false);
}

// Gives the buffs back but stores nothing, so a later tutorial can teach the lesson again.
void StartBuffsTutorial::Abandon() {
    teaching_ = false;
    SetAllInteractable(true);
    Close(true);
}

}  // namespace Bowfolk
