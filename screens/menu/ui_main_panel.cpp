/*
 * Turns taps on the menu's tabs into screen changes and keeps the tabs' selected look in step.
 * Awake subscribes to the tabs' events; a tap runs SwitchScreen, which starts the load through the
 * screen controller and then moves the selection without waiting for it. Start uses the level id
 * to choose between the bar and the ad banner. The injected services may be null, so they are
 * tested before use. The subscriptions capture this, so they are kept in connections_ until
 * OnDestroy cuts them.
 */
#include "screens/menu/ui_main_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/i_level_starter.h"
#include "framework/ui/ui_controller.h"
#include "meta/features/screen_access/screen_access.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/contracts/i_hero_screen.h"
#include "screens/menu/ui_main_panel_button.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Bowfolk {

namespace {

// A value with no entry in the name table, such as 7, is logged as its number, so a wrong type in
// the template can still be read from the log.
std::string ScreenTypeName(UIMainPanel::ScreenType type) {
    const Engine::EnumEntry* entry = FieldEnumNames(type).FindValue(static_cast<int64_t>(type));
    return entry ? std::string(entry->name) : std::to_string(static_cast<int32_t>(type));
}

}  // namespace

void UIMainPanel::ButtonLinkedScreenType::Visit(Engine::FieldVisitor& v) {
    v.Field("Type", Type);
    v.Field("Button", Button);
    v.Field("Access", Access);
}

// SwitchTo keeps only the pointer across its wait, so a key returned here must outlive the load,
// as the literals do.
const char* UIMainPanel::ScreenKey(ScreenType type) {
    switch (type) {
        case ScreenType::Shop:
            return "UIShopScreen";
        case ScreenType::Heroes:
            return IHeroScreen::kAddressableKey.data();
        case ScreenType::Battle:
            return "UIMenuScreen";
        case ScreenType::Gods:
            return "UIGodsScreen";
        case ScreenType::Skins:
            return "UISkinsScreen";
    }
    // Reached only by a value outside the enumerators, for instance one cast from a wrong number.
    return nullptr;
}

void UIMainPanel::Inject(Engine::Injector& injector) {
    UINode::Inject(injector);
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    levels_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::ILevelStarter>>();
    advertiser_ = injector.TryGet<IAdvertiser>();
    featuresConfig_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
}

void UIMainPanel::Visit(Engine::FieldVisitor& v) {
    UINode::Visit(v);
    v.Field("root", root_);
    v.Field("screenButtons", screenButtons_);
    v.Field("startScreen", startScreen_);
}

void UIMainPanel::Awake() {
    for (const ButtonLinkedScreenType& entry : screenButtons_) {
        UIMainPanelButton* button = entry.Button.Get();
        if (!button) {
            Engine::Log::Error("[UIMainPanel] The {} tab has no button", ScreenTypeName(entry.Type));
            continue;
        }
        // Copied for the callback, which runs long after this loop and must not reach back through
        // entry into screenButtons_.
        const ScreenType type = entry.Type;
        connections_.push_back(button->OnSelected().Subscribe([this, type] { SwitchScreen(type); }));
        button->Unselect();
        Thornvale::Bowfolk::UI::ScreenAccess* access = entry.Access.Get();
        if (!access) continue;
        button->SetAccess(*access);
        // The callback holds Refs, not the raw pointers, and resolves them at each update, so it
        // does nothing once the tab or its access object is gone.
        Engine::Ref<UIMainPanelButton> buttonRef(button);
        Engine::Ref<Thornvale::Bowfolk::UI::ScreenAccess> accessRef(access);
        connections_.push_back(access->OnUpdateAccess().Subscribe([buttonRef, accessRef] {
            UIMainPanelButton* b = buttonRef.Get();
            Thornvale::Bowfolk::UI::ScreenAccess* a = accessRef.Get();
            if (b && a) b->SetAccess(*a);
        }));
    }
}

void UIMainPanel::Start() {
    const Thornvale::UI::ILevelStarter* level = levels_ ? levels_->instance() : nullptr;
    const int levelId = level ? level->LevelId() : 0;
    // Without a config the threshold is the struct's default, and without a level source the id
    // counts as 0. With a threshold of 3, ids 0 to 2 hide the bar and id 3 shows it.
    const int unlockAt = featuresConfig_ ? featuresConfig_->MainPanelUnlockAtLevel
                                         : Thornvale::Bowfolk::FeaturesConfig{}.MainPanelUnlockAtLevel;
    const bool hidden = levelId < unlockAt;
    if (Engine::GameObject* bar = root_.Get()) bar->SetActive(!hidden);
    if (advertiser_) {
        if (hidden)
            advertiser_->ShowBanner(levelId);
        else
            advertiser_->HideBanner();
    }
    // Only marks the tab; no screen is loaded here.
    SelectButton(startScreen_);
}

void UIMainPanel::OnDestroy() {
    for (Engine::Connection& c : connections_) c.Disconnect();
    connections_.clear();
}

// An entry whose Button is null counts as no tab, because the lookup gives null for it too.
bool UIMainPanel::HasTab(ScreenType type, const char* operation) const {
    if (GetButtonByScreenType(type)) return true;
    Engine::Log::Error("[UIMainPanel] {} of '{}': the panel has no such tab; nothing done", operation,
                       ScreenTypeName(type));
    return false;
}

// The first entry of a type decides, even if its Button is null: a later entry of the same type is
// not tried.
UIMainPanelButton* UIMainPanel::GetButtonByScreenType(ScreenType type) const {
    for (const ButtonLinkedScreenType& entry : screenButtons_)
        if (entry.Type == type) return entry.Button.Get();
    return nullptr;
}

// The battle tab is never returned, since no feature key maps to it.
Engine::Transform* UIMainPanel::GetButtonTransformForFeature(Thornvale::Bowfolk::Save::FeatureKey key) const {
    using Thornvale::Bowfolk::Save::FeatureKey;
    ScreenType type;
    switch (key) {
        case FeatureKey::Shop:
            type = ScreenType::Shop;
            break;
        case FeatureKey::Heroes:
            type = ScreenType::Heroes;
            break;
        case FeatureKey::Gods:
            type = ScreenType::Gods;
            break;
        case FeatureKey::Skins:
            type = ScreenType::Skins;
            break;
        default:
            return nullptr;
    }
    UIMainPanelButton* button = GetButtonByScreenType(type);
    return button ? &button->transform() : nullptr;
}

void UIMainPanel::SelectButton(ScreenType type) {
    if (!HasTab(type, "SelectButton")) return;
    // Unselect returns early on a tab that is not selected, so only the tab chosen before animates
    // back.
    for (const ButtonLinkedScreenType& entry : screenButtons_)
        if (UIMainPanelButton* button = entry.Button.Get()) button->Unselect();
    // HasTab made the same lookup above, so the result is not null here.
    GetButtonByScreenType(type)->Select();
    currentType_ = type;
}

void UIMainPanel::SwitchScreen(ScreenType type) {
    if (!HasTab(type, "SwitchScreen")) return;
    // The tab answers at once; the screen follows when it has loaded.
    SwitchTo(ScreenKey(type)).Forget();
    SelectButton(type);
}

Engine::Owned<void> UIMainPanel::SwitchTo(const char* key) {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    if (!ui) {
        Engine::Log::Error("[UIMainPanel] No screen controller; '{}' does not open", key);
        co_return;
    }
    Thornvale::UI::UIScreen* screen = co_await ui->SwitchScreenToAsync(key);
    if (!screen) co_return;
    // The controller is asked for again because the provider's instance may have changed or gone
    // while the screen loaded.
    if (Thornvale::UI::UIController* shown = controllers_->instance()) shown->ShowScreen(screen);
}

}  // namespace Bowfolk
