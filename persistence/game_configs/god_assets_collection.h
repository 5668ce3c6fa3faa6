#pragma once
#include <string_view>
#include <vector>

#include "persistence/game_configs/god_asset.h"
#include "persistence/settings/settings.h"

namespace Thornvale::Bowfolk {

// Every god of the game.
class GodAssetsCollection final : public Settings::TypedSettings<GodAssetsCollection> {
public:
    static constexpr std::string_view kTypeName = "GodAssetsCollection";

    std::vector<GodAsset> GodAssets;

    void Visit(Engine::FieldVisitor& v) override { v.Field("GodAssets", GodAssets); }
};

}  // namespace Thornvale::Bowfolk
