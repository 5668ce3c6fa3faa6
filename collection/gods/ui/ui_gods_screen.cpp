/*
 * Joins the parts of the gods screen around one picked god. The card row and the arrows both
 * report a choice by event, and SelectGod passes it to every view, saves it and updates the
 * statue. A successful upgrade goes through UpdateScreen instead, which redraws the views for the
 * god they already hold. Showing the screen also claims the battle scene's gods preview, which is
 * given back on close or, failing that, on destruction.
 */
#include "collection/gods/ui/ui_gods_screen.h"

#include "battle/level/level.h"
#include "battle/level/level_presentation_controller.h"
#include "collection/gods/gods_shop.h"
#include "collection/gods/ui/ui_god_cards_offer_button.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/settings/settings_instance.h"

namespace Gameplay::UI {

using Bowfolk::Presentation::LevelPresentationState;

namespace {}  // namespace

void UIGodsScreen::Inject(Engine::Injector& injector) {
    UIMenuChildScreen::Inject(injector);
    shop_ = injector.TryGet<Bowfolk::GodsShop>();
    gods_ =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>>();
    levels_ = injector.TryGet<Thornvale::Core::IProvider<Bowfolk::Level>>();
    save_ = injector.TryGet<Thornvale::Bowfolk::Save::GodsSave>();
    presentation_ = injector.TryGet<Bowfolk::Presentation::LevelPresentationController>();
}

void UIGodsScreen::OnEnable() {
    UIMenuChildScreen::OnEnable();
    // An upgrade passes true for the units' spawn effect, while picking a god and closing the
    // screen pass false.
    if (shop_)
        upgraded_ = shop_->UpgradeSucceededEvent().Subscribe(
            [this](const Thornvale::Bowfolk::GodAsset&) { UpdateScreen(true); });
    if (UIGodsPanel* panel = godsPanel_.Get())
        selectFromPanel_ = panel->OnSelectGod().Subscribe(
            [this](const Thornvale::Bowfolk::GodAsset* god) { SelectGod(god); });
    if (UIGodSelectorArrows* arrows = selectorArrows_.Get())
        selectFromArrows_ = arrows->OnSelectAsset().Subscribe(
            [this](const Thornvale::Bowfolk::GodAsset* god) { SelectGod(god); });
}

void UIGodsScreen::OnDisable() {
    upgraded_.Disconnect();
    selectFromPanel_.Disconnect();
    selectFromArrows_.Disconnect();
    UIMenuChildScreen::OnDisable();
}

void UIGodsScreen::OnStartShow() {
    if (UIGodDescriptionPanel* panel = descriptionPanel_.Get()) panel->gameObject().SetActive(true);
    if (UIGodUpgradeButton* button = upgradeButton_.Get()) button->gameObject().SetActive(true);
    if (UIGodCardsOfferButton* offer = godCardsOfferButton_.Get()) offer->gameObject().SetActive(true);
    for (const auto& bar : cardBar_)
        if (UIGodCardBar* live = bar.Get()) live->gameObject().SetActive(true);
    // Needs the panel subscription from OnEnable to be in place: the automatic choice arrives as
    // an event, and SelectGod then fills the other views. The views are switched on before this.
    if (UIGodsPanel* panel = godsPanel_.Get()) panel->CreateCards(true);
    if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
    // Marks the preview as this screen's to give back; ReleasePresentation clears the mark.
    ownsPresentationState_ = true;
    if (presentation_) presentation_->ShowGodsPreview();
}

void UIGodsScreen::ReleasePresentation() {
    // Gives the preview back at most once per show. After a normal close the flag is false, so the
    // call from OnDestroy does nothing and cannot disturb a state set since then.
    if (!ownsPresentationState_) return;
    ownsPresentationState_ = false;
    if (presentation_) presentation_->Leave(LevelPresentationState::GodsPreview);
}

void UIGodsScreen::OnStartClose() {
    // Closing without having been shown, or closing twice, leaves the statue alone too.
    if (!ownsPresentationState_) return;
    ReleasePresentation();
    UpdateStatue(false);
}

void UIGodsScreen::OnDestroy() {
    ReleasePresentation();
    UIScreen::OnDestroy();
}

void UIGodsScreen::SelectGod(const Thornvale::Bowfolk::GodAsset* asset) {
    // A null choice is ignored and the previous god stays in every view and in the save.
    if (!asset) return;
    selected_ = asset;
    if (UIGodDescriptionPanel* panel = descriptionPanel_.Get()) panel->SetGod(asset);
    for (const auto& bar : cardBar_)
        if (UIGodCardBar* live = bar.Get()) {
            live->SetGod(asset);
            live->UpdateView();
        }
    if (UIGodUpgradeButton* button = upgradeButton_.Get()) {
        // SetGod on the button only stores the god, so UpdateView must come second or the old
        // price would stay.
        button->SetGod(asset);
        button->UpdateView();
    }
    // Neither this call nor the arrows' SetGod fires a select event, which keeps a choice made in
    // one of them from coming back here without end.
    if (UIGodsPanel* panel = godsPanel_.Get()) panel->SetSelectionGod(asset);
    if (UIGodCardsOfferButton* offer = godCardsOfferButton_.Get()) offer->SetGod(asset);
    if (UIGodBoosterView* booster = boosterView_.Get()) booster->Setup(asset);
    if (UIGodSelectorArrows* arrows = selectorArrows_.Get()) arrows->SetGod(asset);
    const auto collection = gods_ ? gods_->S() : nullptr;
    // The choice is saved as a place in the collection, so reordering the gods would change which
    // one a stored index means. It is written before the statue update, which is told only about
    // the effect and not which god was picked.
    if (save_ && collection) save_->SetSelectedGodIndex(collection->GetIndexByAsset(asset));
    UpdateStatue(false);
}

void UIGodsScreen::UpdateScreen(bool showUnitsSpawnVfx) {
    if (UIGodDescriptionPanel* panel = descriptionPanel_.Get()) panel->UpdateView();
    for (const auto& bar : cardBar_)
        if (UIGodCardBar* live = bar.Get()) live->UpdateView();
    if (UIGodUpgradeButton* button = upgradeButton_.Get()) button->UpdateView();
    if (UIGodsPanel* panel = godsPanel_.Get()) panel->UpdateCards();
    UpdateStatue(showUnitsSpawnVfx);
}

void UIGodsScreen::CreateTutorialCards() {
    // With no automatic choice SelectGod does not run, so the other views and the saved index stay
    // as they were.
    if (UIGodsPanel* panel = godsPanel_.Get()) panel->CreateCards(false);
}

void UIGodsScreen::UpdateStatue(bool showUnitsSpawnVfx) {
    // Skipped while the provider has no level, as there is then no statue to update.
    if (Bowfolk::Level* level = levels_ ? levels_->instance() : nullptr)
        level->UpdateStatue(showUnitsSpawnVfx);
}

void UIGodsScreen::Visit(Engine::FieldVisitor& v) {
    UIMenuChildScreen::Visit(v);
    v.Field("descriptionPanel", descriptionPanel_);
    v.Field("cardBar", cardBar_);
    v.Field("upgradeButton", upgradeButton_);
    v.Field("godsPanel", godsPanel_);
    v.Field("godCardsOfferButton", godCardsOfferButton_);
    v.Field("boosterView", boosterView_);
    v.Field("selectorArrows", selectorArrows_);
}

}  // namespace Gameplay::UI
