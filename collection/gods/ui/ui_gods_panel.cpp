/*
 * Builds the row of god cards and keeps track of which one is marked. Selection goes in a circle:
 * a press reaches SelectGod, which only fires the event, and the gods screen then calls
 * SetSelectionGod to mark the card. Without a listener that does so, no card ends up marked.
 */
#include "collection/gods/ui/ui_gods_panel.h"

#include <algorithm>

#include "collection/gods/god_level_access.h"
#include "collection/gods/ui/god_card_factory.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/settings/settings_instance.h"

namespace Gameplay::UI {

void UIGodsPanel::Inject(Engine::Injector& injector) {
    gods_ =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>>();
    factory_ = injector.TryGet<GodCardFactory>();
    levels_ = injector.TryGet<Bowfolk::GodLevelAccess>();
}

void UIGodsPanel::ClearCards() {
    for (const Engine::Ref<UIGodCard>& card : cards_)
        if (UIGodCard* live = card.Get()) {
            // Gone from the row at once, though the world destroys it at the frame's end.
            live->gameObject().SetActive(false);
            world().Destroy(&live->gameObject());
        }
    cards_.clear();
    selectedCard_ = nullptr;
}

void UIGodsPanel::CreateCards(bool autoSelect) {
    ClearCards();
    const auto collection = gods_ ? gods_->S() : nullptr;
    // The old row is already gone by now, so a missing collection or factory leaves it empty.
    if (!collection || !factory_) return;
    // A saved index past the list reads as none (one warning), and none selects the first god.
    const int32_t saved = levels_ ? levels_->GetSelectedGodIndex() : -1;
    // A saved -1 becomes 0, the first god; a saved 2 stays 2.
    const size_t selected = static_cast<size_t>(std::max(saved, 0));
    const std::vector<Thornvale::Bowfolk::GodAsset>& gods = collection->GodAssets();
    for (size_t i = 0; i < gods.size(); ++i) {
        UIGodCard* card = factory_->Create(cardPrefab_, cardParent_.Get(), &gods[i],
                                           [this](UIGodCard& c) { SelectGod(c); });
        // A god whose card could not be made is skipped, so a card's place in the row can differ
        // from its god's index.
        if (!card) continue;
        // Stored before it is selected: the event leads straight back to SetSelectionGod, which
        // searches this list for the card.
        cards_.emplace_back(card);
        if (autoSelect && i == selected) SelectGod(*card);
    }
    if (Engine::GameObject* comingSoon = comingSoonCard_.Get()) comingSoon->transform().SetAsLastSibling();
}

void UIGodsPanel::SelectGod(UIGodCard& card) {
    // Pressing the marked card again fires no event, which spares the screen a full refresh and
    // another save.
    if (selectedCard_.Get() == &card) return;
    if (UIGodCard* current = selectedCard_.Get()) current->SetSelection(false);
    onSelectGod_.Invoke(card.Asset());
}

// Matches by address, so the asset has to be the collection's own element and not a copy. Without
// a match, no card stays marked. It fires no event, so the screen can call it from its own
// selection handler without looping.
void UIGodsPanel::SetSelectionGod(const Thornvale::Bowfolk::GodAsset* asset) {
    if (UIGodCard* current = selectedCard_.Get()) current->SetSelection(false);
    selectedCard_ = nullptr;
    for (const Engine::Ref<UIGodCard>& ref : cards_)
        if (UIGodCard* card = ref.Get(); card && card->Asset() == asset) {
            selectedCard_ = card;
            card->SetSelection(true);
            return;
        }
}

void UIGodsPanel::UpdateCards() {
    for (const Engine::Ref<UIGodCard>& card : cards_)
        if (UIGodCard* live = card.Get()) live->UpdateView();
}

void UIGodsPanel::Visit(Engine::FieldVisitor& v) {
    v.Field("cardPrefab", cardPrefab_);
    v.Field("cardParent", cardParent_);
    v.Field("comingSoonCard", comingSoonCard_);
}

}  // namespace Gameplay::UI
