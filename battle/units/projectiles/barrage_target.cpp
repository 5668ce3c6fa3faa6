#include "battle/units/projectiles/barrage_target.h"

#include "battle/units/i_barrage_targetable.h"
#include "battle/units/ragdoll_contoller.h"
#include "engine/core/game_object.h"

namespace Bowfolk {

std::shared_ptr<BarrageTarget> BarrageTarget::From(Engine::GameObject& object,
                                                   const IBarrageTargetable& targetable) {
    auto target = std::make_shared<BarrageTarget>();
    target->health = targetable.Health();
    target->hitChance = targetable.HitChance();
    target->transform = &object.transform();
    target->ragdollContoller = object.GetComponent<RagdollContoller>();
    target->priority = targetable.Priority();
    target->maxProjectiles = targetable.MaxProjectiles();
    target->deathDoorProjectilesCount = targetable.DeathDoorProjectilesCount() + 2;
    target->object = &object;
    return target;
}

IBarrageTargetable* BarrageTarget::Targetable() const {
    Engine::Transform* t = transform.Get();
    return t ? t->gameObject().GetComponent<IBarrageTargetable>() : nullptr;
}

}  // namespace Bowfolk
