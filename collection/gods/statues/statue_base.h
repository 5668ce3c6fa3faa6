#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// A land's stand for the god statue; its marker is where the figure stands on it.
class StatueBase final : public Engine::Component {
    BOWFOLK_COMPONENT(StatueBase)

public:
    Engine::Transform* StatueMarker() const { return statueMarker_.Get(); }

    void Visit(Engine::FieldVisitor& v) override { v.Field("StatueMarker", statueMarker_); }

private:
    Engine::Ref<Engine::Transform> statueMarker_;
};

}  // namespace Bowfolk
