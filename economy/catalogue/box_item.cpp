/*
 * Sells a box by loading the chests it names, checking that the player can pay the gem price, and
 * opening one chest at random. Both the check and the grant go through Chests, which loads on
 * first use and keeps the result for the item's life.
 */
#include "economy/catalogue/box_item.h"

#include "economy/catalogue/price_currencies.h"
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/log/log.h"
#include "engine/random/random.h"

namespace Bowfolk {

// An empty result is kept too, so a failed load is not tried again; the services must therefore be
// set before the first call.
const std::vector<Bowfolk::ChestSetup>& BoxItem::Chests() {
    if (chests_) return *chests_;
    std::vector<Bowfolk::ChestSetup> read;
    const BowfolkItemServices& own = services();
    if (!own.loadChest) return chests_.emplace();
    for (const std::string& name : ChestSetups) {
        std::optional<Bowfolk::ChestSetup> chest = own.loadChest(name);
        if (!chest) {
            Engine::Log::Error(
                "[BoxItem] The item '{}' names the chest '{}', which does not exist; it is not sold", Id(),
                name);
            // One missing name empties the whole box, even if the chests before it were read.
            return chests_.emplace();
        }
        read.push_back(std::move(*chest));
    }
    if (read.empty()) Engine::Log::Error("[BoxItem] The item '{}' holds no chest; it is not sold", Id());
    return chests_.emplace(std::move(read));
}

bool BoxItem::CanBePurchased() {
    if (Chests().empty()) return false;
    const auto pricing = CurrentPricing();
    const auto& wallet = services().wallet;
    const std::optional<int32_t> gems = pricing ? WholePrice(pricing->Price) : std::nullopt;
    if (!gems || !wallet) return false;
    return wallet->CanSpent(
        Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>(), *gems));
}

void BoxItem::Grant() {
    const std::vector<Bowfolk::ChestSetup>& chests = Chests();
    const BowfolkItemServices& own = services();
    if (chests.empty()) throw ItemEffectFailed("the box '" + Id() + "' holds no chest");
    if (!own.chests) throw ItemEffectFailed("no chest coordinator for the box '" + Id() + "'");
    const int count = static_cast<int>(chests.size());
    // The pick is used as an index, so Range must leave out its upper end: three chests give 0, 1
    // or 2. Without a generator the first chest opens.
    const int pick = own.random ? own.random->Range(0, count) : 0;
    own.chests->StartOpen(chests[static_cast<size_t>(pick)], ChestOpenSource::Shop);
}

void BoxItem::Visit(Engine::FieldVisitor& v) {
    BowfolkItem::Visit(v);
    v.Field("ChestSetups", ChestSetups);
}

}  // namespace Bowfolk
