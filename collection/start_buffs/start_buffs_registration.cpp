/*
 * Adds the concrete buff tiles to the component registry; a new tile type needs its own line here,
 * while the shared base StartBuff has none.
 */
#include "collection/start_buffs/start_buffs_registration.h"

#include "collection/start_buffs/castle_buff.h"
#include "collection/start_buffs/double_gold_buff.h"
#include "collection/start_buffs/hero_buff.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk::StartBuffs {

void RegisterStartBuffsComponents(Engine::ComponentRegistry& registry) {
    registry.Register<CastleBuff>();
    registry.Register<DoubleGoldBuff>();
    registry.Register<HeroBuff>();
}

}  // namespace Bowfolk::StartBuffs
