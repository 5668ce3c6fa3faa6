/*
 * Writes one perk's data into every icon and label of a line, then switches its markers from the
 * state and the two upgrade flags.
 */
#include "collection/gods/ui/ui_god_description_element.h"

#include <fmt/format.h>

#include "collection/gods/ui/ui_god_card.h"
#include "engine/serialization/field_visitor.h"

namespace Gameplay::UI {

using Bowfolk::GodPerkState;

void UIGodDescriptionElement::Setup(const std::string& icon, const std::string& description,
                                    int32_t unlockTier, GodPerkState state, bool willBecomeActiveAfterUpgrade,
                                    bool willBeUpgradedAfterUpgrade) {
    for (const auto& image : icons_)
        if (Engine::Image* live = image.Get()) live->SetSpriteName(SpriteName(icon));
    for (const auto& text : descriptions_)
        if (Engine::Text* live = text.Get()) live->SetText(description);
    // A locked perk with tier 3 reads "lvl 3"; tier 0 or a retired perk clears the text, so a
    // reused line keeps no old level.
    const std::string unlock =
        unlockTier < 1 || state == GodPerkState::Retired ? std::string() : fmt::format("lvl {}", unlockTier);
    for (const auto& text : unlockLevelText_)
        if (Engine::Text* live = text.Get()) live->SetText(unlock);
    // Active and Locked each light one marker, and any other state lights neither. The two upgrade
    // markers follow their flags alone, whatever the state is.
    SetShown(activeState_, state == GodPerkState::Active);
    SetShown(inactiveState_, state == GodPerkState::Locked);
    SetShown(willBeActiveSoon_, willBecomeActiveAfterUpgrade);
    SetShown(willBeUpgradedSoon_, willBeUpgradedAfterUpgrade);
}

void UIGodDescriptionElement::Visit(Engine::FieldVisitor& v) {
    v.Field("icons", icons_);
    v.Field("descriptions", descriptions_);
    v.Field("unlockLevelText", unlockLevelText_);
    v.Field("activeState", activeState_);
    v.Field("inactiveState", inactiveState_);
    v.Field("willBeActiveSoon", willBeActiveSoon_);
    v.Field("willBeUpgradedSoon", willBeUpgradedSoon_);
}

}  // namespace Gameplay::UI
