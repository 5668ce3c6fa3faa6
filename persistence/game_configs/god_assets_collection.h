#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/contracts/god_asset.h"
#include "persistence/contracts/igod_assets.h"
#include "persistence/settings/settings.h"

namespace Thornvale::Bowfolk {

// Every god of the game.
class GodAssetsCollection final : public Settings::TypedSettings<GodAssetsCollection>, public IGodAssets {
public:
    static constexpr std::string_view kTypeName = "GodAssetsCollection";

    const std::vector<GodAsset>& GodAssets() const override { return godAssets_; }
    void SetGodAssets(std::vector<GodAsset> gods) { godAssets_ = std::move(gods); }

    void Visit(Engine::FieldVisitor& v) override { v.Field("GodAssets", godAssets_); }

private:
    std::vector<GodAsset> godAssets_;
};

}  // namespace Thornvale::Bowfolk
