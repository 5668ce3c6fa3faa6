/*
 * Fills a scrolling tab with one card per skin and rebuilds it each time the panel is enabled. The
 * derived panels differ only in the list their Skins returns; Build turns that list into cards,
 * starts a scroll for the next frame and subscribes to the service's updates. Clicks change the
 * service, and its update event makes the cards redraw. The scroll helpers measure in the
 * content's own space, where y grows upward, and convert a distance into a normalized position
 * from 0 to 1.
 */
#include "screens/collection/a_skins_panel.h"

#include <algorithm>
#include <limits>

#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/skins/skins.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "screens/collection/skin_card.h"

namespace Bowfolk {

namespace {

// Vectors of pointers to different types do not convert into each other, so the elements are
// copied one by one. The copies share ownership of the same skins.
template <typename TSkin>
std::vector<std::shared_ptr<Skins::ISkin>> Widen(const std::vector<std::shared_ptr<TSkin>>& skins) {
    return std::vector<std::shared_ptr<Skins::ISkin>>(skins.begin(), skins.end());
}

// A rect's y is its lower edge.
float Top(const Engine::Rect& r) {
    return r.y + r.height;
}

}  // namespace

void ASkinsPanel::Inject(Engine::Injector& injector) {
    service_ = injector.TryGet<ISkinsService>();
    instantiator_ = &injector.container();
}

void ASkinsPanel::OnEnable() {
    Build();
}

void ASkinsPanel::OnDisable() {
    TearDown();
}

// On a missing dependency it returns before subscribing or starting the scroll, so the panel stays
// empty until it is enabled again.
void ASkinsPanel::Build() {
    Engine::Transform* parent = cardsParent_.Get();
    if (!service_ || !instantiator_ || !parent) {
        Engine::Log::Error("[ASkinsPanel] {} has no skins service, creator or cards parent; it stays empty",
                           gameObject().name());
        return;
    }
    for (const std::shared_ptr<Skins::ISkin>& skin : Skins()) {
        if (!skin) continue;
        // The kind's equipped skin is picked as its tab opens.
        if (service_->IsSkinActive(skin.get())) service_->SelectSkin(skin.get());
        Engine::GameObject* made = instantiator_->InstantiateTemplate(skinCardPrefab_, parent);
        SkinCard* card = made ? made->GetComponent<SkinCard>() : nullptr;
        if (!card) {
            Engine::Log::Error("[ASkinsPanel] The card template '{}' gives no SkinCard; '{}' has no card",
                               skinCardPrefab_, skin->ID());
            // An instance without a SkinCard is already under the parent, so it is destroyed
            // rather than left among the cards.
            if (made) made->world().Destroy(made);
            continue;
        }
        // Named after the skin, so a script finds it.
        made->SetName("SkinCard_" + skin->ID());
        card->Setup(skin, [this](SkinCard& clicked) { OnSkinCardClicked(clicked); });
        // Skins that were null or gave no card are skipped, so an index in cards_ need not match
        // one in Skins().
        cards_.emplace_back(card);
    }
    scrollRoutine_ = Engine::StartCoroutine(*this, ScrollNextFrame());
    // Subscribed after the loop, so the SelectSkin calls above do not redraw a half-built list.
    updated_ = service_->UpdatedEvent().Subscribe([this] { UpdateCards(); });
}

// Stops the pending scroll first, so it cannot run against cards that are going away. It also
// works after a Build that gave up early.
void ASkinsPanel::TearDown() {
    Engine::StopCoroutine(scrollRoutine_);
    scrollRoutine_ = Engine::Coroutine();
    cards_.clear();
    // Walks a copy of the child list, since destroying children may change the original.
    // Everything under the parent goes, not just the cards, so nothing permanent belongs there.
    if (Engine::Transform* parent = cardsParent_.Get())
        for (Engine::Transform* child : std::vector<Engine::Transform*>(parent->children()))
            child->gameObject().world().Destroy(&child->gameObject());
    updated_.Disconnect();
}

Engine::Routine ASkinsPanel::ScrollNextFrame() {
    // The cards' layout settles over the first frame.
    co_await Engine::NextFrame{};
    ScrollToSelectedCard();
    scrollRoutine_ = Engine::Coroutine();
}

// A card destroyed in the meantime gives null and is passed over.
void ASkinsPanel::UpdateCards() {
    for (const Engine::Ref<SkinCard>& ref : cards_)
        if (SkinCard* card = ref.Get()) card->UpdateView();
}

// A bought skin is equipped and then selected; one not yet bought is only selected.
void ASkinsPanel::OnSkinCardClicked(SkinCard& card) {
    Skins::ISkin* skin = card.skin();
    if (!skin || !service_) return;
    if (skin->Bought()) service_->ActivateSkin(skin);
    service_->SelectSkin(skin);
}

// Compares addresses, not IDs, so it finds a card only if the service's selected skin is the very
// object the card was set up with. Null when nothing is selected or the skin has no card here.
SkinCard* ASkinsPanel::GetSelectedCard() const {
    const Skins::ISkin* selected = service_ ? service_->SelectedSkin() : nullptr;
    if (!selected) return nullptr;
    for (const Engine::Ref<SkinCard>& ref : cards_)
        if (SkinCard* card = ref.Get(); card && card->skin() == selected) return card;
    return nullptr;
}

// Brings the selected card into view, or does nothing when a needed piece is absent. Each axis is
// handled only if the scroll rect allows it.
void ASkinsPanel::ScrollToSelectedCard() {
    SkinCard* card = GetSelectedCard();
    Engine::ScrollRect* scroll = scrollRect_.Get();
    if (!card || !scroll) return;
    Engine::RectTransform* content = scroll->content();
    Engine::RectTransform* viewport = scroll->viewport();
    auto* cardRect = card->gameObject().GetComponent<Engine::RectTransform>();
    if (!content || !viewport || !cardRect) return;
    // Leftover scroll speed would carry the content away from the position set below.
    scroll->StopMovement();
    // The layout is brought up to date before any corner is read; measuring earlier could give
    // positions from before the cards were arranged.
    Engine::Canvas::ForceUpdateCanvases(world());
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    Engine::Canvas::ForceUpdateCanvases(world());
    // The card's bounds in the content's own space.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // lowest() is the most negative float, whereas min() is the smallest positive one and would
    // lose corners with negative coordinates.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Engine::Vector3& corner : cardRect->GetWorldCorners()) {
        const Engine::Vector3 local = content->transform().InverseTransformPoint(corner);
        minX = std::min(minX, local.x);
        minY = std::min(minY, local.y);
        maxX = std::max(maxX, local.x);
        maxY = std::max(maxY, local.y);
    }
    const Engine::Rect bounds = Engine::Rect::MinMaxRect(minX, minY, maxX, maxY);
    const Engine::Rect contentRect = content->rect();
    const Engine::Rect viewportRect = viewport->rect();
    if (scroll->vertical())
        scroll->SetVerticalNormalizedPosition(
            ScrollVerticalTo(bounds, contentRect, viewportRect.height, scroll->verticalNormalizedPosition()));
    if (scroll->horizontal())
        scroll->SetHorizontalNormalizedPosition(ScrollHorizontalTo(bounds, contentRect, viewportRect.width,
                                                                   scroll->horizontalNormalizedPosition()));
}

// The distance from the content's top that puts the card in the middle of the view. With the top
// at 0, the card's center at -650 and a view 400 high, it is 0 + 650 - 200 = 450.
float ASkinsPanel::GetCenteredVerticalOffset(const Engine::Rect& bounds, const Engine::Rect& content,
                                             float viewportHeight) {
    return Top(content) - bounds.center().y - viewportHeight * 0.5f;
}

// The same measure from the content's left edge: a center 500 in and a view 400 wide give 300.
float ASkinsPanel::GetCenteredHorizontalOffset(const Engine::Rect& bounds, const Engine::Rect& content,
                                               float viewportWidth) {
    return bounds.center().x - content.x - viewportWidth * 0.5f;
}

// Position 1 is the top and 0 the bottom, hence the inversion on the way in and out. For content
// 1000 high with its top at 0, a view of 400 and position 1, the range is 600 and the offset 0. A
// card from -600 down to -700 lies below the view, so the centered offset of 450 is used and the
// result is 1 - 450 / 600 = 0.25.
float ASkinsPanel::ScrollVerticalTo(const Engine::Rect& bounds, const Engine::Rect& content,
                                    float viewportHeight, float verticalPosition) {
    const float range = content.height - viewportHeight;
    // Content that fits has nowhere to scroll, so it rests at the top; this also avoids dividing
    // by zero.
    if (range <= 0.0f) return 1.0f;
    const float current = range * (1.0f - verticalPosition);
    float offset = current;
    // A card cut off above is aligned with the view's top edge, one cut off below is centered, and
    // one fully visible leaves the offset as it was.
    const float topDistance = Top(content) - Top(bounds);
    const float bottomDistance = Top(content) - bounds.y;
    if (topDistance < current)
        offset = topDistance;
    else if (bottomDistance > current + viewportHeight)
        offset = GetCenteredVerticalOffset(bounds, content, viewportHeight);
    // Centering a card near the end can ask for more than the range, such as 750 out of 600; the
    // clamp stops it at the bottom.
    return 1.0f - std::clamp(offset / range, 0.0f, 1.0f);
}

// Here 0 is the left end, so nothing is inverted. With a range of 600 and position 0.5 the offset
// is 300; a card whose left edge is 100 in gives 100 / 600, about 0.17.
float ASkinsPanel::ScrollHorizontalTo(const Engine::Rect& bounds, const Engine::Rect& content,
                                      float viewportWidth, float horizontalPosition) {
    const float range = content.width - viewportWidth;
    if (range <= 0.0f) return 0.0f;
    const float current = range * horizontalPosition;
    float offset = current;
    const float left = bounds.x - content.x;
    const float right = bounds.x + bounds.width - content.x;
    if (left < current)
        offset = left;
    else if (right > current + viewportWidth)
        offset = GetCenteredHorizontalOffset(bounds, content, viewportWidth);
    return std::clamp(offset / range, 0.0f, 1.0f);
}

void ASkinsPanel::Visit(Engine::FieldVisitor& v) {
    v.Field("skinCardPrefab", skinCardPrefab_);
    v.Field("scrollRect", scrollRect_);
    v.Field("cardsParent", cardsParent_);
}

// With no service the list is empty rather than an error; Build has already reported that case.
std::vector<std::shared_ptr<Skins::ISkin>> ArmamentSkinsPanel::Skins() const {
    return Service() ? Widen(Service()->ArmamentSkins()) : std::vector<std::shared_ptr<Skins::ISkin>>();
}

std::vector<std::shared_ptr<Skins::ISkin>> ColorSkinsPanel::Skins() const {
    return Service() ? Widen(Service()->ColorSkins()) : std::vector<std::shared_ptr<Skins::ISkin>>();
}

std::vector<std::shared_ptr<Skins::ISkin>> TrailSkinsPanel::Skins() const {
    return Service() ? Widen(Service()->ProjectileTrailSkins())
                     : std::vector<std::shared_ptr<Skins::ISkin>>();
}

}  // namespace Bowfolk
