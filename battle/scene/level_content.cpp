/*
 * Answers how much space a content takes, and switches its castle on or off and its build effect
 * on. The castle, army and effect are weak references that may be empty; the box queries then fall
 * back to an empty box and the switches do nothing.
 */
#include "battle/scene/level_content.h"

#include "battle/armies/battle_groups_config.h"
#include "battle/scene/castle.h"
#include "engine/render/renderer.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

Engine::Bounds LevelContent::RendererBounds(const Engine::GameObject& root) {
    Engine::Bounds box;
    bool any = false;
    for (const Engine::Renderer* renderer : root.GetComponentsInChildren<Engine::Renderer>(true)) {
        const Engine::Bounds drawn = renderer->bounds();
        // A renderer of zero size has no extent to add, yet its position would still stretch the
        // box.
        if (drawn.size() == Engine::Vector3::zero()) continue;
        if (any) {
            box.Encapsulate(drawn);
        } else {
            // The first box replaces the default one; encapsulating into the default would stretch
            // the result to the origin, x 10..12 becoming 0..12.
            box = drawn;
            any = true;
        }
    }
    return box;
}

Engine::Bounds LevelContent::CastleBounds() const {
    const Bowfolk::Castle* castle = castle_.Get();
    return castle ? castle->CastleBounds() : Engine::Bounds();
}

Engine::Bounds LevelContent::Bounds() const {
    // The castle wins when both are present; with neither, CastleBounds gives the empty box.
    if (castle_.Get() == nullptr) {
        if (const Armies::BattleGroupsConfig* groups = groupsConfig_.Get()) return groups->GetBounds();
    }
    return CastleBounds();
}

void LevelContent::SetActiveCastle(bool active) {
    if (Bowfolk::Castle* castle = castle_.Get()) castle->gameObject().SetActive(active);
}

void LevelContent::PlayBuildCastle() {
    if (Engine::GameObject* particle = castleParticle_.Get()) particle->SetActive(true);
}

void LevelContent::Visit(Engine::FieldVisitor& v) {
    v.Field("castle", castle_);
    v.Field("groupsConfig", groupsConfig_);
    v.Field("isSubLevel", isSubLevel_);
    v.Field("castleParticle", castleParticle_);
    v.Field("waitCameraTime", waitCameraTime_);
    v.Field("waitEffectTime", waitEffectTime_);
}

}  // namespace Bowfolk
