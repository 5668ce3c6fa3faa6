/*
 * Reads the enemy army's authored groups and works out the box their slots cover. Visit takes in
 * the plain fields first and resolves archetypes afterwards, because the lookup needs the names.
 * GetBounds uses only markers, counts and formats, so it also covers a group whose archetype was
 * not found.
 */
#include "battle/armies/battle_groups_config.h"

#include <algorithm>

#include "battle/armies/formation_utils.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk::Armies {

void SpawnGroupInfo::Visit(Engine::FieldVisitor& v) {
    v.Field("PositionMarker", PositionMarker);
    v.Field("UnitsCount", UnitsCount);
    v.Field("Archetype", ArchetypeName);
    v.Field("Format", Format);
}

void BattleGroupsConfig::Inject(Engine::Injector& injector) {
    instantiator_ = &injector.container();
}

void BattleGroupsConfig::Visit(Engine::FieldVisitor& v) {
    v.Field("groupsInfo", groupsInfo_);
    v.Field("SpawnAngle", SpawnAngle);
    v.Field("Speed", Speed);
    v.Field("StepsQuantity", StepsQuantity);
    // Writing ends here, since the archetype handles follow from the names.
    if (!v.IsReading()) return;
    for (SpawnGroupInfo& info : groupsInfo_) {
        info.Archetype = info.ArchetypeName.empty()
                             ? nullptr
                             : world().GetOrCreateSystem<UnitDataLibrary>().Archetype(info.ArchetypeName);
        // The group stays in the list with a null archetype, so users of groupsInfo() must expect
        // one.
        if (!info.Archetype)
            Engine::Log::Error("[BattleGroupsConfig] '{}' has a group without an archetype ('{}')",
                               gameObject().name(), info.ArchetypeName);
    }
}

Engine::Bounds BattleGroupsConfig::GetBounds() const {
    std::vector<Engine::Bounds> boxes;
    Engine::Vector3 sum;
    for (const SpawnGroupInfo& info : groupsInfo_) {
        // A group without a marker is laid out from this object's own position.
        const Engine::Transform* marker = info.PositionMarker.Get();
        const Engine::Vector3 anchor = marker ? marker->position() : transform().position();
        Engine::Bounds box(anchor, Engine::Vector3::zero());
        // A runaway count would spin here; no group is that large.
        const int32_t count = std::min(info.UnitsCount, kMaxUnitsPerGroup);
        // A count of zero or less leaves the box as the bare anchor point, which still takes part
        // in the result.
        for (int32_t i = 0; i < count; ++i)
            box.Encapsulate(anchor + FormationUtils::GetOffsetInBattleGroupBy(i, info.Format));
        sum += box.center();
        boxes.push_back(box);
    }
    // Without groups the mean of their centres would divide by zero.
    if (boxes.empty()) return Engine::Bounds(transform().position(), Engine::Vector3::zero());
    // The mean of the centres lies inside the joint box, so starting from it adds no extra space;
    // starting from the world origin could.
    Engine::Bounds result(sum / static_cast<float>(boxes.size()), Engine::Vector3::zero());
    for (const Engine::Bounds& box : boxes) result.Encapsulate(box);
    return result;
}

}  // namespace Bowfolk::Armies
