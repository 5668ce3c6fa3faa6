#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// The stand the skins screen's model is shown on: where the unit stands (every model's parent)
// and where the previewed arrow hangs in its frozen flight.
class SkinPreviewPedestal final : public Engine::Component {
    BOWFOLK_COMPONENT(SkinPreviewPedestal)

public:
    // The pedestal's own transform when its marker is not set.
    Engine::Transform& SpawnMarker();
    Engine::Transform& ArrowSpawnMarker();
    void SetMarkers(Engine::Transform* spawn, Engine::Transform* arrow);

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Transform> spawnMarker_;
    Engine::Ref<Engine::Transform> arrowSpawnMarker_;
};

}  // namespace Bowfolk
