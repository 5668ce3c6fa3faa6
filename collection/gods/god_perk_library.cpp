/*
 * Reads god perk assets on first request and keeps the outcome by name, failures included. Find
 * looks in the map and calls Read on a miss; Read picks the class from the type marker, fills its
 * members and, for unit perks, looks up the archetype. Add puts a perk into the same map, so it
 * takes the place of a read.
 */
#include "collection/gods/god_perk_library.h"

#include <array>

#include <nlohmann/json.hpp>
#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/typed_document.h"

namespace Bowfolk {

namespace {

// The match is exact, and a new perk kind needs a line here before its assets can load.
std::shared_ptr<GodPerk> MakePerk(std::string_view type) {
    if (type == HPGodPerk::kTypeName) return std::make_shared<HPGodPerk>();
    if (type == DamageGodPerk::kTypeName) return std::make_shared<DamageGodPerk>();
    if (type == MeleeUnitsGodPerk::kTypeName) return std::make_shared<MeleeUnitsGodPerk>();
    if (type == RangedUnitsGodPerk::kTypeName) return std::make_shared<RangedUnitsGodPerk>();
    return nullptr;
}

}  // namespace

void GodPerkLibrary::Add(std::shared_ptr<GodPerk> perk) {
    if (!perk) return;
    const std::string name = perk->Name;
    // Replaces whatever is stored under the name, including a null left by a failed read. Callers
    // holding the earlier perk keep it alive through their own pointer.
    perks_[name] = std::move(perk);
}

std::shared_ptr<const GodPerk> GodPerkLibrary::Find(std::string_view name, std::string_view godName) {
    if (auto it = perks_.find(name); it != perks_.end()) return it->second;
    std::shared_ptr<const GodPerk> perk = Read(name, godName);
    // Null is stored as well, so a later god asking for the same bad perk gets null without a
    // second error line.
    return perks_.emplace(std::string(name), std::move(perk)).first->second;
}

std::shared_ptr<GodPerk> GodPerkLibrary::Read(std::string_view name, std::string_view godName) const {
    if (!store_) {
        Engine::Log::Error("[GodPerkLibrary] God '{}': no perk asset '{}'; the perk is skipped", godName,
                           name);
        return nullptr;
    }
    const Engine::JsonAsset asset = store_->ReadJson(name);
    if (!asset) {
        Engine::Log::Error("[GodPerkLibrary] God '{}': perk '{}' cannot be read ({}); the perk is skipped",
                           godName, name, asset.error);
        return nullptr;
    }
    // A document without a marker yields an empty type, which matches no kind and ends in the
    // error below.
    const std::string type = Engine::TypeMarker(*asset.document).value_or(std::string());
    std::shared_ptr<GodPerk> perk = MakePerk(type);
    if (!perk) {
        Engine::Log::Error(
            "[GodPerkLibrary] God '{}': perk '{}' is of no perk kind ('{}'); the perk is skipped", godName,
            name, type);
        return nullptr;
    }
    Engine::ReadTypedMembers(*asset.document, asset.file, *perk);
    // Set after the members are read, so Name equals the requested asset name whatever the
    // document held.
    perk->Name = std::string(name);

    // Unit perks are worth nothing without the unit kind they add.
    auto resolve = [&](const std::string& archetypeName, std::shared_ptr<const UnitArchetype>& slot) {
        // An unset lookup must not be called, as an empty std::function throws. The slot then
        // stays null and the perk is refused.
        if (!archetypeName.empty() && archetypes_) slot = archetypes_(archetypeName);
        if (slot) return true;
        Engine::Log::Error(
            "[GodPerkLibrary] God '{}': perk '{}' has no unit archetype ('{}'); the perk is skipped", godName,
            name, archetypeName);
        return false;
    };
    if (auto* melee = dynamic_cast<MeleeUnitsGodPerk*>(perk.get()))
        if (!resolve(melee->UnitArchetype, melee->Archetype)) return nullptr;
    if (auto* ranged = dynamic_cast<RangedUnitsGodPerk*>(perk.get()))
        if (!resolve(ranged->UnitArchetype, ranged->Archetype)) return nullptr;
    return perk;
}

}  // namespace Bowfolk
