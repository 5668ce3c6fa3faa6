#pragma once
#include <memory>

#include "engine/math/vector2.h"

namespace Engine {
class DiContainer;
class RectTransform;
}  // namespace Engine

namespace Bowfolk {

class TapHintPointer;
class TapHintPointerSettings;

// Makes tapping pointers over controls, from the settings' template through the container, so
// what the template holds is injected.
class TapHintPointerFactory final {
public:
    TapHintPointerFactory(Engine::DiContainer* container, std::shared_ptr<TapHintPointerSettings> settings)
        : container_(container), settings_(std::move(settings)) {}

    // A pointer under `parent`, `offset` from the centre of its rectangle, already tapping; null,
    // with an error line, when the template gives no pointer.
    TapHintPointer* Create(Engine::RectTransform& parent, const Engine::Vector2& offset) const;

private:
    Engine::DiContainer* container_;
    std::shared_ptr<TapHintPointerSettings> settings_;
};

}  // namespace Bowfolk
