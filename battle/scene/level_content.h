#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk::Armies {
class BattleGroupsConfig;
}

namespace Bowfolk {

class Castle;

// The root of a castle content: the castle (absent for an army-only content) and the
// timing of a two-wave level, whose army comes first and castle after.
class LevelContent final : public Engine::Component {
    BOWFOLK_COMPONENT(LevelContent)

public:
    Bowfolk::Castle* Castle() const { return castle_.Get(); }
    bool IsSubLevel() const { return isSubLevel_; }
    float WaitCameraTime() const { return waitCameraTime_; }
    float WaitEffectTime() const { return waitEffectTime_; }
    Engine::GameObject* CastleParticle() const { return castleParticle_.Get(); }
    // The enemy army this content brings; absent for a castle-only content.
    Armies::BattleGroupsConfig* GroupsConfig() const { return groupsConfig_.Get(); }

    // The active castle's box as the castle last measured it; the empty box without a castle.
    Engine::Bounds CastleBounds() const;
    // What the content spans: the castle's box; a content without a castle spans its battle
    // groups; the empty box with neither.
    Engine::Bounds Bounds() const;
    // The box around every renderer under the object, inactive ones included; empty without any.
    static Engine::Bounds RendererBounds(const Engine::GameObject& root);

    // Shows or hides the castle; nothing without one.
    void SetActiveCastle(bool active);
    // Shows the effect of a castle coming up.
    void PlayBuildCastle();

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Bowfolk::Castle> castle_;
    Engine::Ref<Armies::BattleGroupsConfig> groupsConfig_;
    bool isSubLevel_ = false;
    Engine::Ref<Engine::GameObject> castleParticle_;
    float waitCameraTime_ = 0.5f;
    float waitEffectTime_ = 1.0f;
};

}  // namespace Bowfolk
