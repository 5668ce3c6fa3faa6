#pragma once
#include "engine/math/vector2.h"
#include "engine/ui/pointer_event_data.h"

namespace SlingshotGame {

// One step of a drag gesture: which pointer and where on the screen (pixels, origin bottom-left).
class SlingshotPointerData {
public:
    SlingshotPointerData(int pointerId, Engine::Vector2 screenPosition)
        : PointerId_(pointerId), ScreenPosition_(screenPosition) {}
    explicit SlingshotPointerData(const Engine::PointerEventData& eventData)
        : PointerId_(eventData.pointerId), ScreenPosition_(eventData.position) {}

    int PointerId() const { return PointerId_; }
    Engine::Vector2 ScreenPosition() const { return ScreenPosition_; }

private:
    int PointerId_;
    Engine::Vector2 ScreenPosition_;
};

}  // namespace SlingshotGame
