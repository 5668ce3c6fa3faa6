/*
 * Builds the shop grid once from the catalogue and, on later shows, updates the views it already
 * made. Setup gathers ids, the day's rewards first, turns them into items, groups the variants of
 * an offer into places and has AddView make one view per place. After that, ShowCurrentVariants
 * swaps the item inside a shared place, both when the screen shows and when a purchase is
 * signalled. Inject must have run before Setup, which needs the container and the catalogue.
 */
#include "economy/catalogue/ui/ui_shop_screen.h"

#include <algorithm>

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/god_cards_item.h"
#include "economy/catalogue/starter_pack_items.h"
#include "economy/catalogue/ui/god_cards_item_view.h"
#include "economy/catalogue/ui/shop_item_view.h"
#include "economy/daily_rewards/daily_rewards_controller.h"
#include "economy/shop/shop_items_storage.h"
#include "economy/shop/shop_signals.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

void UIShopScreen::Inject(Engine::Injector& injector) {
    UIMenuChildScreen::Inject(injector);
    container_ = &injector.container();
    // These lookups may give null and later code checks for it: no catalogue means an empty shop,
    // no daily controller means no rewards section, and no signal bus means shared places switch
    // only when the screen shows.
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    daily_ = injector.TryGet<DailyRewardsController>();
    adsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
    signals_ = injector.TryGet<Engine::SignalBus>();
}

void UIShopScreen::OnStartShow() {
    Setup();
    // The shop badge stops calling once the player has seen today's rewards.
    if (daily_ && adsSave_) {
        // Setup shuffles only on its first run, so a later show has to shuffle here before the day
        // is noted.
        daily_->Shuffle();
        adsSave_->SetShopDayOpened(daily_->day());
    }
    ShowCurrentVariants();
    // The views outlive a hide, so their texts are brought up to date on each show, after any
    // variant swap.
    for (ShopItemView* view : views_) view->Refresh();
}

namespace {

// The offer an item is a variant of; empty for an item sold on its own.
std::string OfferOf(const BowfolkItem& item) {
    if (const auto* pack = dynamic_cast<const StarterPackBaseItem*>(&item))
        return "starter_pack_" + std::string(pack->Tier());
    return {};
}

// The variant a shared place shows: the one for sale now, else the one bought, else the first.
std::shared_ptr<BowfolkItem> Shown(const std::vector<std::shared_ptr<BowfolkItem>>& variants) {
    // The variants must not be empty, since the last fallback takes the front; Places starts each
    // place with one item. Within each pass the earlier item wins, so the order of the ids decides
    // between two variants that are both for sale.
    for (const auto& item : variants)
        if (item->CanBePurchased()) return item;
    for (const auto& item : variants)
        if (item->BoughtAtLeastOnce()) return item;
    return variants.front();
}

}  // namespace

// Keeps two parallel lists, so the index found in offers is also the index in places. For a lone
// item A, a pack variant P1, a lone item B and a second variant P2 of the same tier, the result is
// [A], [P1, P2], [B].
std::vector<UIShopScreen::Place> UIShopScreen::Places(
    const std::vector<std::shared_ptr<BowfolkItem>>& items) {
    std::vector<Place> places;
    std::vector<std::string> offers;  // the offer of each place, empty for a lone item
    for (const auto& item : items) {
        // Null entries are dropped here, so the code that reads the places can dereference their
        // items.
        if (!item) continue;
        const std::string offer = OfferOf(*item);
        // An empty offer is never searched for; otherwise the second lone item would match the
        // first one's empty entry and join its place.
        const auto same = offer.empty() ? offers.end() : std::find(offers.begin(), offers.end(), offer);
        if (same != offers.end()) {
            places[static_cast<size_t>(same - offers.begin())].items.push_back(item);
            continue;
        }
        places.push_back({{item}, nullptr});
        offers.push_back(offer);
    }
    return places;
}

void UIShopScreen::ShowCurrentVariants() {
    for (Place& place : places_) {
        if (!place.view || place.items.size() < 2) continue;
        const std::shared_ptr<BowfolkItem> shown = Shown(place.items);
        // The same item is left alone, so a view is initialized again only when its variant really
        // changes.
        if (place.view->item() == shown.get()) continue;
        // The object's name follows the shown item, as in AddView, so a lookup by id finds the
        // variant now on screen.
        place.view->gameObject().SetName("ShopItem_" + shown->Id());
        place.view->Initialize(shown);
    }
}

// Authored ids that the catalogue lacks or that repeat are skipped. With the order b, x, b and a
// catalogue of a, b and c, the result is b, a, c. The catalogue is not checked for null here;
// Setup does that before it calls.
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
    // Set before the checks below, so a failed setup logs one error and is not tried again on
    // later shows.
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
        // A shuffle entry is an index into the rewards; one out of range or pointing at an empty
        // reward is passed over.
        for (const auto& place : daily_->ShuffleArray())
            if (place.idx >= 0 && place.idx < static_cast<int32_t>(rewards.size()) && rewards[place.idx])
                ids.push_back(rewards[place.idx]->Id());
    }
    for (const std::string& id : ItemOrder()) {
        // The cast gives null for a catalogue entry that is not a BowfolkItem, which keeps it out
        // of the grid.
        auto item = std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(id));
        // A daily reward shows only in the day's section.
        if (item && !item->IsDailyReward && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    std::vector<std::shared_ptr<BowfolkItem>> items;
    // A reward id the catalogue does not know gives a null item here, which Places leaves out.
    for (const std::string& id : ids)
        items.push_back(std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(id)));
    for (Place& place : Places(items)) {
        place.view = AddView(Shown(place.items));
        // A place whose view could not be made is not kept. It takes no cell either, because the
        // cell index counts only the views that were added.
        if (place.view) places_.push_back(std::move(place));
    }
    // A purchase anywhere (the no-ads popup over the shop, too) can change which variant is for sale.
    if (signals_ && signals_->IsDeclared<Thornvale::Shop::ItemBoughtSucceeded>())
        anyBought_ =
            signals_->Subscribe<Thornvale::Shop::ItemBoughtSucceeded>([this] { ShowCurrentVariants(); });
    const int32_t columns = std::max(columns_, 1);
    // Rounds up to whole rows: 7 views in 3 columns give (7 + 2) / 3 = 3 rows, and with the
    // default cell height 400 and spacing 20 the content is 1260 high. No views give a height of
    // 0.
    const int rows = (static_cast<int>(views_.size()) + columns - 1) / columns;
    content->SetSizeDelta({content->sizeDelta().x, static_cast<float>(rows) * (cellSize_.y + spacing_.y)});
}

ShopItemView* UIShopScreen::AddView(const std::shared_ptr<BowfolkItem>& item) {
    if (!item) return nullptr;
    const std::string& id = item->Id();
    Engine::RectTransform* content = content_.Get();
    const int32_t columns = std::max(columns_, 1);
    auto cards = std::dynamic_pointer_cast<GodCardsItem>(item);
    Engine::GameObject* made =
        container_->InstantiateTemplate(cards ? godCardsItemTemplate_ : itemTemplate_, &content->transform());
    ShopItemView* view = made ? made->GetComponent<ShopItemView>() : nullptr;
    if (!view) {
        Engine::Log::Error("[UIShopScreen] The item template gives no ShopItemView; '{}' is not shown", id);
        // The instance was already placed under the content, so it is destroyed rather than left
        // there without a view.
        if (made) made->world().Destroy(made);
        return nullptr;
    }
    // Named after the item, so a script or a test finds it by id.
    made->SetName("ShopItem_" + id);
    // Read before the view is added to the list, so it is the zero-based cell of this view.
    const int index = static_cast<int>(views_.size());
    if (auto* cell = made->GetComponent<Engine::RectTransform>()) {
        cell->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        cell->SetSizeDelta(cellSize_);
        // Columns are counted from the middle of the content. With the default layout, index 4 is
        // column 1 of row 1: x is (1 - 1) * 350 = 0 and y is -(420 + 200) = -620. Index 0 lands at
        // x -350, y -200.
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
    return view;
}

void UIShopScreen::Visit(Engine::FieldVisitor& v) {
    // Only authored settings are visited; the views, places and built flag are made anew by Setup.
    UIMenuChildScreen::Visit(v);
    v.Field("content", content_);
    v.Field("itemTemplate", itemTemplate_);
    v.Field("godCardsItemTemplate", godCardsItemTemplate_);
    v.Field("order", order_);
    v.Field("columns", columns_);
    v.Field("cellSize", cellSize_);
    v.Field("spacing", spacing_);
}

}  // namespace Bowfolk
