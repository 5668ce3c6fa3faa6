#pragma once
// What the hero and god save records need of the heroes' and gods' settings: the archetypes'
// stored save names and the gods' names. The settings classes implement these lookups.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Thornvale::Bowfolk::Save {

// A hero archetype as its save record sees it.
struct HeroArchetype {
    // As written in the asset; builds the hero's old key-value keys.
    std::string storedSaveName;
    // The hero's save key: the stored save name lower-cased.
    std::string SaveName() const {
        std::string key = storedSaveName;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return key;
    }
};

// Every hero of the game, in the settings' order.
class IHeroArchetypes {
public:
    virtual ~IHeroArchetypes() = default;
    virtual std::vector<HeroArchetype> AllHeroesArchetypes() const = 0;
};

// A god as its save record sees it.
struct GodAsset {
    // The key of the god's save record and of its old key-value keys.
    std::string Name;
};

// Every god of the game, in the collection's order.
class IGodAssets {
public:
    virtual ~IGodAssets() = default;
    virtual std::vector<GodAsset> GodAssets() const = 0;
};

}  // namespace Thornvale::Bowfolk::Save
