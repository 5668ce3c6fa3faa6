/*
 * Fills the booster label from a god's booster set-up.
 */
#include "collection/gods/ui/ui_god_booster_view.h"

#include "collection/gods/ui/ui_god_card.h"
#include "engine/serialization/field_visitor.h"

namespace Gameplay::UI {

void UIGodBoosterView::Setup(const Thornvale::Bowfolk::GodAsset* god) {
    // A null god keeps the last name and icon instead of clearing them.
    if (!god) return;
    if (Engine::Text* name = name_.Get()) name->SetText(god->BoosterSetup.Name);
    // An icon "Sprites/Bolt" is set as "Bolt".
    if (Engine::Image* icon = icon_.Get()) icon->SetSpriteName(SpriteName(god->BoosterSetup.Icon));
}

void UIGodBoosterView::Visit(Engine::FieldVisitor& v) {
    v.Field("name", name_);
    v.Field("icon", icon_);
}

}  // namespace Gameplay::UI
