/*
 * Keeps the sound, music and vibration switches in step with the settings save and animates the
 * popup in and out. Awake binds the handlers that write the save; OnStartShow then sets the
 * switches silently and adds a second set of subscriptions that only report changes, which
 * OnStartClose drops. The show animation relies on the background colour that OnStartShow stored.
 * Opening the terms takes its own way out: SwitchPopup shrinks the panel quickly and only then
 * closes the popup.
 */
#include "screens/menu/ui_settings_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "framework/boot/i_user_consent_manager.h"
#include "framework/commands/provider.h"
#include "framework/game/menu_signals.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {
constexpr float kBlockSeconds = 0.5f;

bool IsOn(const Engine::Ref<Engine::Toggle>& toggle) {
    const Engine::Toggle* t = toggle.Get();
    return t && t->isOn();
}
}  // namespace

// Hands over three of the services directly, without an injector. The controller provider is not
// among them, and while it is null OpenGdpr skips blocking the screen.
void UISettingsPopup::UseServices(std::shared_ptr<Thornvale::Bowfolk::Save::SettingsSave> save,
                                  std::shared_ptr<IUserConsentManager> consent,
                                  std::shared_ptr<Engine::SignalBus> signals) {
    save_ = std::move(save);
    consent_ = std::move(consent);
    signals_ = std::move(signals);
}

void UISettingsPopup::Inject(Engine::Injector& injector) {
    UIPopupScreen::Inject(injector);
    save_ = injector.TryGet<Thornvale::Bowfolk::Save::SettingsSave>();
    consent_ = injector.TryGet<IUserConsentManager>();
    signals_ = injector.TryGet<Engine::SignalBus>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void UISettingsPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("sfxToggle", sfxToggle_);
    v.Field("musicToggle", musicToggle_);
    v.Field("tapticToggle", tapticToggle_);
    v.Field("gdprButton", gdprButton_);
    v.Field("closeButton", closeButton_);
    v.Field("background", background_);
    v.Field("popupPanel", popupPanel_);
}

void UISettingsPopup::Awake() {
    UIPopupScreen::Awake();
    if (Engine::Toggle* t = sfxToggle_.Get())
        bound_.Add(t->onValueChanged().Subscribe([this](bool) { SFXSwitch(); }));
    if (Engine::Toggle* t = musicToggle_.Get())
        bound_.Add(t->onValueChanged().Subscribe([this](bool) { MusicSwitch(); }));
    if (Engine::Toggle* t = tapticToggle_.Get())
        bound_.Add(t->onValueChanged().Subscribe([this](bool) { VibrationSwitch(); }));
    if (Engine::Button* b = closeButton_.Get())
        bound_.Add(b->onClick().Subscribe([this] { OnCloseClicked(); }));
    if (Engine::Button* b = gdprButton_.Get()) bound_.Add(b->onClick().Subscribe([this] { OpenGdpr(); }));
}

void UISettingsPopup::OnStartShow() {
    // The switches take the saved state quietly: opening the popup changes and reports nothing.
    if (save_) {
        // Any volume but 0 shows as on, so a saved 0.3 reads as on; switching off and on again
        // then stores 1.
        if (Engine::Toggle* t = sfxToggle_.Get()) t->SetIsOnWithoutNotify(save_->SFXVol() != 0.0f);
        // One switch stands for two volumes, so music at 1 with ambient at 0 shows as off, and
        // switching on brings both to 1.
        if (Engine::Toggle* t = musicToggle_.Get())
            t->SetIsOnWithoutNotify(save_->MusicVol() != 0.0f && save_->AmbientVol() != 0.0f);
        // Any saved value but 0 reads as off, as the vibration service reads it.
        if (Engine::Toggle* t = tapticToggle_.Get()) t->SetIsOnWithoutNotify(save_->Taptic() == 0);
    } else {
        Engine::Log::Error("[UISettingsPopup] No settings save; the switches show their template state");
    }
    // Cleared before subscribing, so that a second show without a close between does not report
    // each change twice.
    tracking_.Clear();
    const std::pair<Engine::Ref<Engine::Toggle>*, const char*> tracked[] = {
        {&sfxToggle_, "sfx"}, {&musicToggle_, "music"}, {&tapticToggle_, "taptic"}};
    for (const auto& [toggle, name] : tracked)
        if (Engine::Toggle* t = toggle->Get())
            tracking_.Add(t->onValueChanged().Subscribe(
                [this, setting = std::string(name)](bool value) { TrackSettingsToggle(setting, value); }));
    if (Engine::Image* background = background_.Get()) {
        // The colour must be read before its alpha is zeroed, because PlayShowAnimation fades back
        // to the stored alpha.
        backgroundColor_ = background->color();
        background->SetColor(backgroundColor_.WithAlpha(0.0f));
    }
    if (Engine::Transform* panel = popupPanel_.Get()) panel->SetLocalScale(Engine::Vector3::zero());
}

void UISettingsPopup::TrackSettingsToggle(const std::string& settingName, bool value) {
    // Reporting is optional: without a bus, or with the signal undeclared on it, the change is
    // still saved but nothing is fired.
    if (signals_ && signals_->IsDeclared<Signals::SettingsToggle>())
        signals_->Fire(Signals::SettingsToggle(settingName, value));
}

void UISettingsPopup::SFXSwitch() {
    // The save is written before SoundControl, so the new volume is already stored when the sound
    // manager is called.
    if (save_) save_->SetSFXVol(IsOn(sfxToggle_) ? 1.0f : 0.0f);
    if (SoundManager* sounds = SoundManager::Instance(world())) sounds->SoundControl();
}

void UISettingsPopup::MusicSwitch() {
    const float volume = IsOn(musicToggle_) ? 1.0f : 0.0f;
    if (save_) {
        save_->SetMusicVol(volume);
        save_->SetAmbientVol(volume);
    }
    if (SoundManager* sounds = SoundManager::Instance(world())) sounds->SoundControl();
}

void UISettingsPopup::VibrationSwitch() {
    // The scale is the reverse of the volumes: 0 means on and -1 means off, matching the test
    // against 0 in OnStartShow.
    if (save_) save_->SetTaptic(IsOn(tapticToggle_) ? 0 : -1);
}

// Both tweens are joined and start together; the fade is done after 0.2 s while the panel settles
// until 0.5 s.
Engine::Sequence UISettingsPopup::PlayShowAnimation() {
    Engine::Sequence show = Engine::Tweens::CreateSequence(world());
    if (Engine::Image* background = background_.Get())
        show.Join(Engine::Tweens::Fade(*background, backgroundColor_.a, 0.2f));
    // The panel swells past its size on purpose: the template lays it out at 1/1.4 of the screen.
    if (Engine::Transform* panel = popupPanel_.Get())
        show.Join(Engine::Tweens::Scale(*panel, 1.4f, 0.5f).SetEase(Engine::Ease::OutElastic, 1.2f, 0.3f));
    return show;
}

void UISettingsPopup::OnStartClose() {
    // Only the reporting ends here. A switch flipped during the closing animation still reaches
    // the save through bound_, but sends no signal.
    tracking_.Clear();
}

Engine::Sequence UISettingsPopup::PlayCloseAnimation() {
    // A running switch sequence would drive the same scale and alpha as the closing one.
    switching_.Kill();
    Engine::Sequence close = Engine::Tweens::CreateSequence(world());
    if (Engine::Transform* panel = popupPanel_.Get())
        close.Join(Engine::Tweens::Scale(*panel, 0.0f, 0.5f).SetEase(Engine::Ease::InSine));
    if (Engine::Image* background = background_.Get())
        close.Join(Engine::Tweens::Fade(*background, 0.0f, 0.3f));
    return close;
}

void UISettingsPopup::OnCloseClicked() {
    Close(false);
}

// The terms call is started and not waited for. The popup leaves in either case, even when there
// is no consent manager and only an error is logged. The 0.5 s block outlasts the 0.2 s shrink in
// SwitchPopup.
void UISettingsPopup::OpenGdpr() {
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        ui->BlockScreen(kBlockSeconds);
    if (consent_)
        consent_->ShowTermsAndPrivacy(true, std::string()).Forget();
    else
        Engine::Log::Error("[UISettingsPopup] No consent manager; the terms window does not open");
    SwitchPopup();
}

void UISettingsPopup::SwitchPopup() {
    // Once a close is under way, PlayCloseAnimation owns the panel and background, so no second
    // sequence may start on them.
    if (IsClosing()) return;
    switching_.Kill();
    switching_ = Engine::Tweens::CreateSequence(world());
    if (Engine::Transform* panel = popupPanel_.Get())
        switching_.Join(Engine::Tweens::Scale(*panel, 0.0f, 0.2f).SetEase(Engine::Ease::InSine));
    if (Engine::Image* background = background_.Get())
        switching_.Join(Engine::Tweens::Fade(*background, 0.0f, 0.2f));
    // The link ends the sequence along with the object, which matters because the completion
    // handler holds a bare this.
    switching_.SetLink(gameObject());
    // By now the panel is at scale 0 and the background is clear, so the regular closing animation
    // has nothing visible left to shrink.
    switching_.OnComplete([this] { Close(false); });
}

}  // namespace Bowfolk
