/*
 * Draws one skin as a card and turns a press on it into calls on the skins service. Setup stores
 * the skin and the service and draws at once; Refresh reads the skin's state afresh on every call,
 * so the card holds no copy that could go stale. A press changes only the service, and the card
 * shows the outcome at its next Refresh.
 */
#include "collection/skins/ui/skin_card.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "collection/contracts/i_skins_service.h"
#include "engine/core/game_object.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

namespace {

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* live = object.Get()) live->SetActive(shown);
}

// Level targets are level ids; the player reads level numbers, one higher.
std::string ProgressText(const Skins::ISkin& skin) {
    if (skin.UnlockTargetType() == Skins::SkinUnlockTargetType::KillEnemies)
        return fmt::format("Kills {}/{}", skin.UnlockProgress(), skin.UnlockTarget());
    return fmt::format("Level {}/{}", skin.UnlockProgress() + 1, skin.UnlockTarget() + 1);
}

// Level counts move up by one at both ends to match ProgressText: progress 3 of target 9 reads
// "Level 4/10" and fills 0.4. A needed count of zero or less returns a full bar before the
// division is reached.
float ProgressShare(const Skins::ISkin& skin) {
    const bool levels = skin.UnlockTargetType() == Skins::SkinUnlockTargetType::CompleteLevel;
    const float done = static_cast<float>(skin.UnlockProgress() + (levels ? 1 : 0));
    const float needed = static_cast<float>(skin.UnlockTarget() + (levels ? 1 : 0));
    return needed <= 0.0f ? 1.0f : std::clamp(done / needed, 0.0f, 1.0f);
}

}  // namespace

void SkinCard::Setup(std::shared_ptr<Skins::ISkin> skin, std::shared_ptr<ISkinsService> skins) {
    skin_ = std::move(skin);
    skins_ = std::move(skins);
    Refresh();
}

void SkinCard::OnEnable() {
    if (Engine::Button* button = button_.Get())
        pressed_ = button->onClick().Subscribe([this] { OnPressed(); });
}

void SkinCard::OnDisable() {
    pressed_.Disconnect();
}

void SkinCard::OnPressed() {
    if (!skin_ || !skins_) return;
    // A skin not yet bought is only picked, so the panel can still show its price or its lock.
    if (skin_->Bought()) skins_->ActivateSkin(skin_.get());
    skins_->SelectSkin(skin_.get());
}

void SkinCard::Refresh() {
    if (!skin_) return;
    if (Engine::Image* icon = icon_.Get()) icon->SetSpriteName(skin_->Icon());
    if (Engine::Text* name = displayName_.Get()) name->SetText(skin_->DisplayName());
    const bool locked = !skin_->Unlocked();
    Show(newBadge_, skin_->IsNew());
    Show(lockedLook_, locked);
    if (locked) {
        if (Engine::Text* progress = progressText_.Get()) progress->SetText(ProgressText(*skin_));
        if (Engine::Image* fill = progressFill_.Get()) fill->SetFillAmount(ProgressShare(*skin_));
    }
    const bool active = skins_ && skins_->IsSkinActive(skin_.get());
    // Being equipped takes the place of the bought look, so these two never show together; the
    // selected look is separate and can join either.
    Show(boughtLook_, skin_->Bought() && !active);
    Show(activeLook_, active);
    Show(selectedLook_, skins_ && skins_->SelectedSkin() == skin_.get());
}

void SkinCard::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("icon", icon_);
    v.Field("displayName", displayName_);
    v.Field("newBadge", newBadge_);
    v.Field("lockedLook", lockedLook_);
    v.Field("progressText", progressText_);
    v.Field("progressFill", progressFill_);
    v.Field("boughtLook", boughtLook_);
    v.Field("activeLook", activeLook_);
    v.Field("selectedLook", selectedLook_);
}

}  // namespace Bowfolk
