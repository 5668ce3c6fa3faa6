#pragma once
// Development builds only: an authoring aid for rigged hierarchies.
#if BOWFOLK_DEVELOPMENT
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// Copies the local pose of one hierarchy onto another, pairing transforms by their place in a
// depth-first walk (root first).
class CopySkeletonPose final : public Engine::Component {
    BOWFOLK_COMPONENT(CopySkeletonPose)

public:
    Engine::Ref<Engine::Transform> from;
    Engine::Ref<Engine::Transform> to;

    // Copies position, rotation (as Euler angles) and scale over the shorter of the two lists;
    // hierarchies of different sizes are a warning. Returns how many transforms were copied.
    int CopyPose();

    // The root, then its descendants depth first.
    static std::vector<Engine::Transform*> Walk(Engine::Transform& root);

    void Visit(Engine::FieldVisitor& v) override;
};

}  // namespace Bowfolk
#endif
