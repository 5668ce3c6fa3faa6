#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/chests/loot_card.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/ui_screen.h"

namespace Thornvale::Wallet {
class CurrencyDataCollection;
}

namespace Gameplay::UI {

// The cards a claim of the god cards offer gave, one card per god that got any, in the order
// Zeus, Ares, Ymir, with a Continue button. Also a screen of its own ("Popup_GodCardsOfferResult").
class UIGodCardsOfferResult final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(UIGodCardsOfferResult)

public:
    static constexpr std::string_view kAddressableKey = "Popup_GodCardsOfferResult";

    // Fills the three token cards from the counts by token currency name.
    void Setup(const std::map<std::string, int32_t>& cards);

    // The window pops in, the cards deal out one after another, then Continue fades in.
    Engine::Sequence ShowSequence();
    // Continue fades out while the window shrinks away.
    Engine::Sequence HideSequence();

    const std::vector<Engine::Ref<Meta::LootCards::LootCard>>& visibleCards() const { return visibleCards_; }
    Engine::Event<>& ContinueClicked() { return continueClicked_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    void KillAnimation();

    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> currenciesData_;
    Engine::Ref<Meta::LootCards::LootCard> zeusCard_;
    Engine::Ref<Meta::LootCards::LootCard> aresCard_;
    Engine::Ref<Meta::LootCards::LootCard> ymirCard_;
    Engine::Ref<Engine::Button> continueButton_;
    Engine::Ref<Engine::Transform> frame_;
    Engine::Ref<Engine::CanvasGroup> continueButtonCanvasGroup_;
    float showCardsDelay_ = 0.1f;
    float windowShowDuration_ = 0.35f;
    float windowHideDuration_ = 0.2f;
    Engine::Sequence animation_;
    std::vector<Engine::Ref<Meta::LootCards::LootCard>> visibleCards_;
    Engine::Event<> continueClicked_;
    Engine::Connection continue_;
};

}  // namespace Gameplay::UI
