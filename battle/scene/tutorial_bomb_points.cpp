/*
 * Turns the lesson's target points into plain positions, so callers hold values rather than
 * references to scene objects.
 */
#include "battle/scene/tutorial_bomb_points.h"

#include "engine/core/game_object.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

std::vector<Engine::Vector3> TutorialBombPoints::WorldPositions() const {
    std::vector<Engine::Vector3> positions;
    // A destroyed point is skipped, so indexes may not match targetPoints_: three points with the
    // second gone give two positions.
    for (const Engine::Ref<Engine::Transform>& point : targetPoints_)
        if (const Engine::Transform* t = point.Get()) positions.push_back(t->position());
    return positions;
}

std::vector<Engine::Vector3> TutorialBombPoints::CollectIn(const Engine::GameObject* content) {
    if (!content) return {};
    const TutorialBombPoints* points = content->GetComponentInChildren<TutorialBombPoints>(true);
    return points ? points->WorldPositions() : std::vector<Engine::Vector3>();
}

void TutorialBombPoints::Visit(Engine::FieldVisitor& v) {
    v.Field("targetPoints", targetPoints_);
}

}  // namespace Bowfolk
