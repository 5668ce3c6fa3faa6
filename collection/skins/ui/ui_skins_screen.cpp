/*
 * Builds and runs the skins screen: pages of cards by kind, tabs that switch between them, and the
 * panel for the picked skin. The first Setup makes the cards of all kinds, and later ones reuse
 * them and only reopen the current tab. Changes flow one way: presses call the service or the
 * shop, their events call Refresh, and Refresh redraws the cards, the panel and the header. While
 * shown, the screen also holds the level presentation in its skins preview and gives it back on
 * close or destruction.
 */
#include "collection/skins/ui/ui_skins_screen.h"

#include <algorithm>
#include <utility>

#include "battle/level/level_presentation_controller.h"
#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/i_skins_shop.h"
#include "collection/skins/ui/skin_card.h"
#include "collection/skins/ui/skin_selected_panel.h"
#include "economy/contracts/i_currency_balances.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

namespace {

// The enum values index the tab, page and card arrays. A new kind needs an entry here, a larger
// kKinds and its own case in SkinsOf and ActiveOf.
constexpr SkinKind kAllKinds[] = {SkinKind::Color, SkinKind::Armament, SkinKind::ProjectileTrail};

// A vector of pointers to a derived skin does not convert to one of base pointers, so the elements
// are copied one by one; each copy shares ownership of its skin.
template <typename TSkin>
std::vector<std::shared_ptr<Skins::ISkin>> Widen(const std::vector<std::shared_ptr<TSkin>>& skins) {
    return std::vector<std::shared_ptr<Skins::ISkin>>(skins.begin(), skins.end());
}

}  // namespace

void UISkinsScreen::Inject(Engine::Injector& injector) {
    UIMenuChildScreen::Inject(injector);
    // Borrowed, not owned: MakeCards creates the cards through it, so it must still exist at the
    // first Setup.
    container_ = &injector.container();
    skins_ = injector.TryGet<ISkinsService>();
    shop_ = injector.TryGet<ISkinsShop>();
    balances_ = injector.TryGet<Thornvale::UI::ICurrencyBalances>();
    presentation_ = injector.TryGet<Bowfolk::Presentation::LevelPresentationController>();
}

void UISkinsScreen::UseServices(std::shared_ptr<ISkinsService> skins, std::shared_ptr<ISkinsShop> shop) {
    skins_ = std::move(skins);
    shop_ = std::move(shop);
    // An enabled screen moves its subscriptions to the new services at once; a disabled one gets
    // them in OnEnable.
    if (isActiveAndEnabled()) Subscribe();
}

void UISkinsScreen::OnEnable() {
    UIMenuChildScreen::OnEnable();
    tabPresses_.Clear();
    // Each handler captures its kind by value, as the loop variable is gone by the time of a
    // press.
    for (SkinKind kind : kAllKinds)
        if (Engine::Button* tab = tabs_[Index(kind)].Get())
            tabPresses_.Add(tab->onClick().Subscribe([this, kind] { ShowKind(kind); }));
    Subscribe();
}

void UISkinsScreen::OnDisable() {
    tabPresses_.Clear();
    changes_.Clear();
    UIMenuChildScreen::OnDisable();
}

void UISkinsScreen::Subscribe() {
    // Drops links to services that were replaced and keeps a repeated call from redrawing twice
    // for one event.
    changes_.Clear();
    if (skins_) {
        changes_.Add(skins_->UpdatedEvent().Subscribe([this] { Refresh(); }));
        changes_.Add(skins_->SelectedSkinChangedEvent().Subscribe([this] { Refresh(); }));
    }
    if (shop_) changes_.Add(shop_->UpdatedEvent().Subscribe([this] { Refresh(); }));
}

void UISkinsScreen::OnStartShow() {
    Setup();
    ownsPresentationState_ = true;
    if (presentation_) presentation_->ShowSkinsPreview();
}

void UISkinsScreen::ReleasePresentation() {
    // Both closing and destruction come here, the latter for a screen destroyed without being
    // closed. The flag lets only the first call through, so a state that someone else has set
    // since is not left by mistake.
    if (!ownsPresentationState_) return;
    ownsPresentationState_ = false;
    if (presentation_) presentation_->Leave(Bowfolk::Presentation::LevelPresentationState::SkinsPreview);
}

void UISkinsScreen::OnStartClose() {
    ReleasePresentation();
}

void UISkinsScreen::OnDestroy() {
    ReleasePresentation();
    UIMenuChildScreen::OnDestroy();
}

std::vector<std::shared_ptr<Skins::ISkin>> UISkinsScreen::SkinsOf(SkinKind kind) const {
    if (!skins_) return {};
    switch (kind) {
        case SkinKind::Color:
            return Widen(skins_->ColorSkins());
        case SkinKind::Armament:
            return Widen(skins_->ArmamentSkins());
        case SkinKind::ProjectileTrail:
            return Widen(skins_->ProjectileTrailSkins());
    }
    return {};
}

Skins::ISkin* UISkinsScreen::ActiveOf(SkinKind kind) const {
    if (!skins_) return nullptr;
    switch (kind) {
        case SkinKind::Color:
            return skins_->ActiveColorSkin();
        case SkinKind::Armament:
            return skins_->ActiveArmamentSkin();
        case SkinKind::ProjectileTrail:
            return skins_->ActiveProjectileTrailSkin();
    }
    return nullptr;
}

void UISkinsScreen::MakeCards(SkinKind kind) {
    Engine::RectTransform* page = pages_[Index(kind)].Get();
    if (!container_ || !page) {
        Engine::Log::Error("[UISkinsScreen] No page for the cards of kind {}; it stays empty",
                           static_cast<int32_t>(kind));
        return;
    }
    // At least one column, because the count is used as a divisor below.
    const int columns = std::max(columns_, 1);
    std::vector<SkinCard*>& cards = cards_[Index(kind)];
    for (const std::shared_ptr<Skins::ISkin>& skin : SkinsOf(kind)) {
        if (!skin) continue;
        Engine::GameObject* made = container_->InstantiateTemplate(cardTemplate_, &page->transform());
        SkinCard* card = made ? made->GetComponent<SkinCard>() : nullptr;
        if (!card) {
            Engine::Log::Error("[UISkinsScreen] The card template '{}' gives no SkinCard; '{}' has no card",
                               cardTemplate_, skin->ID());
            // An object made without a card component would stay on the page as a stray, so it is
            // destroyed.
            if (made) made->world().Destroy(made);
            continue;
        }
        // Named after the skin, so a script finds it.
        made->SetName("SkinCard_" + skin->ID());
        // Counts the cards made so far, not the skins visited, so a skipped skin leaves no gap in
        // the grid.
        const int index = static_cast<int>(cards.size());
        if (auto* cell = made->GetComponent<Engine::RectTransform>()) {
            // Anchored to the top centre of the page, so the offsets below run sideways from the
            // middle and downwards from the top edge.
            cell->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            cell->SetSizeDelta(cellSize_);
            // Columns are numbered around zero to centre the grid. With 5 columns, cells of 190 by
            // 250 and spacing of 12, card 0 gets column -2 and sits at (-404, -125), while card 7
            // gets column 0 in row 1 and sits at (0, -387). The half cell height puts the first
            // row's middle below the top edge.
            const float column =
                static_cast<float>(index % columns) - (static_cast<float>(columns) - 1.0f) / 2.0f;
            const float row = static_cast<float>(index / columns);
            cell->SetAnchoredPosition({column * (cellSize_.x + spacing_.x),
                                       -(row * (cellSize_.y + spacing_.y) + cellSize_.y / 2.0f)});
        }
        card->Setup(skin, skins_);
        cards.push_back(card);
    }
}

void UISkinsScreen::Setup() {
    if (!skins_) Engine::Log::Error("[UISkinsScreen] No skins service; the screen shows no skins");
    // The services must be in place before the first Setup: the cards are made from the collection
    // as it is then, and each keeps the service it was given.
    if (!built_) {
        built_ = true;
        for (SkinKind kind : kAllKinds) MakeCards(kind);
    }
    if (SkinSelectedPanel* panel = selectedPanel_.Get()) panel->Setup(skins_, shop_, balances_);
    ShowKind(shownKind_);
}

void UISkinsScreen::ShowKind(SkinKind kind) {
    shownKind_ = kind;
    for (SkinKind each : kAllKinds) {
        if (Engine::RectTransform* page = pages_[Index(each)].Get())
            page->gameObject().SetActive(each == kind);
        // The shown kind's own tab is disabled, so it cannot be pressed again and reset the pick
        // to the equipped skin.
        if (Engine::Button* tab = tabs_[Index(each)].Get()) tab->SetInteractable(each != kind);
    }
    // The cards open on the equipped skin of the kind shown.
    if (skins_) skins_->SelectSkin(ActiveOf(kind));
    // Called directly, since without a service no event would bring the redraw.
    Refresh();
}

void UISkinsScreen::Refresh() {
    // Cards on hidden pages are redrawn too. The lists hold plain pointers, so a card must not be
    // destroyed while it is listed. Refresh itself runs from the service's and the shop's events,
    // so nothing in it may change either of them.
    for (const std::vector<SkinCard*>& cards : cards_)
        for (SkinCard* card : cards) card->Refresh();
    if (SkinSelectedPanel* panel = selectedPanel_.Get()) panel->Refresh();
    // A purchase may have changed the balances the header shows.
    if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
}

void UISkinsScreen::Visit(Engine::FieldVisitor& v) {
    UIMenuChildScreen::Visit(v);
    // Tabs and pages are saved as separately named fields although they live in arrays; Index ties
    // each name to the slot of its kind.
    v.Field("colorTab", tabs_[Index(SkinKind::Color)]);
    v.Field("armamentTab", tabs_[Index(SkinKind::Armament)]);
    v.Field("trailTab", tabs_[Index(SkinKind::ProjectileTrail)]);
    v.Field("colorCards", pages_[Index(SkinKind::Color)]);
    v.Field("armamentCards", pages_[Index(SkinKind::Armament)]);
    v.Field("trailCards", pages_[Index(SkinKind::ProjectileTrail)]);
    v.Field("selectedPanel", selectedPanel_);
    v.Field("cardTemplate", cardTemplate_);
    v.Field("columns", columns_);
    v.Field("cellSize", cellSize_);
    v.Field("spacing", spacing_);
}

}  // namespace Bowfolk
