#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/chests/chest_component.h"
#include "economy/chests/loot_card.h"
#include "economy/chests/open_chest_screen_base.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Wallet {
class CurrencyDataCollection;
}

namespace Bowfolk {

// The chest-opening screen: the chest model of the opened type opens, the player taps through
// the already credited loot one card at a time, then sees every card in a row with a close
// button. It ignores the back button, so the opening is always seen to its result.
class OpenChestScreen final : public Bowfolk::OpenChestScreenBase {
    BOWFOLK_COMPONENT(OpenChestScreen)

public:
    static constexpr const char* kMissingChestType =
        "The specified chest type is not in the list OpenChestScreen";

    // Builds the cards, then the chest, then wires the buttons.
    void Initialize(Bowfolk::ChestType chestType, const Bowfolk::LootResult& loot,
                    Bowfolk::ChestOpenSource source) override;
    // Starts the chest's opening; the first card follows after the first-card delay.
    void OpenChest();
    // Reveals the next card, or the result row once every card was revealed.
    void OpenNextCard();

    const std::vector<Engine::Ref<Meta::LootCards::LootCard>>& lootCards() const { return lootCards_; }
    Bowfolk::ChestComponent* currentChest() const { return currentChestComponent_.Get(); }
    int lootCardIndex() const { return lootCardIndex_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnScreenClosed() override;
    void OnDestroy() override;

private:
    void SetupLootCards(const Bowfolk::LootResult& loot);
    void CreateChest(Bowfolk::ChestType chestType);
    void SetupButtons();
    void ShowRewardResult();
    static void SetShown(Engine::Button* button, bool shown);

    // Injected.
    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> currenciesData_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::DiContainer* instantiator_ = nullptr;
    // Set on the template.
    Engine::Ref<Engine::Transform> chestContainer_;
    std::vector<std::string> chests_;
    std::string lootCardPrefab_;
    Engine::Ref<Engine::Transform> lootCardsContainer_;
    Engine::Ref<Engine::Transform> rewardResultGroup_;
    Engine::Ref<Engine::Button> nextCardButton_;
    Engine::Ref<Engine::Button> closeButton_;
    float firstCardShowDelay_ = 0.5f;
    float showCardsDelay_ = 0.1f;
    bool autoOpenChest_ = true;
    // State.
    std::vector<Engine::Ref<Meta::LootCards::LootCard>> lootCards_;
    Engine::Ref<Meta::LootCards::LootCard> currentShowedLootCard_;
    Engine::Ref<Bowfolk::ChestComponent> currentChestComponent_;
    Engine::Tween showCardsSequence_;
    int lootCardIndex_ = 0;
    Engine::Connection nextClick_;
    Engine::Connection closeClick_;
};

}  // namespace Bowfolk
