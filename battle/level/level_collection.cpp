/*
 * Resolves a pack number to one of the loaded packs and wires each pack to the config that
 * supplies its level templates. AttachConfigs matches the class name a pack carries against
 * kPackConfigs, then looks for the object in two places: the injector, and the asset store through
 * FromStore. The injector's object is preferred as the live config, while the store's copy
 * supplies the defaults. Packs need AttachConfigs to run before they have levels.
 */
#include "battle/level/level_collection.h"

#include <functional>

#include "engine/assets/asset_store.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "persistence/configs/config_assets.h"
#include "persistence/configs/config_type_registry.h"

namespace Bowfolk {

namespace {

namespace Configs = Levels::Configs;
using ConfigPtr = std::shared_ptr<Configs::LevelsConfig>;

template <typename T>
ConfigPtr Bound(Engine::Injector* injector) {
    return injector ? std::static_pointer_cast<Configs::LevelsConfig>(injector->TryGet<T>()) : nullptr;
}

// The pack config classes by name: how to find the bound one.
struct PackConfigClass {
    std::string_view name;
    ConfigPtr (*bound)(Engine::Injector*);
};
constexpr PackConfigClass kPackConfigs[] = {
    {Configs::LevelsConfig1::kTypeName, &Bound<Configs::LevelsConfig1>},
    {Configs::LevelsConfig2::kTypeName, &Bound<Configs::LevelsConfig2>},
    {Configs::LevelsConfig3::kTypeName, &Bound<Configs::LevelsConfig3>},
    {Configs::LevelsConfig4::kTypeName, &Bound<Configs::LevelsConfig4>},
};

ConfigPtr FromStore(const Engine::AssetStore* store, std::string_view name) {
    if (!store) return nullptr;
    Thornvale::Configs::ConfigTypeRegistry types;
    types.Register<Configs::LevelsConfig1>()
        .Register<Configs::LevelsConfig2>()
        .Register<Configs::LevelsConfig3>()
        .Register<Configs::LevelsConfig4>();
    const auto* type = types.Find(name);
    if (!type) return nullptr;
    // The cast gives null when the loaded asset is not a LevelsConfig, so callers see a wrong type
    // and a failed load alike.
    return std::dynamic_pointer_cast<Configs::LevelsConfig>(
        Thornvale::Configs::LoadConfigAsset(*store, "Configs/" + std::string(name), *type));
}

}  // namespace

LevelPack& LevelCollection::GetPack(int pack) {
    // Returning early also keeps the modulo below from dividing by zero.
    if (LevelPacks.empty()) return empty_;
    const int count = PacksCount();
    // C++ keeps the sign of the dividend in %, so count is added before the second modulo: with 4
    // packs, -1 gives -1, then 3, and 9 gives 1.
    const int index = ((pack % count) + count) % count;
    return LevelPacks[static_cast<size_t>(index)];
}

void LevelCollection::AttachConfigs(Engine::Injector* injector, const Engine::AssetStore* store) {
    for (size_t i = 0; i < LevelPacks.size(); ++i) {
        LevelPack& pack = LevelPacks[i];
        pack.UseLevelTypes(&levelTypes);
        const PackConfigClass* known = nullptr;
        for (const auto& candidate : kPackConfigs)
            if (candidate.name == pack.LevelsConfig) known = &candidate;
        if (!known) {
            Engine::Log::Error(
                "[LevelCollection] Pack {} names the levels config '{}', which is not a pack config; "
                "it has no levels",
                i, pack.LevelsConfig);
            continue;
        }
        // The store is read even when the injector has a config, because its templates are passed
        // on as the defaults; without a stored copy those defaults are an empty list.
        ConfigPtr stored = FromStore(store, known->name);
        ConfigPtr live = known->bound(injector);
        if (!live) live = stored;
        if (!live) {
            Engine::Log::Error(
                "[LevelCollection] Pack {} has no '{}' to take its levels from; it has no levels", i,
                pack.LevelsConfig);
            continue;
        }
        pack.UseConfig(live, stored ? stored->LevelTemplates : std::vector<Configs::LevelTemplate>{});
    }
}

}  // namespace Bowfolk
