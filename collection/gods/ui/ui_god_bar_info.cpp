/*
 * Writes a god's name and level into two labels, either of which may be unset.
 */
#include "collection/gods/ui/ui_god_bar_info.h"

#include <fmt/format.h>

#include "engine/serialization/field_visitor.h"

namespace Gameplay::UI {

void UIGodBarInfo::Setup(const std::string& name, int32_t godLevel) {
    if (Engine::Text* label = nameLabel_.Get()) label->SetText(name);
    // Printed as given, so the caller passes the level already counted from 1.
    if (Engine::Text* label = levelLabel_.Get()) label->SetText(fmt::format("{}", godLevel));
}

void UIGodBarInfo::Visit(Engine::FieldVisitor& v) {
    v.Field("nameLabel", nameLabel_);
    v.Field("levelLabel", levelLabel_);
}

}  // namespace Gameplay::UI
