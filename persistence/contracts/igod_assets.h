#pragma once
#include <vector>

#include "persistence/contracts/god_asset.h"

namespace Thornvale::Bowfolk {

// Every god of the game, in the collection's order: the god list of the gods' save records.
class IGodAssets {
public:
    virtual ~IGodAssets() = default;
    virtual const std::vector<GodAsset>& GodAssets() const = 0;
};

}  // namespace Thornvale::Bowfolk
