#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace SlingshotGame {

// One off-screen marker: the target's icon, upright, an arrow turned towards the target and its
// distance in whole metres.
class SlingshotLevelMarker final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotLevelMarker)

public:
    void Show(const std::string& sprite, float distance, const Engine::Vector2& position,
              const Engine::Vector2& direction);
    int DisplayedDistance() const { return displayedDistance_; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> distanceText_;
    Engine::Ref<Engine::RectTransform> arrowPivot_;
    int displayedDistance_ = -1;
};

}  // namespace SlingshotGame
