/*
 * Carries a group's authored spacing through a field visitor and, when reading, turns the
 * archetype's name into a shared handle.
 */
#include "battle/armies/battle_group_settings.h"

#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "engine/core/world.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"

void BattleGroupSettings::Visit(Engine::FieldVisitor& v, Engine::World& world) {
    v.Field("unitArchetype", unitArchetypeName_);
    v.Field("size", size_);
    v.Field("stepBetweenUnits", stepBetweenUnits_);
    v.Field("stepBetweenColumns", stepBetweenColumns_);
    // The handle is not a field itself, so each read looks it up again; an empty name clears it.
    if (v.IsReading())
        unitArchetype_ =
            unitArchetypeName_.empty()
                ? nullptr
                : world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype(unitArchetypeName_);
}
