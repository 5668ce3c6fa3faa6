#pragma once
#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// One piece of the battlefield strip (flat, stepping up or stepping down): its extent in its
// own frame and whether a castle may stand on it.
class GroundSegment final : public Engine::Component {
    BOWFOLK_COMPONENT(GroundSegment)

public:
    // The x half-extent is half the piece's length; the y half-extent is a step piece's rise. A
    // castle stands at the piece's position plus the box's centre.
    const Engine::Bounds& Bounds() const { return bounds_; }
    bool CanCastleBePlaced() const { return canCastleBePlaced_; }

    void SetBounds(const Engine::Bounds& bounds) { bounds_ = bounds; }
    void SetCanCastleBePlaced(bool value) { canCastleBePlaced_ = value; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Bounds bounds_;
    bool canCastleBePlaced_ = false;
};

}  // namespace Bowfolk
