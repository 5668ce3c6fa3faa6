/*
 * Draws one marker from values worked out by its caller: place, icon, distance text and arrow
 * angle, then makes it visible. The sprite and text are touched just when they change, so repeated
 * calls with a steady target stay cheap.
 */
#include "slingshot/world/slingshot_level_marker.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace SlingshotGame {

void SlingshotLevelMarker::Show(const std::string& sprite, float distance, const Engine::Vector2& position,
                                const Engine::Vector2& direction) {
    transform().SetLocalPosition({position.x, position.y, 0.0f});
    Engine::Image* icon = icon_.Get();
    if (icon && icon->spriteName() != sprite) icon->SetSpriteName(sprite);
    const int metres = static_cast<int>(std::floor(distance));
    // Compares whole metres, so 12.1 and 12.9 both show "12 m" without a new string. The field
    // starts at -1, which lets a first distance of 0 be written.
    if (metres != displayedDistance_) {
        displayedDistance_ = metres;
        if (Engine::Text* text = distanceText_.Get()) text->SetText(fmt::format("{} m", metres));
    }
    if (Engine::RectTransform* arrow = arrowPivot_.Get()) {
        // Radians to degrees, counter-clockwise from +x: direction (0, 1) gives 90 and (0, -1)
        // gives -90.
        const float degrees = std::atan2(direction.y, direction.x) * 57.29578f;
        arrow->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    }
    // The icon keeps the marker's own rotation, so it stays upright while the arrow turns.
    if (icon) icon->transform().SetRotation(transform().rotation());
    // Activated last, so a reused marker appears with its new contents.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void SlingshotLevelMarker::Visit(Engine::FieldVisitor& v) {
    v.Field("icon", icon_);
    v.Field("distanceText", distanceText_);
    v.Field("arrowPivot", arrowPivot_);
}

}  // namespace SlingshotGame
