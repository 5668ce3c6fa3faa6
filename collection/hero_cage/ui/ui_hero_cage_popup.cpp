/*
 * Shows the active cage with its locks, spends held keys on them and hands the freed hero on to
 * the tavern tutorial. OnStartShow picks one of three states from the service: no cage left, locks
 * still closed, or all locks open with the claim waiting; PlayShowAnimation relies on the flag and
 * colour it stores. A click on the open button records the locks in the service first and then
 * lets LockRoutine play them, ending in the claim panel after the last one. Claiming frees the
 * hero and closes the popup, and the tutorial follows once it has closed.
 */
#include "collection/hero_cage/ui/ui_hero_cage_popup.h"

#include <cmath>
#include <numbers>
#include <optional>

#include <fmt/format.h>

#include "battle/units/settings_assets.h"
#include "collection/hero_cage/hero_cage_service.h"
#include "collection/hero_cage/hero_cage_settings.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/settings/settings_instance.h"
#include "screens/contracts/i_hero_tavern_tutorial.h"

namespace Thornvale::Bowfolk::HeroCage::UI {

namespace {

constexpr Engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Takes the hero by value so that the coroutine owns its copy across the await; the caller's
// pointer may be gone by then. The caller must pass a controller that is not null.
Engine::Task<void> OpenTavernTutorial(Thornvale::UI::UIController* ui,
                                      ::Bowfolk::Settings::HeroArchetype hero) {
    // The tutorial is a screen of the layers above: opened by its key and given the hero through
    // its contract.
    Thornvale::UI::UIScreen* screen = co_await ui->AddUpperScreenAsync<Thornvale::UI::UIScreen>(
        std::string(::Bowfolk::IHeroTavernTutorial::kAddressableKey));
    // The cast gives null both for a missing screen and for one without the contract, so one
    // branch handles both; a screen that did load is closed again there.
    auto* tutorial = dynamic_cast<::Bowfolk::IHeroTavernTutorial*>(screen);
    if (!tutorial) {
        if (screen) screen->Close(true);
        Engine::Log::Error("[UIHeroCagePopup] The tavern tutorial could not be made");
        co_return;
    }
    // The hero is handed over before the screen is shown, so the tutorial does not appear without
    // its content.
    tutorial->SetupAfterClaim(hero);
    ui->ShowScreen(screen);
}

}  // namespace

UIHeroCagePopup::UIHeroCagePopup() = default;
UIHeroCagePopup::~UIHeroCagePopup() = default;

void UIHeroCagePopup::Inject(Engine::Injector& injector) {
    UIPopupScreen::Inject(injector);
    service_ = injector.TryGet<HeroCageService>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    settings_ = injector.TryGet<Thornvale::Settings::ISettingsInstance<Settings::HeroCageSettings>>();
}

// Both sounds are read as plain names; Awake turns them into sound data, so the fields must be
// filled before it runs.
void UIHeroCagePopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("openSFX", openSFXName_);
    v.Field("openLockSFX", openLockSFXName_);
    v.Field("background", background_);
    v.Field("panel", panel_);
    v.Field("animateBackgroundTime", animateBackgroundTime_);
    v.Field("showScaleTime", showScaleTime_);
    v.Field("showAmplitude", showAmplitude_);
    v.Field("showPeriod", showPeriod_);
    v.Field("hideScaleTime", hideScaleTime_);
    v.Field("hideBackgroundTime", hideBackgroundTime_);
    v.Field("cagePanel", cagePanel_);
    v.Field("heroNameText", heroNameText_);
    v.Field("heroIcon", heroIcon_);
    v.Field("lockObjects", lockObjects_);
    v.Field("openLockButton", openLockButton_);
    v.Field("closeButton", closeButton_);
    v.Field("keysCounterText", keysCounterText_);
    v.Field("lockProgressText", lockProgressText_);
    v.Field("cageAnimator", cageAnimator_);
    v.Field("claimPanel", claimPanel_);
    v.Field("claimHeroIcon", claimHeroIcon_);
    v.Field("claimButton", claimButton_);
    v.Field("finger", finger_);
    v.Field("fingerAnimationSpeed", fingerAnimationSpeed_);
    v.Field("fingerAnimationAmplitude", fingerAnimationAmplitude_);
    v.Field("lockDisableDelay", lockDisableDelay_);
    v.Field("claimPanelDelay", claimPanelDelay_);
}

void UIHeroCagePopup::Awake() {
    // Loaded here, not while the fields are read: a screen's template is also read detached.
    openSFX_ = ::Bowfolk::LoadSettingsSound(world(), openSFXName_);
    openLockSFX_ = ::Bowfolk::LoadSettingsSound(world(), openLockSFXName_);
}

void UIHeroCagePopup::OnEnable() {
    // Emptied first, so that enabling the popup again starts from no subscriptions and a click is
    // not handled twice.
    buttons_.clear();
    if (Engine::Button* button = openLockButton_.Get())
        buttons_.push_back(button->onClick().Subscribe([this] { OnOpenLockClicked(); }));
    if (Engine::Button* button = closeButton_.Get())
        buttons_.push_back(button->onClick().Subscribe([this] { OnCloseClicked(); }));
    if (Engine::Button* button = claimButton_.Get())
        buttons_.push_back(button->onClick().Subscribe([this] { OnClaimClicked(); }));
}

void UIHeroCagePopup::OnDisable() {
    buttons_.clear();
    // Stops a routine that is still waiting, which would otherwise bring up the claim panel and
    // the finger on a disabled popup. The opened locks are already recorded, so the next showing
    // goes straight to the claim.
    Engine::StopCoroutine(lockRoutine_);
    UIPopupScreen::OnDisable();
}

Thornvale::UI::UIController* UIHeroCagePopup::controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

// Hands out a bare pointer that owns nothing: callers use it at once and do not store it.
const Settings::HeroCageSettings* UIHeroCagePopup::settings() const {
    return settings_ ? settings_->S().get() : nullptr;
}

void UIHeroCagePopup::PlaySound(const std::shared_ptr<::Bowfolk::SoundData>& sound) {
    if (auto* sounds = ::Bowfolk::SoundManager::Instance(world())) sounds->PlaySound(sound);
}

// Looser than the close button, which hides while any key is unspent. With 5 locks, 2 keys and 1
// opened lock the back button still works; with 1 key and no opened lock, or 5 keys and 4 opened
// locks, it is refused.
bool UIHeroCagePopup::CanCloseFromBackButton() const {
    return !(service_ && service_->ShouldForceShowPopup());
}

void UIHeroCagePopup::OnStartShow() {
    PlaySound(openSFX_);
    if (Engine::Image* background = background_.Get()) {
        // Remembered before the image is cleared, because PlayShowAnimation fades back to this
        // colour.
        backgroundColor_ = background->color();
        background->SetColor(kClear);
    }
    if (Engine::GameObject* panel = panel_.Get())
        panel->transform().SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
    const HeroCageEntry* entry = service_ ? service_->ActiveCageEntry() : nullptr;
    if (!entry) {
        // Only a flag here; the closing itself waits for PlayShowAnimation.
        closeAtOnce_ = true;
        return;
    }
    // Compared with the cage's own lock count, not with the keys: surplus keys can push the opened
    // count past it, and that also counts as fully open.
    if (service_->OpenedLocks() < entry->keysRequired) {
        if (Engine::GameObject* claim = claimPanel_.Get()) claim->SetActive(false);
        RefreshCagePanel(*entry);
        ApplyOpenedLocks();
        if (service_->ShouldForceShowPopup()) ShowFinger(openLockButton_.Get());
        return;
    }
    // Every lock is open but the hero is not claimed yet: straight to the open cage.
    if (Engine::Animator* animator = cageAnimator_.Get()) animator->Play(kOpenCageTrigger, 0, 1.0f);
    // No key is left to spend here, so the open button goes and the close button comes back beside
    // the claim panel.
    RefreshButtons(false);
    RefreshClaimPanel();
    ShowFinger(claimButton_.Get());
}

// Expects OnStartShow to have run, since it grows the panel from the zero scale and fades the
// background from the clear colour set there. Join runs the scaling alongside the fade, each with
// its own duration.
Engine::Sequence UIHeroCagePopup::PlayShowAnimation() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (closeAtOnce_) {
        // No cage is left to show (its hero was bought elsewhere): the popup takes itself down.
        Close(false);
        return sequence;
    }
    if (Engine::Image* background = background_.Get())
        sequence.Append(Engine::Tweens::ToColor(*background, backgroundColor_, animateBackgroundTime_));
    if (Engine::GameObject* panel = panel_.Get())
        sequence.Join(Engine::Tweens::Scale(panel->transform(), 1.0f, showScaleTime_)
                          .SetEase(Engine::Ease::OutElastic, showAmplitude_, showPeriod_));
    return sequence;
}

void UIHeroCagePopup::OnStartClose() {
    Thornvale::UI::UIMenuScreen::UpdateIfOpen(controller());
}

// Mirrors the show animation: the panel shrinks to nothing while the background fades to clear,
// each over its own time.
Engine::Sequence UIHeroCagePopup::PlayCloseAnimation() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::GameObject* panel = panel_.Get())
        sequence.Append(
            Engine::Tweens::Scale(panel->transform(), 0.0f, hideScaleTime_).SetEase(Engine::Ease::InSine));
    if (Engine::Image* background = background_.Get())
        sequence.Join(Engine::Tweens::ToColor(*background, kClear, hideBackgroundTime_));
    return sequence;
}

// Reads service_ unchecked, so call it only with an entry just taken from that service, as both
// callers do.
void UIHeroCagePopup::RefreshCagePanel(const HeroCageEntry& entry) {
    if (const Settings::HeroCageSettings* all = settings())
        if (const Settings::HeroCagePopupIconEntry* look = all->EntryAt(service_->ActiveCageIndex())) {
            if (Engine::Image* icon = heroIcon_.Get()) icon->SetSpriteName(look->icon);
            if (Engine::Text* name = heroNameText_.Get()) name->SetText(look->heroName);
        }
    // Keys are not subtracted when spent; the opened locks are the spent ones. With 3 keys, 1
    // opened lock and 5 required, the counter shows 2, the progress shows 1/5 and the open button
    // takes the place of the close button.
    const int available = service_->KeysCollected() - service_->OpenedLocks();
    RefreshButtons(available > 0);
    if (Engine::Text* counter = keysCounterText_.Get()) counter->SetText(fmt::format("{}", available));
    if (Engine::Text* progress = lockProgressText_.Get())
        progress->SetText(fmt::format("Opened locks: {}/{}", service_->OpenedLocks(), entry.keysRequired));
    if (service_->ShouldForceShowPopup())
        if (Engine::Button* close = closeButton_.Get()) close->gameObject().SetActive(false);
}

// The two buttons exclude each other: a held key offers opening, no key offers closing.
void UIHeroCagePopup::RefreshButtons(bool hasKey) {
    if (Engine::Button* open = openLockButton_.Get()) {
        open->gameObject().SetActive(hasKey);
        open->SetInteractable(hasKey);
    }
    if (Engine::Button* close = closeButton_.Get()) close->gameObject().SetActive(!hasKey);
}

// The cage uses the last lock objects of the list, so 5 objects for 3 required locks give 2, and
// objects 0 and 1 are left out. A negative result means more locks than objects. Without an active
// cage every object counts as a lock and the result is 0.
int UIHeroCagePopup::FirstLockIndex() const {
    const int n = static_cast<int>(lockObjects_.size());
    const HeroCageEntry* entry = service_ ? service_->ActiveCageEntry() : nullptr;
    const int required = entry ? entry->keysRequired : n;
    return n - required;
}

void UIHeroCagePopup::ApplyOpenedLocks() {
    const int n = static_cast<int>(lockObjects_.size());
    const int first = FirstLockIndex();
    if (first < 0) {
        // A data fault: the cage has more locks than its picture. Every lock object stays shown.
        if (!lockDataFaultLogged_) {
            // Set on the first fault, so later refreshes of this popup do not repeat the message.
            lockDataFaultLogged_ = true;
            // Taking away the negative index gives the required count back: 5 objects and index -2
            // report 7 locks.
            Engine::Log::Error("[UIHeroCagePopup] The cage needs {} locks but the popup has {} lock objects",
                               n - first, n);
        }
        for (const auto& lock : lockObjects_)
            if (Engine::GameObject* object = lock.Get()) object->SetActive(true);
        return;
    }
    // Unused objects and opened locks are hidden together, as both lie below first + opened. With
    // 5 objects, 3 required and 1 opened, objects 0 to 2 are hidden while 3 and 4 stay.
    // LockRoutine counts from the same index, so the next lock it plays is object 3, the first one
    // still shown.
    const int opened = service_ ? service_->OpenedLocks() : 0;
    for (int i = 0; i < n; ++i)
        if (Engine::GameObject* object = lockObjects_[static_cast<size_t>(i)].Get())
            object->SetActive(i >= first + opened);
}

// Must run before the claim: the picture is looked up by the active cage, which moves on once the
// hero is bought.
void UIHeroCagePopup::RefreshClaimPanel() {
    claimPanelShown_ = true;
    // The cage's opening animation is a stand-in that moves nothing, so the panel is shown here.
    if (Engine::GameObject* claim = claimPanel_.Get()) claim->SetActive(true);
    Engine::Image* icon = claimHeroIcon_.Get();
    const Settings::HeroCageSettings* all = settings();
    // The panel is already visible at this point, so a missing icon or settings costs the picture
    // but not the claim button.
    if (!icon || !all || !service_) return;
    if (const Settings::HeroCagePopupIconEntry* look = all->EntryAt(service_->ActiveCageIndex()))
        icon->SetSpriteName(look->unlockedHeroIcon);
}

// Makes the finger a child of the target and centres it there, so one finger object serves both
// the open and the claim button. Without a finger or a target nothing changes.
void UIHeroCagePopup::ShowFinger(Engine::Button* target) {
    Engine::GameObject* finger = finger_.Get();
    if (!finger || !target) return;
    finger->transform().SetParent(&target->transform(), false);
    // A rect transform is placed through its anchors: both at the middle with no offset puts the
    // finger on the button's centre whatever the button's size. A plain transform has no anchors
    // and takes a zero local position.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&finger->transform())) {
        rect->SetAnchorMin(Engine::Vector2(0.5f, 0.5f));
        rect->SetAnchorMax(Engine::Vector2(0.5f, 0.5f));
        rect->SetAnchoredPosition(Engine::Vector2(0.0f, 0.0f));
    } else {
        finger->transform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    }
    finger->SetActive(true);
}

void UIHeroCagePopup::HideFinger() {
    if (Engine::GameObject* finger = finger_.Get()) finger->SetActive(false);
}

void UIHeroCagePopup::Update() {
    Engine::GameObject* finger = finger_.Get();
    if (!finger || !finger->activeSelf()) return;
    const double t = world().time().timeAsDouble();
    // Swings around the normal size: an amplitude of 0.1 gives scales from 0.9 to 1.1, and a speed
    // of 1 makes one full swing in 2 seconds.
    const float scale = 1.0f + fingerAnimationAmplitude_ *
                                   static_cast<float>(std::sin(t * std::numbers::pi * fingerAnimationSpeed_));
    finger->transform().SetLocalScale(Engine::Vector3(scale, scale, scale));
}

void UIHeroCagePopup::OnOpenLockClicked() {
    HideFinger();
    const HeroCageEntry* entry = service_ ? service_->ActiveCageEntry() : nullptr;
    if (!entry) return;
    const int keysRequired = entry->keysRequired;
    const int from = service_->OpenedLocks();
    // Fixed before the loop, because each OnLockOpened raises the opened count and would shrink a
    // difference taken anew. With 3 keys and 1 opened lock, from is 1 and count is 2. Each call
    // also raises the service's change event, so listeners such as the menu button redraw once per
    // lock.
    const int count = service_->KeysCollected() - from;
    if (count > 0) {
        // Every held key is spent, also those beyond the cage's locks.
        for (int i = 0; i < count; ++i) service_->OnLockOpened();
        PlaySound(openLockSFX_);
    }
    const bool stillLocked = service_->OpenedLocks() < keysRequired;
    // An earlier routine is stopped before its handle is overwritten, so at most one runs for this
    // popup.
    Engine::StopCoroutine(lockRoutine_);
    lockRoutine_ = Engine::StartCoroutine(*this, LockRoutine(from, count, !stillLocked));
    if (stillLocked) {
        // The keys are spent by now, so this refresh sets the counter to 0 and brings the close
        // button back. Lock objects are left alone, as hiding them here would cut off their
        // opening animation.
        if (const HeroCageEntry* now = service_->ActiveCageEntry()) RefreshCagePanel(*now);
    } else {
        RefreshButtons(false);
    }
}

// Plays locks that the service has already counted. The range comes from the count before the
// click, since OpenedLocks has moved past these locks by now.
Engine::Routine UIHeroCagePopup::LockRoutine(int from, int count, bool allUnlocked) {
    const int n = static_cast<int>(lockObjects_.size());
    // With more locks than lock objects the lock indices start below 0; those have nothing to move.
    const int start = from + FirstLockIndex();
    // The upper bound cuts off surplus keys: with 5 objects, 3 required, from 1 and count 4, start
    // is 3 and only objects 3 and 4 are triggered.
    for (int j = start; j < start + count && j < n; ++j) {
        if (j < 0) continue;
        if (Engine::GameObject* lock = lockObjects_[static_cast<size_t>(j)].Get())
            if (Engine::Animator* animator = lock->GetComponent<Engine::Animator>())
                animator->SetTrigger(kOpenLockTrigger);
    }
    if (!allUnlocked) co_return;
    // The first wait lets the locks finish before the cage opens, the second holds the claim panel
    // back until the cage has had its time.
    co_await Engine::WaitForSeconds{lockDisableDelay_};
    if (Engine::Animator* animator = cageAnimator_.Get()) animator->SetTrigger(kOpenCageTrigger);
    co_await Engine::WaitForSeconds{claimPanelDelay_};
    RefreshClaimPanel();
    ShowFinger(claimButton_.Get());
}

void UIHeroCagePopup::OnClaimClicked() {
    HideFinger();
    // The closing check matters because the service frees whichever hero is active: a second click
    // while the popup closes would free the next cage's hero.
    if (!service_ || IsClosing()) return;
    // Taken before the claim, which moves the active cage on to the next hero.
    std::optional<::Bowfolk::Settings::HeroArchetype> freed;
    if (const ::Bowfolk::Settings::HeroArchetype* hero = service_->ActiveHeroArchetype()) freed = *hero;
    service_->UnlockCurrentHero();
    // Subscribed before Close, so the closing cannot be missed. The handler holds its own copies
    // of the provider and the hero and reads no member of the popup when it runs. Without an
    // active hero, freed stays empty and the popup just closes.
    claimed_ = OnClosed().Subscribe([controllers = controllers_, freed] {
        if (!freed) return;
        StartTavernTutorial(controllers ? controllers->instance() : nullptr, &*freed);
    });
    Close(false);
}

void UIHeroCagePopup::OnCloseClicked() {
    Close(false);
}

// Checks both pointers and copies the hero into the task, so the caller's hero only has to live
// until this call returns. Nothing waits for the task; a failure shows up in the log.
void StartTavernTutorial(Thornvale::UI::UIController* ui, const ::Bowfolk::Settings::HeroArchetype* hero) {
    if (!ui || !hero) return;
    OpenTavernTutorial(ui, *hero).Forget();
}

}  // namespace Thornvale::Bowfolk::HeroCage::UI
