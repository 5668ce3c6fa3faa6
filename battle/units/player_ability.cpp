/*
 * Loads the player's abilities from JSON assets and shares them through a world system. Shared
 * calls Load on first use, Load reads a list of asset names, and LoadAbility picks the class for
 * each from its "$type" marker before the new object reads its own fields. An entry that fails is
 * logged and left out, so five names with one bad asset give four abilities.
 */
#include "battle/units/player_ability.h"

#include <algorithm>
#include <array>
#include <map>

#include <nlohmann/json.hpp>

#include "battle/units/abilities/army_ability.h"
#include "battle/units/abilities/meteor_ability.h"
#include "battle/units/abilities/units_ability.h"
#include "battle/units/i_ability_side.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Bowfolk {

Engine::World* AbilityContext::World() const {
    // An explicitly given world wins over the one found through the player.
    if (world) return world;
    // The player's side is a component of the battle's world.
    const auto* side = dynamic_cast<const Engine::Object*>(player);
    // Null when there is no player, or when the side's implementation is not an engine object and
    // the cast fails.
    return side ? &side->world() : nullptr;
}

void PlayerAbility::Apply(const AbilityContext& /*context*/) {
    RaiseOnApply();
}

void PlayerAbility::Visit(Engine::FieldVisitor& v) {
    v.Field("abilityName", abilityName_);
    v.Field("icon", icon_);
    v.Field("rewardImage", rewardImage_);
    v.Field("type", type_);
}

void CatapultAbility::Visit(Engine::FieldVisitor& v) {
    PlayerAbility::Visit(v);
    v.Field("heroTemplate", heroTemplate_);
    v.Field("usable", usable_);
}

// The parameter is unnamed and unread; its type only selects this overload, which is why
// LoadAbility can pass nullptr.
std::span<const Engine::PolymorphicType<PlayerAbility>> FieldPolymorphicTypes(PlayerAbility*) {
    // Static because the returned span points into the array and must stay valid after the call. A
    // new ability kind needs a row here and a larger array size, and its string must equal the
    // asset's "$type" exactly.
    static const std::array<Engine::PolymorphicType<PlayerAbility>, 6> types = {
        Engine::PolymorphicTypeOf<PlayerAbility, BombsAbility>("BombsAbility"),
        Engine::PolymorphicTypeOf<PlayerAbility, PigAbility>("PigAbility"),
        Engine::PolymorphicTypeOf<PlayerAbility, DoublingArrowsAbility>("DoublingArrowsAbility"),
        Engine::PolymorphicTypeOf<PlayerAbility, ArmyAbility>("ArmyAbility"),
        Engine::PolymorphicTypeOf<PlayerAbility, MeteorAbility>("MeteorAbility"),
        Engine::PolymorphicTypeOf<PlayerAbility, CatapultAbility>("CatapultAbility"),
    };
    return types;
}

std::shared_ptr<PlayerAbility> PlayerAbilityCollection::GetAbilityBy(
    Thornvale::Bowfolk::AbilityType type) const {
    // The first match in list order wins if two abilities share a type; null entries are skipped.
    for (const auto& ability : Abilities)
        if (ability && ability->Type() == type) return ability;
    return nullptr;
}

namespace {

// Keeps the run's collection: abilities are shared assets that live as long as the world.
class PlayerAbilityAssets final : public Engine::WorldSystem {
public:
    explicit PlayerAbilityAssets(Engine::World& /*world*/) {}
    // Null until the first Shared call.
    std::shared_ptr<PlayerAbilityCollection> collection;
};

}  // namespace

std::shared_ptr<PlayerAbilityCollection> PlayerAbilityCollection::Shared(Engine::World& world) {
    auto& assets = world.GetOrCreateSystem<PlayerAbilityAssets>();
    // Load returns an empty collection on failure, not null, so a list that could not be read is
    // kept as well and is not tried again in this world.
    if (!assets.collection) assets.collection = Load(world, kAssetName);
    return assets.collection;
}

std::shared_ptr<PlayerAbilityCollection> PlayerAbilityCollection::Load(Engine::World& world,
                                                                       std::string_view name) {
    auto collection = std::make_shared<PlayerAbilityCollection>();
    const Engine::JsonAsset asset = world.GetOrCreateSystem<Engine::AssetStore>().ReadJson(name);
    if (!asset) {
        Engine::Log::Error("[PlayerAbilityCollection] {}: {}; the player has no abilities", asset.file,
                           asset.error);
        return collection;
    }
    std::vector<std::string> names;
    Engine::JsonReaderOptions options;
    options.context = asset.file;
    Engine::JsonReader reader(*asset.document, options);
    reader.Field("Abilities", names);
    // Keeps the order of the names in the asset; a name listed twice is loaded as two separate
    // objects.
    for (const std::string& abilityName : names)
        if (auto ability = LoadAbility(world, abilityName))
            collection->Abilities.push_back(std::move(ability));
    return collection;
}

std::shared_ptr<PlayerAbility> PlayerAbilityCollection::LoadAbility(Engine::World& world,
                                                                    std::string_view name) {
    const Engine::JsonAsset asset = world.GetOrCreateSystem<Engine::AssetStore>().ReadJson(name);
    if (!asset) {
        Engine::Log::Error("[PlayerAbility] {}: {}; the ability is left out", asset.file, asset.error);
        return nullptr;
    }
    std::string marker;
    // A root that is not an object, a missing "$type" and one that is not a string all leave the
    // marker empty. That matches no row of the table and ends in the unknown-kind error below.
    if (asset.document->is_object()) {
        const auto found = asset.document->find("$type");
        if (found != asset.document->end() && found->is_string()) marker = found->get<std::string>();
    }
    std::unique_ptr<PlayerAbility> ability;
    // The loop does not stop at a match, but the table's names all differ, so at most one object
    // is created.
    for (const auto& type : FieldPolymorphicTypes(nullptr))
        if (type.name == marker) ability = type.create();
    if (!ability) {
        Engine::Log::Error("[PlayerAbility] {} names no known ability kind in \"$type\" ('{}'); left out",
                           asset.file, marker);
        return nullptr;
    }
    Engine::JsonReaderOptions options;
    options.context = asset.file;
    Engine::JsonReader reader(*asset.document, options);
    ability->Visit(reader);
    return std::shared_ptr<PlayerAbility>(std::move(ability));
}

}  // namespace Bowfolk
