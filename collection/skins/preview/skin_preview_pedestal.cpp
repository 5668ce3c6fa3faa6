/*
 * Gives the places for models on a pedestal, with a chain of fallbacks: the arrow marker falls
 * back to the unit marker, and that to the pedestal's own transform. With neither set, both calls
 * return the same transform.
 */
#include "collection/skins/preview/skin_preview_pedestal.h"

#include "engine/core/transform.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

Engine::Transform& SkinPreviewPedestal::SpawnMarker() {
    Engine::Transform* marker = spawnMarker_.Get();
    return marker ? *marker : transform();
}

Engine::Transform& SkinPreviewPedestal::ArrowSpawnMarker() {
    Engine::Transform* marker = arrowSpawnMarker_.Get();
    return marker ? *marker : SpawnMarker();
}

// Null is accepted for either marker and brings its fallback back.
void SkinPreviewPedestal::SetMarkers(Engine::Transform* spawn, Engine::Transform* arrow) {
    spawnMarker_ = spawn;
    arrowSpawnMarker_ = arrow;
}

void SkinPreviewPedestal::Visit(Engine::FieldVisitor& v) {
    v.Field("SpawnMarker", spawnMarker_);
    v.Field("ArrowSpawnMarker", arrowSpawnMarker_);
}

}  // namespace Bowfolk
