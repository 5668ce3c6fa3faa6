#pragma once
#include <memory>
#include <vector>

#include "collection/gods/ui/ui_god_booster_view.h"
#include "collection/gods/ui/ui_god_card_bar.h"
#include "collection/gods/ui/ui_god_description_panel.h"
#include "collection/gods/ui/ui_god_selector_arrows.h"
#include "collection/gods/ui/ui_god_upgrade_button.h"
#include "collection/gods/ui/ui_gods_panel.h"
#include "engine/core/connection.h"
#include "framework/ui/ui_menu_child_screen.h"

namespace Bowfolk {
class Level;
}
namespace Bowfolk::Presentation {
class LevelPresentationController;
}

namespace Gameplay::UI {

class UIGodCardsOfferButton;

// The gods screen: the row of god cards, the picked god's perks, token bars, booster and upgrade
// button. Picking a god saves the choice and puts its statue on the castle; while the screen is
// open the battle scene shows its gods preview. Its back button switches to the main menu.
class UIGodsScreen final : public Thornvale::UI::UIMenuChildScreen {
    BOWFOLK_COMPONENT(UIGodsScreen)

public:
    // Refreshes the perks, every bar, the upgrade button and every card, then the castle statue.
    void UpdateScreen(bool showUnitsSpawnVfx);
    // Builds the card row without picking a god (the gods tutorial).
    void CreateTutorialCards();
    void SelectGod(const Thornvale::Bowfolk::GodAsset* asset);

    UIGodUpgradeButton* GodUpgradeButton() const { return upgradeButton_.Get(); }
    UIGodsPanel* GodsPanel() const { return godsPanel_.Get(); }
    const Thornvale::Bowfolk::GodAsset* selectedGod() const { return selected_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStartShow() override;
    void OnStartClose() override;
    void OnDestroy() override;

private:
    void ReleasePresentation();
    void UpdateStatue(bool showUnitsSpawnVfx);

    std::shared_ptr<Bowfolk::GodsShop> shop_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>> gods_;
    std::shared_ptr<Thornvale::Core::IProvider<Bowfolk::Level>> levels_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save_;
    std::shared_ptr<Bowfolk::Presentation::LevelPresentationController> presentation_;
    Engine::Ref<UIGodDescriptionPanel> descriptionPanel_;
    std::vector<Engine::Ref<UIGodCardBar>> cardBar_;
    Engine::Ref<UIGodUpgradeButton> upgradeButton_;
    Engine::Ref<UIGodsPanel> godsPanel_;
    Engine::Ref<UIGodCardsOfferButton> godCardsOfferButton_;
    Engine::Ref<UIGodBoosterView> boosterView_;
    Engine::Ref<UIGodSelectorArrows> selectorArrows_;
    const Thornvale::Bowfolk::GodAsset* selected_ = nullptr;
    bool ownsPresentationState_ = false;
    Engine::Connection upgraded_;
    Engine::Connection selectFromPanel_;
    Engine::Connection selectFromArrows_;
};

}  // namespace Gameplay::UI
