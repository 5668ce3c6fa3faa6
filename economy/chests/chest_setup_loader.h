#pragma once
#include <optional>
#include <string_view>

#include "economy/chests/chest_setup.h"

namespace Engine {
class AssetStore;
}
namespace Thornvale::Wallet {
class CurrencyFactory;
}

namespace Bowfolk {

// Reads a chest asset ("Settings/Chests/Regular"): its type, description and loot, each loot
// naming its currency. An unknown currency is an error line and the loot stays without one
// (shown, never credited); an entry whose count or round is not a whole number in range (counts
// from 0, both up to the largest int) is an error line naming the asset and the field, and the
// chest gives its other entries; entries past the 256th are not read (one error line); a missing
// or broken asset is an error line and nothing.
std::optional<ChestSetup> LoadChestSetup(const Engine::AssetStore& store, std::string_view name,
                                         const Thornvale::Wallet::CurrencyFactory& currencies);

}  // namespace Bowfolk
