#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/level/i_level_collection.h"
#include "battle/level/level_pack.h"

namespace Engine {
class AssetStore;
class Injector;
}  // namespace Engine

namespace Bowfolk {

// The game's lands in order, loaded as the settings asset "Settings/LevelCollection"; pack
// numbers past the end wrap, so the lands repeat without end.
class LevelCollection final : public ILevelCollection {
public:
    LevelCollection() = default;
    // The packs point at the collection's level types.
    LevelCollection(const LevelCollection&) = delete;
    LevelCollection& operator=(const LevelCollection&) = delete;

    std::vector<LevelPack> LevelPacks;
    // What each level-type name of the templates stands for ("Regular" is a Default level).
    std::vector<LevelType> levelTypes;

    int PacksCount() const override { return static_cast<int>(LevelPacks.size()); }
    // The pack at `pack` modulo PacksCount(); an empty collection hands out an empty pack.
    LevelPack& GetPack(int pack) override;

    // Gives every pack its level templates: the bound config of its class when the container
    // has one, else the config asset from the store; and the store's copy as the pack's own
    // defaults. A pack naming no known config is one error line and stays without levels.
    void AttachConfigs(Engine::Injector* injector, const Engine::AssetStore* store);

    void Visit(Engine::FieldVisitor& v) {
        v.Field("LevelPacks", LevelPacks);
        v.Field("levelTypes", levelTypes);
    }

private:
    LevelPack empty_;
};

}  // namespace Bowfolk
