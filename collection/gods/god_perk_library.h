#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "collection/gods/god_perk.h"

namespace Engine {
class AssetStore;
}

namespace Bowfolk {

// The god perks by asset name, each read once from the asset store and shared read only. A perk
// that is missing, of no known kind, or (melee and ranged) without an archetype is one error line
// naming the god whose table asked for it, and null from then on.
class GodPerkLibrary {
public:
    // Finds a unit archetype by asset name; null when there is none.
    using ArchetypeLookup = std::function<std::shared_ptr<const UnitArchetype>(std::string_view)>;

    GodPerkLibrary() = default;
    GodPerkLibrary(const Engine::AssetStore* store, ArchetypeLookup archetypes)
        : store_(store), archetypes_(std::move(archetypes)) {}

    // A perk made in code (tests, tools): found under its Name without reading the store.
    void Add(std::shared_ptr<GodPerk> perk);
    // The perk, or null; `godName` names the asker in the error line.
    std::shared_ptr<const GodPerk> Find(std::string_view name, std::string_view godName);

private:
    std::shared_ptr<GodPerk> Read(std::string_view name, std::string_view godName) const;

    const Engine::AssetStore* store_ = nullptr;
    ArchetypeLookup archetypes_;
    std::map<std::string, std::shared_ptr<const GodPerk>, std::less<>> perks_;
};

}  // namespace Bowfolk
