#include "economy/catalogue/ui/ui_shop_screen.h"

#include <algorithm>

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/god_cards_item.h"
#include "economy/catalogue/ui/god_cards_item_view.h"
#include "economy/catalogue/ui/shop_item_view.h"
#include "economy/daily_rewards/daily_rewards_controller.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk::Catalogue {

void UIShopScreen::Inject(Engine::Injector& injector) {
    UIMenuChildScreen::Inject(injector);
    container_ = &injector.container();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    daily_ = injector.TryGet<DailyRewards::DailyRewardsController>();
    adsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
}

void UIShopScreen::OnStartShow() {
    Setup();
    // The shop badge stops calling once the player has seen today's rewards.
    if (daily_ && adsSave_) {
        daily_->Shuffle();
        adsSave_->SetShopDayOpened(daily_->day());
    }
    for (ShopItemView* view : views_) view->Refresh();
}

std::vector<std::string> UIShopScreen::ItemOrder() const {
    std::vector<std::string> ids;
    for (const std::string& id : order_)
        if (items_->ItemFor(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    for (const auto& [id, item] : items_->ShopItems())
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

void UIShopScreen::Setup() {
    if (built_) return;
    built_ = true;
    Engine::RectTransform* content = content_.Get();
    if (!items_ || !container_ || !content) {
        Engine::Log::Error(
            "[UIShopScreen] No catalogue or no content to lay the items out in; the shop is empty");
        return;
    }
    // The day's rewards come first, in the order of the day; the screen notes the day it showed them.
    std::vector<std::string> ids;
    if (daily_) {
        daily_->Shuffle();
        const auto& rewards = daily_->DailyRewards();
        for (const auto& place : daily_->ShuffleArray())
            if (place.idx >= 0 && place.idx < static_cast<int32_t>(rewards.size()) && rewards[place.idx])
                ids.push_back(rewards[place.idx]->Id());
    }
    for (const std::string& id : ItemOrder()) {
        auto item = std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(id));
        // A daily reward shows only in the day's section.
        if (item && !item->IsDailyReward && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    for (const std::string& id : ids)
        AddView(id, std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(id)));
    const int32_t columns = std::max(columns_, 1);
    const int rows = (static_cast<int>(views_.size()) + columns - 1) / columns;
    content->SetSizeDelta({content->sizeDelta().x, static_cast<float>(rows) * (cellSize_.y + spacing_.y)});
}

void UIShopScreen::AddView(const std::string& id, const std::shared_ptr<BowfolkItem>& item) {
    if (!item) return;
    Engine::RectTransform* content = content_.Get();
    const int32_t columns = std::max(columns_, 1);
    auto cards = std::dynamic_pointer_cast<GodCardsItem>(item);
    Engine::GameObject* made =
        container_->InstantiateTemplate(cards ? godCardsItemTemplate_ : itemTemplate_, &content->transform());
    ShopItemView* view = made ? made->GetComponent<ShopItemView>() : nullptr;
    if (!view) {
        Engine::Log::Error("[UIShopScreen] The item template gives no ShopItemView; '{}' is not shown", id);
        if (made) made->world().Destroy(made);
        return;
    }
    // Named after the item, so a script or a test finds it by id.
    made->SetName("ShopItem_" + id);
    const int index = static_cast<int>(views_.size());
    if (auto* cell = made->GetComponent<Engine::RectTransform>()) {
        cell->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        cell->SetSizeDelta(cellSize_);
        const float column =
            static_cast<float>(index % columns) - (static_cast<float>(columns) - 1.0f) / 2.0f;
        const float row = static_cast<float>(index / columns);
        cell->SetAnchoredPosition(
            {column * (cellSize_.x + spacing_.x), -(row * (cellSize_.y + spacing_.y) + cellSize_.y / 2.0f)});
    }
    view->Initialize(item);
    if (cards)
        if (auto* cardsView = made->GetComponent<GodCardsItemView>()) cardsView->SetItem(cards);
    bought_.push_back(view->OnItemBought().Subscribe([this] {
        if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
    }));
    views_.push_back(view);
}

void UIShopScreen::Visit(Engine::FieldVisitor& v) {
    UIMenuChildScreen::Visit(v);
    v.Field("content", content_);
    v.Field("itemTemplate", itemTemplate_);
    v.Field("godCardsItemTemplate", godCardsItemTemplate_);
    v.Field("order", order_);
    v.Field("columns", columns_);
    v.Field("cellSize", cellSize_);
    v.Field("spacing", spacing_);
}

}  // namespace Bowfolk::Catalogue
