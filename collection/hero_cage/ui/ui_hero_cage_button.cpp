/*
 * Keeps the cage button in step with the hero cage service and opens the cage popup on a click.
 * Inject connects UpdateView to the service's change event and Start draws the first view, so
 * later changes of keys, locks or the active cage redraw it without polling. OnDestroy ends both
 * subscriptions, whose callbacks hold a bare pointer to this component.
 */
#include "collection/hero_cage/ui/ui_hero_cage_button.h"

#include "collection/hero_cage/hero_cage_service.h"
#include "collection/hero_cage/hero_cage_settings.h"
#include "collection/hero_cage/ui/ui_hero_cage_popup.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk::HeroCage::UI {

void UIHeroCageButton::Inject(Engine::Injector& injector) {
    service_ = injector.TryGet<HeroCageService>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    settings_ = injector.TryGet<Thornvale::Settings::ISettingsInstance<Settings::HeroCageSettings>>();
    // Dropped first, so a second Inject does not leave the earlier service calling UpdateView as
    // well.
    stateChanged_.Disconnect();
    if (service_) stateChanged_ = service_->StateChanged().Subscribe([this] { UpdateView(); });
}

void UIHeroCageButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("icon", icon_);
    v.Field("marker", marker_);
    v.Field("indicator", indicator_);
}

void UIHeroCageButton::Start() {
    if (Engine::Button* button = button_.Get())
        clicked_ = button->onClick().Subscribe([this] { OnClicked(); });
    UpdateView();
}

void UIHeroCageButton::OnDestroy() {
    stateChanged_.Disconnect();
    clicked_.Disconnect();
}

void UIHeroCageButton::UpdateView() {
    if (!settings_) {
        Engine::Log::Error(
            "[UIHeroCageButton] The HeroCageSettings settings instance was not injected; the button keeps "
            "its look");
        return;
    }
    const std::shared_ptr<Settings::HeroCageSettings> settings = settings_->S();
    if (!settings) {
        Engine::Log::Error(
            "[UIHeroCageButton] HeroCageSettings.S is empty: the asset was not loaded from the asset store "
            "(it must carry the label \"Settings\"); the button keeps its look");
        return;
    }
    if (!service_) return;
    // With no active cage the index is -1, EntryAt gives null and the icon keeps its last picture.
    if (const Settings::HeroCagePopupIconEntry* entry = settings->EntryAt(service_->ActiveCageIndex()))
        if (Engine::Image* image = icon_.Get()) image->SetSpriteName(entry->buttonIcon);
    // With 3 keys and 1 opened lock the badge shows; once the popup has spent the keys it is 3
    // against 3 and the badge goes.
    if (Engine::GameObject* badge = indicator_.Get())
        badge->SetActive(service_->OpenedLocks() < service_->KeysCollected());
}

void UIHeroCageButton::OnClicked() {
    OpenPopup().Forget();
}

Engine::Task<void> UIHeroCageButton::OpenPopup() {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    if (!ui) {
        Engine::Log::Error("[UIHeroCageButton] No screen controller; the cage popup does not open");
        co_return;
    }
    // The screen may arrive later, so past this point the coroutine uses its locals and no member
    // of the button.
    UIHeroCagePopup* popup = co_await ui->AddScreenAsync<UIHeroCagePopup>();
    if (popup) ui->ShowScreen(popup);
}

}  // namespace Thornvale::Bowfolk::HeroCage::UI
