/*
 * Presents loot that is handed to Initialize, which builds hidden cards, finds the chest model and
 * wires the buttons. OpenChest then starts a delayed call that reveals the first card, and each
 * tap on the next button runs OpenNextCard until the cards run out and ShowRewardResult lays them
 * out with the close button. The steps share lootCards_ and lootCardIndex_, the index of the next
 * card to reveal. OnScreenClosed destroys what was built and resets the index.
 */
#include "screens/results/open_chest_screen.h"

#include <fmt/format.h>

#include "economy/wallet/currency_data_collection.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

using Bowfolk::ChestComponent;
using Meta::LootCards::LootCard;

namespace {

std::string_view SourceName(Bowfolk::ChestOpenSource source) {
    // A value without an entry in the enum's name table is logged as "Unknown" instead of failing.
    const Engine::EnumEntry* entry = FieldEnumNames(source).FindValue(static_cast<int64_t>(source));
    return entry ? entry->name : std::string_view("Unknown");
}

}  // namespace

void OpenChestScreen::Inject(Engine::Injector& injector) {
    currenciesData_ = injector.TryGet<Thornvale::Wallet::CurrencyDataCollection>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    // A plain pointer to the injector's container: the screen does not own it, so the container
    // must still exist when Initialize creates the cards and the chest.
    instantiator_ = &injector.container();
}

void OpenChestScreen::Initialize(Bowfolk::ChestType chestType, const Bowfolk::LootResult& loot,
                                 Bowfolk::ChestOpenSource source) {
    std::string listed;
    // The separator goes before every entry but the first, giving a list such as "A 50, B 5".
    for (const Bowfolk::Loot& entry : loot.Loots)
        listed += fmt::format("{}{} {}", listed.empty() ? "" : ", ",
                              entry.Currency ? entry.Currency->Name() : std::string_view("(no currency)"),
                              entry.Count);
    Engine::Log::Info("[OpenChestScreen] The {} chest opened from {} shows: {}",
                      Bowfolk::ChestTypeName(chestType), SourceName(source),
                      listed.empty() ? "nothing" : listed);
    // The cards must exist before the chest: CreateChest may call OpenChest at once, and that
    // closes the screen when it finds no cards.
    SetupLootCards(loot);
    CreateChest(chestType);
    SetupButtons();
}

void OpenChestScreen::SetupLootCards(const Bowfolk::LootResult& loot) {
    for (const Bowfolk::Loot& entry : loot.Loots) {
        Engine::GameObject* made =
            instantiator_ ? instantiator_->InstantiateTemplate(lootCardPrefab_, lootCardsContainer_.Get())
                          : nullptr;
        // An entry whose template yields no card is logged and skipped, so lootCards_ can be
        // shorter than the loot. Later steps therefore count cards, not loot entries.
        LootCard* card = made ? made->GetComponent<LootCard>() : nullptr;
        if (!card) {
            Engine::Log::Error("[OpenChestScreen] The loot card template '{}' gives no LootCard",
                               lootCardPrefab_);
            if (made) world().Destroy(made);
            continue;
        }
        // Named after its currency, so a script or a test finds a card by what it shows.
        made->SetName(made->name() + "_" +
                      std::string(entry.Currency ? entry.Currency->Name() : std::string_view("None")));
        const Thornvale::Wallet::CurrencyDataCollection::CurrencyData* data =
            currenciesData_ && entry.Currency ? currenciesData_->DataByType(*entry.Currency) : nullptr;
        if (!data)
            // Loot without display data (not a currency, or a currency nobody described) still gets
            // its card, blank, so the opening can go on to the end.
            Engine::Log::Warning(
                "[OpenChestScreen] The loot '{}' has no display data; its card shows no picture or name",
                entry.Currency ? entry.Currency->Name() : std::string_view("(no currency)"));
        card->Setup(data ? data->LootView : std::string(), data ? data->Name : std::string(), entry.Count,
                    "");
        // Each card waits hidden until OpenNextCard shows it; cards are revealed in the order of
        // the loot list.
        card->Hide();
        lootCards_.emplace_back(card);
    }
}

void OpenChestScreen::CreateChest(Bowfolk::ChestType chestType) {
    // A model's type can only be read from its component, so each template is instantiated and
    // tested in turn. The first match ends the search, so a second template of the same type is
    // never reached.
    for (const std::string& name : chests_) {
        Engine::GameObject* made =
            instantiator_ ? instantiator_->InstantiateTemplate(name, chestContainer_.Get()) : nullptr;
        if (!made) continue;
        ChestComponent* chest = made->GetComponent<ChestComponent>();
        if (!chest || chest->Type() != chestType) {
            // Not this chest: gone before it is ever drawn.
            made->SetActive(false);
            world().Destroy(made);
            continue;
        }
        // Has to be set before OpenChest, which starts the opening animation through this
        // reference.
        currentChestComponent_ = chest;
        if (autoOpenChest_) OpenChest();
        return;
    }
    Engine::Log::Error(kMissingChestType);
    // Without a model the cards still come, or the player could never reach the close button.
    if (autoOpenChest_) OpenChest();
}

void OpenChestScreen::SetupButtons() {
    if (Engine::Button* next = nextCardButton_.Get())
        nextClick_ = next->onClick().Subscribe([this] { OpenNextCard(); });
    if (Engine::Button* close = closeButton_.Get())
        closeClick_ = close->onClick().Subscribe([this] { Close(false); });
    // Both buttons start hidden: the next button appears with the first card, the close button
    // with the result row.
    SetShown(nextCardButton_.Get(), false);
    SetShown(closeButton_.Get(), false);
}

void OpenChestScreen::SetShown(Engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void OpenChestScreen::OpenChest() {
    if (ChestComponent* chest = currentChestComponent_.Get()) chest->StartOpen();
    if (lootCards_.empty()) {
        Close(false);
        return;
    }
    // A call still pending from an earlier OpenChest would reveal a card of its own, so two cards
    // would be used up instead of one.
    if (showCardsSequence_.IsActive()) showCardsSequence_.Kill();
    showCardsSequence_ = Engine::Tweens::DelayedCall(world(), firstCardShowDelay_, [this] {
        SetShown(nextCardButton_.Get(), true);
        OpenNextCard();
    });
    showCardsSequence_.SetLink(gameObject());
}

void OpenChestScreen::OpenNextCard() {
    // With three cards, the delayed call shows card 0 and two taps show cards 1 and 2; the third
    // tap finds index 3 and moves on to the result.
    if (lootCardIndex_ >= static_cast<int>(lootCards_.size())) {
        if (LootCard* current = currentShowedLootCard_.Get()) current->Hide();
        ShowRewardResult();
        return;
    }
    if (LootCard* current = currentShowedLootCard_.Get()) current->Hide();
    // The first card comes with the chest's opening, so the jump is played only from the second
    // card on.
    if (lootCardIndex_ > 0)
        if (ChestComponent* chest = currentChestComponent_.Get()) chest->PlayJumpAnimation();
    if (LootCard* card = lootCards_[static_cast<size_t>(lootCardIndex_)].Get()) {
        card->ShowCard();
        currentShowedLootCard_ = card;
    }
    // Advances even if the card has been destroyed, so a lost card costs one empty step and cannot
    // block the way to the result.
    ++lootCardIndex_;
}

void OpenChestScreen::ShowRewardResult() {
    // The model is only switched off here; OnScreenClosed destroys it.
    if (ChestComponent* chest = currentChestComponent_.Get()) chest->gameObject().SetActive(false);
    float index = 0.0f;
    for (const Engine::Ref<LootCard>& ref : lootCards_) {
        LootCard* card = ref.Get();
        if (!card) continue;
        if (Engine::Transform* group = rewardResultGroup_.Get()) card->transform().SetParent(group, false);
        card->AnimateResult(showCardsDelay_ * index, false);
        // Counts only live cards, so a lost one leaves no gap in the stagger: at the default delay
        // of 0.1, three live cards start at 0, 0.1 and 0.2.
        index += 1.0f;
    }
    // Hidden so that further taps cannot run the result step again.
    SetShown(nextCardButton_.Get(), false);
    SetShown(closeButton_.Get(), true);
}

void OpenChestScreen::OnScreenClosed() {
    // Starts the next Initialize on this instance from its first card.
    lootCardIndex_ = 0;
    if (Engine::GameObject* chest =
            currentChestComponent_ ? &currentChestComponent_.Get()->gameObject() : nullptr)
        world().Destroy(chest);
    currentChestComponent_ = nullptr;
    // The vector holds only references, so clearing it alone would leave the card objects in the
    // scene.
    for (const Engine::Ref<LootCard>& card : lootCards_)
        if (LootCard* live = card.Get()) world().Destroy(&live->gameObject());
    lootCards_.clear();
    currentShowedLootCard_ = nullptr;
    nextClick_.Disconnect();
    closeClick_.Disconnect();
    if (Thornvale::UI::UIController* controller = controllers_ ? controllers_->instance() : nullptr)
        controller->UpdateNodes();
}

void OpenChestScreen::OnDestroy() {
    // The delayed call captures this, so it must not fire once the screen is gone.
    if (showCardsSequence_.IsActive()) showCardsSequence_.Kill();
    OpenChestScreenBase::OnDestroy();
}

void OpenChestScreen::Visit(Engine::FieldVisitor& v) {
    OpenChestScreenBase::Visit(v);
    v.Field("chestContainer", chestContainer_);
    v.Field("chests", chests_);
    v.Field("lootCardPrefab", lootCardPrefab_);
    v.Field("lootCardsContainer", lootCardsContainer_);
    v.Field("rewardResultGroup", rewardResultGroup_);
    v.Field("nextCardButton", nextCardButton_);
    v.Field("closeButton", closeButton_);
    v.Field("firstCardShowDelay", firstCardShowDelay_);
    v.Field("showCardsDelay", showCardsDelay_);
    v.Field("autoOpenChest", autoOpenChest_);
}

}  // namespace Bowfolk
