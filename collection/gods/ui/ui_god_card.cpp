/*
 * Draws one god's card and reports presses on it. Setup stores the god and the callback, writes
 * the name and icon, then calls UpdateView, which can also run alone when the level or the upgrade
 * mark may have changed. Presses are heard only between OnEnable and OnDisable. SetShown and
 * SpriteName serve other gods widgets too.
 */
#include "collection/gods/ui/ui_god_card.h"

#include <fmt/format.h>

#include "collection/gods/god_level_access.h"
#include "collection/gods/gods_shop.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"

namespace Gameplay::UI {

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* live = object.Get()) live->SetActive(shown);
}

std::string SpriteName(std::string_view icon) {
    constexpr std::string_view folder = "Sprites/";
    // Only a leading folder is cut: "Sprites/Gods/Sun" becomes "Gods/Sun". A name shorter than the
    // folder passes unchanged, as substr stops at its end.
    if (icon.substr(0, folder.size()) == folder) icon.remove_prefix(folder.size());
    return std::string(icon);
}

void UIGodCard::Inject(Engine::Injector& injector) {
    levels_ = injector.TryGet<Bowfolk::GodLevelAccess>();
    shop_ = injector.TryGet<Bowfolk::GodsShop>();
}

void UIGodCard::Setup(const Thornvale::Bowfolk::GodAsset* asset, Callback callback) {
    // Kept as a bare pointer, so the asset must outlive the card.
    asset_ = asset;
    callback_ = std::move(callback);
    if (Engine::Text* name = nameLabel_.Get()) name->SetText(asset ? asset->Name : std::string());
    if (Engine::Image* image = icon_.Get())
        image->SetSpriteName(asset ? SpriteName(asset->Icon) : std::string());
    UpdateView();
}

void UIGodCard::UpdateView() {
    const int32_t level = levels_ ? levels_->GetGodLevel(asset_) : 0;
    // Levels are stored from 0 and shown from 1, so level 0 reads "Lvl1".
    if (Engine::Text* label = levelLabel_.Get()) label->SetText(fmt::format("{}{}", kLevelPrefix, level + 1));
    SetShown(availableUpgrade_, shop_ && shop_->CheckAvailability(asset_));
}

void UIGodCard::SetSelection(bool selected) {
    isSelected_ = selected;
    SetShown(selectedLabel_, selected);
    SetShown(selectedFrame_, selected);
}

void UIGodCard::OnEnable() {
    if (Engine::Button* button = button_.Get())
        click_ = button->onClick().Subscribe([this] {
            // The callback is read at the press, so Setup may set or replace it after the card is
            // enabled.
            if (callback_) callback_(*this);
        });
}

void UIGodCard::OnDisable() {
    click_.Disconnect();
}

void UIGodCard::Visit(Engine::FieldVisitor& v) {
    v.Field("nameLabel", nameLabel_);
    v.Field("levelLabel", levelLabel_);
    v.Field("icon", icon_);
    v.Field("selectedLabel", selectedLabel_);
    v.Field("selectedFrame", selectedFrame_);
    v.Field("button", button_);
    v.Field("availableUpgrade", availableUpgrade_);
}

}  // namespace Gameplay::UI
