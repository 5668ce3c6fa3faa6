/*
 * Listens for purchases of the listed Davizer packs and adds one to the saved offer index after
 * each. Inject has to run before Awake, which subscribes to the packs found in the catalogue and
 * skips unknown ids.
 */
#include "economy/catalogue/buy_davizer_manager.h"

#include "economy/shop/shop_items_storage.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

void BuyDavizerManager::Inject(Engine::Injector& injector) {
    proposals_ = injector.TryGet<Thornvale::Bowfolk::Save::ProposalsSave>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
}

void BuyDavizerManager::Awake() {
    if (!items_) return;
    for (const std::string& id : davizerItems) {
        std::shared_ptr<Thornvale::Shop::ShopItem> item = items_->ItemFor(id);
        if (!item) {
            Engine::Log::Error("[BuyDavizerManager] The catalogue has no Davizer pack '{}'", id);
            continue;
        }
        // The handler captures this, so the connection is kept in bought_ and dropped in
        // OnDestroy. An id listed twice would subscribe twice and move the index by two per
        // purchase.
        bought_.push_back(item->ItemBoughtSucceeded().Subscribe([this] {
            if (proposals_) proposals_->SetDavizerOfferIndex(proposals_->DavizerOfferIndex() + 1);
        }));
    }
}

void BuyDavizerManager::OnDestroy() {
    bought_.clear();
}

void BuyDavizerManager::Visit(Engine::FieldVisitor& v) {
    v.Field("davizerItems", davizerItems);
}

}  // namespace Bowfolk
