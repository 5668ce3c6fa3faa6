/*
 * Rebuilds the list of reward rows under a parent transform. The pack comes from the caller or,
 * failing that, from the shop storage by the display's own id; the old rows are removed first,
 * then the container instantiates one template per reward and each new view is set up from its
 * entry.
 */
#include "screens/offers/starter_pack_rewards_display.h"

#include <memory>
#include <vector>

#include "economy/catalogue/starter_pack_items.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "screens/offers/starter_pack_reward_view.h"

namespace Bowfolk {

void StarterPackRewardsDisplay::Inject(Engine::Injector& injector) {
    instantiator_ = &injector.container();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
}

// With no id of its own the display leaves the rows alone on enable, so those from an earlier
// Refresh with an override stay.
void StarterPackRewardsDisplay::OnEnable() {
    if (!item_.empty()) Refresh(nullptr);
}

void StarterPackRewardsDisplay::Refresh(const StarterPackBaseItem* overrideItem) {
    // Holds the looked-up item until the method returns, because `item` is only a raw pointer into
    // it.
    std::shared_ptr<Thornvale::Shop::ShopItem> own;
    const StarterPackBaseItem* item = overrideItem;
    if (!item && items_ && !item_.empty()) {
        own = items_->ItemFor(item_);
        // Null when the id names an item that is not a starter pack; the list then ends up empty.
        item = dynamic_cast<const StarterPackBaseItem*>(own.get());
    }
    Engine::Transform* parent = rewardsParent_.Get();
    if (!parent) return;
    std::vector<Engine::GameObject*> old;
    // The children are copied out first, so hiding and destroying them cannot disturb the list
    // being walked.
    for (Engine::Transform* child : parent->children()) old.push_back(&child->gameObject());
    for (Engine::GameObject* child : old) {
        // Out of the layout at once, destroyed at the end of the frame.
        child->SetActive(false);
        Engine::Destroy(child);
    }
    // Checked only after the clearing, so a missing pack leaves no rows of the previous one.
    if (!item || !instantiator_) return;
    for (const StarterPackRewardEntry& entry : item->Rewards()) {
        Engine::GameObject* made = instantiator_->InstantiateTemplate(rewardViewPrefab_, parent);
        if (auto* view = made ? made->GetComponent<StarterPackRewardView>() : nullptr) view->Setup(entry);
    }
}

void StarterPackRewardsDisplay::Visit(Engine::FieldVisitor& v) {
    v.Field("item", item_);
    v.Field("rewardsParent", rewardsParent_);
    v.Field("rewardViewPrefab", rewardViewPrefab_);
}

}  // namespace Bowfolk
