/*
 * Draws one skin's tile and passes clicks on it to the callback given with the skin. Setup stores
 * both, fills in the picture and name, then calls UpdateView for the parts that change with
 * progress, selection and equipping. UpdateView reads the skin and the service afresh on each
 * call, so it can be repeated freely. The card does not subscribe to the collection's events
 * itself: its owner has to call UpdateView when something changes.
 */
#include "screens/collection/skin_card.h"

#include <utility>

#include <fmt/format.h>

#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/skins/skins.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Bowfolk {

namespace {

void ShowAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool shown) {
    for (const Engine::Ref<Engine::GameObject>& ref : objects)
        if (Engine::GameObject* object = ref.Get()) object->SetActive(shown);
}

// A template's wording with the number in place of "{0}"; a wording that does not format is
// shown as it stands.
std::string FormatTarget(const std::string& wording, int target) {
    // The wording is a field of the template, so it is parsed at run time and a bad one throws
    // here instead of failing the build. "Kill {0} enemies" with 30 gives "Kill 30 enemies"; "Kill
    // {1} enemies" asks for a second argument and ends in the catch.
    try {
        return fmt::format(fmt::runtime(wording), target);
    } catch (const fmt::format_error&) {
        Engine::Log::Warning("[SkinCard] The wording '{}' does not take a number", wording);
        return wording;
    }
}

}  // namespace

void SkinCard::Inject(Engine::Injector& injector) {
    service_ = injector.TryGet<ISkinsService>();
}

void SkinCard::OnEnable() {
    if (Engine::Button* button = button_.Get())
        click_ = button->onClick().Subscribe([this] {
            // The callback is looked up at the click, not at subscription, so Setup may come
            // before or after enabling. Until then a click does nothing.
            if (onClickCallback_) onClickCallback_(*this);
        });
}

void SkinCard::OnDisable() {
    click_.Disconnect();
}

void SkinCard::Setup(std::shared_ptr<Skins::ISkin> skin, std::function<void(SkinCard&)> callback) {
    skin_ = std::move(skin);
    onClickCallback_ = std::move(callback);
    // A null skin is still stored, which turns later UpdateView calls into no-ops; the widgets
    // keep what they last showed.
    if (!skin_) return;
    for (const Engine::Ref<Engine::Image>& ref : icon_)
        if (Engine::Image* image = ref.Get()) image->SetSpriteName(skin_->Icon());
    if (Engine::Text* name = name_.Get()) name->SetText(skin_->DisplayName());
    UpdateView();
}

void SkinCard::UpdateView() {
    if (!skin_) return;
    const bool unlocked = skin_->Unlocked();
    if (Engine::Image* background = background_.Get())
        background->SetSpriteName(unlocked ? unlockedBackgroundSprite_ : lockedBackgroundSprite_);
    if (Engine::Text* text = unlockTargetSliderText_.Get())
        text->SetText(fmt::format("{}/{}", skin_->UnlockProgress(), skin_->UnlockTarget()));
    if (Engine::Slider* slider = unlockTargetSlider_.Get()) {
        // The range is set before the value, so the progress is placed on this skin's scale and
        // not on that of an earlier one.
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(skin_->UnlockTarget()));
        slider->SetValueWithoutNotify(static_cast<float>(skin_->UnlockProgress()));
    }
    ShowAll(unlockedOverlay_, unlocked);
    ShowAll(lockedOverlay_, !unlocked);
    // Picked and equipped are separate states and may both show at once. Without a service both
    // overlays are hidden.
    ShowAll(selectedOverlay_, service_ && service_->SelectedSkin() == skin_.get());
    ShowAll(activeOverlay_, service_ && service_->IsSkinActive(skin_.get()));
    if (Engine::GameObject* badge = newBadge_.Get()) badge->SetActive(skin_->IsNew());
    if (Engine::Text* text = unlockTargetText_.Get()) {
        // Target types other than KillEnemies take the level wording. With the default wording, a
        // level target of 4 reads "Clear level 5".
        const bool kills = skin_->UnlockTargetType() == Skins::SkinUnlockTargetType::KillEnemies;
        // A level target is a level id; the player reads the level's number, one higher.
        text->SetText(kills ? FormatTarget(killEnemiesText_, skin_->UnlockTarget())
                            : FormatTarget(clearLevelText_, skin_->UnlockTarget() + 1));
    }
}

void SkinCard::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("icon", icon_);
    v.Field("name", name_);
    v.Field("background", background_);
    v.Field("unlockedOverlay", unlockedOverlay_);
    v.Field("lockedOverlay", lockedOverlay_);
    v.Field("selectedOverlay", selectedOverlay_);
    v.Field("activeOverlay", activeOverlay_);
    v.Field("unlockTargetText", unlockTargetText_);
    v.Field("unlockTargetSlider", unlockTargetSlider_);
    v.Field("unlockTargetSliderValue", unlockTargetSliderValue_);
    v.Field("unlockTargetSliderText", unlockTargetSliderText_);
    v.Field("unlockedBackgroundSprite", unlockedBackgroundSprite_);
    v.Field("lockedBackgroundSprite", lockedBackgroundSprite_);
    v.Field("clearLevelText", clearLevelText_);
    v.Field("killEnemiesText", killEnemiesText_);
    v.Field("newBadge", newBadge_);
}

}  // namespace Bowfolk
