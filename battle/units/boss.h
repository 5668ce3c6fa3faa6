#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// Marks an enemy archer unit as a boss, with the point its world icon hangs from.
class Boss final : public Engine::Component {
    BOWFOLK_COMPONENT(Boss)

public:
    Engine::Transform* IconTransform() const { return iconTransform_.Get(); }
    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Transform> iconTransform_;
};

}  // namespace Bowfolk
