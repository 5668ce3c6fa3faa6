/*
 * Switches a level's castle on or off and turns its castle particle on, doing nothing when a
 * reference is empty, and ties the serialized field names to the members they fill.
 */
#include "battle/level/level_content.h"

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void LevelContent::SetActiveCastle(bool active) {
    if (Engine::GameObject* castle = castle_.Get()) castle->SetActive(active);
}

void LevelContent::PlayBuildCastle() {
    if (Engine::GameObject* particle = castleParticle_.Get()) particle->SetActive(true);
}

void LevelContent::Visit(Engine::FieldVisitor& v) {
    v.Field("castle", castle_);
    v.Field("isSubLevel", isSubLevel_);
    v.Field("castleParticle", castleParticle_);
    v.Field("waitCameraTime", waitCameraTime_);
    v.Field("waitEffectTime", waitEffectTime_);
}

}  // namespace Bowfolk
