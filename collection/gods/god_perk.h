#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/units/battle_group_format.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {
class UnitArchetype;

// What a perk's value means at a tier.
enum class GodPerkKind { Health, Damage, MeleeUnits, RangedUnits };

// One perk a god's table lists: a data asset ("Gods/Perks/ZeusHealth") naming its class in
// "$type". The kinds below carry data only; the battle decides what their values do. They sit
// together because each is a handful of fields.
class GodPerk {
public:
    virtual ~GodPerk() = default;
    virtual GodPerkKind Kind() const = 0;
    virtual void Visit(Engine::FieldVisitor& v) {
        v.Field("Icon", Icon);
        v.Field("Description", Description);
    }

    // The asset's name, the perk's key in the god tables.
    std::string Name;
    std::string Icon;
    // A template: p0 stands for the value, "(+p1)" for the next tier's increment.
    std::string Description;
};

// Percent added to the health boost of every player unit.
class HPGodPerk final : public GodPerk {
public:
    static constexpr std::string_view kTypeName = "HPGodPerk";
    GodPerkKind Kind() const override { return GodPerkKind::Health; }
};

// Percent added to the damage boost of every player unit.
class DamageGodPerk final : public GodPerk {
public:
    static constexpr std::string_view kTypeName = "DamageGodPerk";
    GodPerkKind Kind() const override { return GodPerkKind::Damage; }
};

// The number of melee units of one kind in a god battle group added to the player's army.
class MeleeUnitsGodPerk final : public GodPerk {
public:
    static constexpr std::string_view kTypeName = "MeleeUnitsGodPerk";
    GodPerkKind Kind() const override { return GodPerkKind::MeleeUnits; }
    void Visit(Engine::FieldVisitor& v) override {
        GodPerk::Visit(v);
        v.Field("UnitArchetype", UnitArchetype);
        v.Field("Format", Format);
        v.Field("GroupNumber", GroupNumber);
    }

    // The archetype's asset name ("Units/GodWarrior"); Archetype is what it resolved to.
    std::string UnitArchetype;
    Armies::BattleGroupFormat Format;
    int32_t GroupNumber = 0;
    std::shared_ptr<const ::Bowfolk::UnitArchetype> Archetype;
};

// The number of ranged god units of one kind standing in the castle's god module.
class RangedUnitsGodPerk final : public GodPerk {
public:
    static constexpr std::string_view kTypeName = "RangedUnitsGodPerk";
    GodPerkKind Kind() const override { return GodPerkKind::RangedUnits; }
    void Visit(Engine::FieldVisitor& v) override {
        GodPerk::Visit(v);
        v.Field("UnitArchetype", UnitArchetype);
        v.Field("UnitWeight", UnitWeight);
    }

    std::string UnitArchetype;
    // Orders the kinds when the module is filled.
    int32_t UnitWeight = 0;
    std::shared_ptr<const ::Bowfolk::UnitArchetype> Archetype;
};

}  // namespace Bowfolk
