#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class GameObject;
}

namespace Bowfolk {

// Where the bomb lesson's bombs fall: points set on an enemy level's content, so the first bomb
// volley a player looses lands where it shows best.
class TutorialBombPoints final : public Engine::Component {
    BOWFOLK_COMPONENT(TutorialBombPoints)

public:
    const std::vector<Engine::Ref<Engine::Transform>>& TargetPoints() const { return targetPoints_; }
    void SetTargetPoints(std::vector<Engine::Ref<Engine::Transform>> points) {
        targetPoints_ = std::move(points);
    }

    // The world positions of the points that are still there, in their order.
    std::vector<Engine::Vector3> WorldPositions() const;
    // The points of the first TutorialBombPoints under `content` (inactive objects included);
    // empty without one or when every point is gone.
    static std::vector<Engine::Vector3> CollectIn(const Engine::GameObject* content);

    void Visit(Engine::FieldVisitor& v) override;

private:
    std::vector<Engine::Ref<Engine::Transform>> targetPoints_;
};

}  // namespace Bowfolk
