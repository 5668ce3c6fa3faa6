#pragma once
#include <memory>
#include <string>
#include <vector>

#include "collection/gods/ui/ui_god_card.h"
#include "engine/core/event.h"

namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Bowfolk {
class GodAssetsCollection;
}
namespace Thornvale::Bowfolk::Save {
class GodsSave;
}
namespace Bowfolk {
class GodLevelAccess;
}

namespace Gameplay::UI {

class GodCardFactory;

// The gods screen's row of god cards, one per god in collection order, with a coming-soon
// placeholder always last. A card press asks the screen to select its god.
class UIGodsPanel final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGodsPanel)

public:
    // Rebuilds the row; with `autoSelect`, selects the saved god (the first while none is).
    void CreateCards(bool autoSelect);
    void UpdateCards();
    // Marks the first card of `asset` as the selected one.
    void SetSelectionGod(const Thornvale::Bowfolk::GodAsset* asset);

    UIGodCard* SelectedCard() const { return selectedCard_.Get(); }
    UIGodCard* FirstCard() const { return cards_.empty() ? nullptr : cards_.front().Get(); }
    const std::vector<Engine::Ref<UIGodCard>>& cards() const { return cards_; }
    Engine::Event<const Thornvale::Bowfolk::GodAsset*>& OnSelectGod() { return onSelectGod_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

private:
    void SelectGod(UIGodCard& card);
    void ClearCards();

    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>> gods_;
    std::shared_ptr<GodCardFactory> factory_;
    std::shared_ptr<Bowfolk::GodLevelAccess> levels_;
    std::string cardPrefab_;
    Engine::Ref<Engine::Transform> cardParent_;
    Engine::Ref<Engine::GameObject> comingSoonCard_;
    std::vector<Engine::Ref<UIGodCard>> cards_;
    Engine::Ref<UIGodCard> selectedCard_;
    Engine::Event<const Thornvale::Bowfolk::GodAsset*> onSelectGod_;
};

}  // namespace Gameplay::UI
