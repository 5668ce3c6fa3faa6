/*
 * Drives the shop screen: on show it lays out the daily rewards, initializes the item views, wires
 * their purchases and button presses, and lowers the content so that the show animation can spring
 * it back. The subscriptions made on show live in viewBought_ until the screen is disabled.
 * Ownership of no-ads and the state of the hero views decide what stays visible, and both are
 * looked at again after a purchase or after the no-ads popup closes.
 */
#include "screens/offers/ui_shop_screen.h"

#include <algorithm>
#include <cctype>

#include "economy/catalogue/bowfolk_item.h"
#include "economy/daily_rewards/daily_rewards_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "framework/services/i_time_service.h"
#include "framework/ui/i_level_presentation.h"
#include "framework/ui/rect_tweens.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/contracts/i_sourced_popup.h"
#include "screens/menu/ui_ad_reward.h"
#include "screens/offers/shop_item_view.h"
#include "screens/offers/shop_troll_view.h"
#include "screens/offers/ui_daily_reward.h"

namespace Bowfolk {

namespace {
constexpr float kBlockTime = 0.5f;
constexpr float kPressPunchTime = 0.3f;
}  // namespace

void UIShopScreen::Inject(Engine::Injector& injector) {
    UIMenuChildScreen::Inject(injector);
    daily_ = injector.TryGet<DailyRewardsController>();
    adsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
    time_ = injector.TryGet<Thornvale::Time::ITimeService>();
    presentation_ = injector.TryGet<Thornvale::UI::ILevelPresentation>();
}

// Leaves out references that no longer resolve, so callers can use each pointer without a check.
std::vector<ShopItemView*> UIShopScreen::views() const {
    std::vector<ShopItemView*> out;
    for (const auto& view : items_)
        if (view.Get()) out.push_back(view.Get());
    return out;
}

void UIShopScreen::OnStartShow() {
    if (presentation_) presentation_->ShowCastle();
    SetupDailyRewards();
    // Dropping the old subscriptions first keeps a repeated show from punching or refreshing twice
    // for one press.
    viewBought_.clear();
    for (ShopItemView* view : views()) {
        view->Initialize();
        // The header's counters show the balances a purchase changed.
        viewBought_.push_back(view->OnItemBought().Subscribe([this] {
            if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
        }));
        // Every buy button answers its press with the shop's punch beside its own purchase.
        if (Engine::Button* buy = view->button()) {
            // The handler holds a reference, not the raw pointer, and resolves it at each press,
            // because the button may be destroyed while the subscription still exists.
            Engine::Ref<Engine::Button> pressed(buy);
            viewBought_.push_back(buy->onClick().Subscribe([this, pressed] {
                if (Engine::Button* b = pressed.Get()) PressShopButton(b->transform());
            }));
        }
    }
    for (const auto& hero : hidingHeroes_)
        if (ShopItemView* view = hero.Get())
            viewBought_.push_back(view->OnItemBought().Subscribe([this] { UpdateHidingHeroesGrpup(); }));
    // Comes after every view has been initialized, since the hero group's visibility is worked out
    // from the views' own state.
    RefreshItemViews();
    if (ShopTrollView* troll = trollView_.Get()) troll->Initialize();
    if (UIAdReward* merlin = merlinView_.Get()) merlin->Setup();
    UpdateNoAdsButton();
    if (Engine::Transform* noAds = noAdsButton_.Get())
        if (auto* button = noAds->gameObject().GetComponent<Engine::Button>())
            viewBought_.push_back(button->onClick().Subscribe([this] { ShowNoAdsPopup(); }));
    if (Engine::RectTransform* target = targetTransform_.Get()) {
        // The resting position is read before the content is moved, because the show animation
        // returns to it. With a resting y of 20 and an offset of 300, the content starts at -280
        // and springs back to 20.
        targetPosition_ = target->anchoredPosition();
        target->SetAnchoredPosition({targetPosition_.x, targetPosition_.y - startYOffset_});
    }
}

Engine::Sequence UIShopScreen::PlayShowAnimation() {
    Engine::Sequence show = Engine::Tweens::CreateSequence(world());
    if (Engine::RectTransform* target = targetTransform_.Get())
        show.Append(Thornvale::UI::RectTweens::AnchorTo(*target, targetPosition_, showMoveTime_)
                        .SetEase(Engine::Ease::OutElastic, showAmplitude_, showPeriod_));
    return show;
}

void UIShopScreen::OnDisable() {
    viewBought_.clear();
    UIMenuChildScreen::OnDisable();
}

// Puts the rewards in the controller's shuffled order and gives each one to its widget. Without a
// controller the list stays empty and the widgets are left untouched.
void UIShopScreen::SetupDailyRewards() {
    dailyItems_.clear();
    if (!daily_) return;
    // Shuffle runs before ShuffleArray is read, so the order used below is the one it leaves
    // behind.
    daily_->Shuffle();
    // Without a time service neither the day nor the save is touched, but the rewards are still
    // laid out.
    if (time_) {
        day_ = time_->GetUtcTime().DayOfYear();
        if (adsSave_) adsSave_->SetShopDayOpened(day_);
    }
    const auto& rewards = daily_->DailyRewards();
    const auto& order = daily_->ShuffleArray();
    for (size_t i = 0; i < rewards.size() && i < order.size(); ++i) {
        // Each entry holds an index into the rewards, and its own place in the array is the place
        // on screen. For rewards gold, bomb, token and indices 2, 0, 1 the result is token, gold,
        // bomb. Indices out of range and entries of another type are skipped, and those after them
        // move up.
        const int32_t at = order[i].idx;
        if (at < 0 || at >= static_cast<int32_t>(rewards.size())) continue;
        if (auto item = std::dynamic_pointer_cast<BowfolkItem>(rewards[static_cast<size_t>(at)]))
            dailyItems_.push_back(std::move(item));
    }
    for (size_t i = 0; i < dailyItems_.size(); ++i) {
        UIDailyReward* widget = DailyWidgetFor(*dailyItems_[i]);
        if (!widget) continue;
        // Places are given out in ascending order, so moving a later widget does not push an
        // earlier one from its place.
        widget->transform().SetSiblingIndex(static_cast<int>(i));
        widget->Setup(dailyItems_[i]);
    }
}

// Matches the id without regard to case, so "Gold" and "gold" find the same widget. An id other
// than these three gives null, and the caller skips that reward.
UIDailyReward* UIShopScreen::DailyWidgetFor(const BowfolkItem& item) const {
    std::string id = item.Id();
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    if (id == "gold") return goldDailyReward_.Get();
    if (id == "bomb") return bombDailyReward_.Get();
    if (id == "token") return tokenDailyReward_.Get();
    return nullptr;
}

void UIShopScreen::OnCloseClicked() {
    Thornvale::UI::UIController* ui = Controller();
    if (!ui || IsClosing()) return;
    // Starts the return to the menu and does not wait for it; the IsClosing check above stops a
    // second press from starting another.
    Thornvale::UI::UIMenuScreen::ReturnTo(*ui).Forget();
}

void UIShopScreen::PressShopButton(Engine::Transform& button) {
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kBlockTime);
    // The scale is reset and running tweens are killed before the new punch, because a punch
    // settles at the scale it started from. A second press at a scale of 0.95 would otherwise
    // leave the button at 0.95.
    button.SetLocalScale(Engine::Vector3::one());
    Engine::Tweens::Kill(world(), button);
    Engine::Tweens::PunchScale(button, Engine::Vector3(-0.1f, -0.1f, -0.1f), kPressPunchTime, 1, 1.0f);
}

void UIShopScreen::ShowNoAdsPopup() {
    Thornvale::UI::UIController* ui = Controller();
    if (!ui) return;
    ui->BlockScreen(kBlockTime);
    OpenNoAdsPopup(*ui).Forget();
}

// Loads the popup, prepares it and only then shows it. The controller is held by reference across
// the wait, so it has to outlive the loading.
Engine::Owned<void> UIShopScreen::OpenNoAdsPopup(Thornvale::UI::UIController& ui) {
    Thornvale::UI::UIScreen* popup =
        co_await ui.AddScreenAsync<Thornvale::UI::UIScreen>(std::string(kNoAdsPopupKey));
    if (!popup) co_return;
    // The source must be set before ShowScreen, since a popup such as UINoAdsOffer reads it as it
    // starts to show.
    if (auto* sourced = popup->gameObject().GetComponent<ISourcedPopup>()) sourced->SetSource("shop");
    // The popup may have sold no-ads, so the button's visibility is worked out again once it
    // closes.
    noAdsClosed_ = popup->OnClose().Subscribe([this] { UpdateNoAdsButton(); });
    ui.ShowScreen(popup);
}

void UIShopScreen::MoveToDavizerBlock() {
    // Brings the layout up to date first; the anchored positions read below could otherwise still
    // be those from before it.
    Engine::Canvas::ForceUpdateCanvases(world());
    Engine::RectTransform* content = contentTransform_.Get();
    Engine::RectTransform* point = buyDavizerPoint_.Get();
    if (!content || !point) return;
    // Scrolls by moving the content opposite to the point and keeps x. A point at y -1200 with an
    // offset of 100 gives -(-1200 + 100) = 1100.
    content->SetAnchoredPosition(
        {content->anchoredPosition().x, -(point->anchoredPosition().y + davizerPointOffset_)});
}

void UIShopScreen::UpdateNoAdsButton() {
    // Hidden only when the save confirms the purchase; without a save the button stays visible.
    if (Engine::Transform* button = noAdsButton_.Get())
        button->gameObject().SetActive(!(adsSave_ && adsSave_->NoAdsBought()));
}

void UIShopScreen::UpdateHidingHeroesGrpup() {
    Engine::Transform* group = hidingHeroesGrpup_.Get();
    if (!group) return;
    // One hero still to be shown keeps the whole group visible; an empty list hides it.
    bool any = false;
    for (const auto& hero : hidingHeroes_)
        if (const ShopItemView* view = hero.Get(); view && view->ShouldBeShown()) any = true;
    group->gameObject().SetActive(any);
}

void UIShopScreen::RefreshItemViews() {
    for (ShopItemView* view : views()) view->Refresh();
    UpdateHidingHeroesGrpup();
    UpdateNoAdsButton();
}

void UIShopScreen::Visit(Engine::FieldVisitor& v) {
    UIMenuChildScreen::Visit(v);
    v.Field("items", items_);
    v.Field("trollView", trollView_);
    v.Field("merlinView", merlinView_);
    v.Field("noAdsButton", noAdsButton_);
    v.Field("hidingHeroes", hidingHeroes_);
    v.Field("hidingHeroesGrpup", hidingHeroesGrpup_);
    v.Field("goldDailyReward", goldDailyReward_);
    v.Field("bombDailyReward", bombDailyReward_);
    v.Field("tokenDailyReward", tokenDailyReward_);
    v.Field("buyDavizerPoint", buyDavizerPoint_);
    v.Field("contentTransform", contentTransform_);
    v.Field("targetTransform", targetTransform_);
    v.Field("startYOffset", startYOffset_);
    v.Field("showMoveTime", showMoveTime_);
    v.Field("showAmplitude", showAmplitude_);
    v.Field("showPeriod", showPeriod_);
    v.Field("davizerPointOffset", davizerPointOffset_);
}

}  // namespace Bowfolk
