#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/contracts/god_asset.h"
#include "persistence/contracts/igod_assets.h"
#include "persistence/settings/settings.h"

namespace Thornvale::Bowfolk {

// Every god of the game. A god's place in the list is its index everywhere: the saved selected
// god, the god module's materials and, for the first three, the level reward's rotation.
class GodAssetsCollection final : public Settings::TypedSettings<GodAssetsCollection>, public IGodAssets {
public:
    static constexpr std::string_view kTypeName = "GodAssetsCollection";

    const std::vector<GodAsset>& GodAssets() const override { return godAssets_; }
    void SetGodAssets(std::vector<GodAsset> gods) { godAssets_ = std::move(gods); }

    // The god at `index`; null, after one error line, outside the list.
    const GodAsset* GetAssetByIndex(int32_t index) const;
    // The index of that very entry of the list, or -1 (also for null).
    int32_t GetIndexByAsset(const GodAsset* asset) const;

    void Visit(Engine::FieldVisitor& v) override { v.Field("GodAssets", godAssets_); }

private:
    std::vector<GodAsset> godAssets_;
};

}  // namespace Thornvale::Bowfolk
