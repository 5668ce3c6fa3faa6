#pragma once

namespace Thornvale::Shop {

// The note of where a purchase started, handed through the shop to the buyer; the game's own
// kind adds what its analytics and placements need.
class TransactionInfo {
public:
    virtual ~TransactionInfo() = default;
};

}  // namespace Thornvale::Shop
