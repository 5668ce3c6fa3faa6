#include "collection/gods/ui/ui_god_cards_offer_result.h"

#include "economy/wallet/currency_data_collection.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"

namespace Gameplay::UI {

using Meta::LootCards::LootCard;

void UIGodCardsOfferResult::Inject(Engine::Injector& injector) {
    currenciesData_ = injector.TryGet<Thornvale::Wallet::CurrencyDataCollection>();
}

void UIGodCardsOfferResult::Setup(const std::map<std::string, int32_t>& cards) {
    visibleCards_.clear();
    const std::pair<const char*, Engine::Ref<LootCard>*> order[] = {
        {"Zeus", &zeusCard_}, {"Ares", &aresCard_}, {"Ymir", &ymirCard_}};
    for (const auto& [token, ref] : order) {
        LootCard* card = ref->Get();
        if (!card) continue;
        const auto found = cards.find(token);
        const int32_t count = found == cards.end() ? 0 : found->second;
        card->gameObject().SetActive(count > 0);
        if (count <= 0) continue;
        const auto* data = currenciesData_ ? currenciesData_->DataByName(token) : nullptr;
        card->Setup(data ? data->LootView : std::string(), data ? data->Name : std::string(token), count,
                    "x");
        card->Hide();
        visibleCards_.push_back(*ref);
    }
}

void UIGodCardsOfferResult::OnStartShow() {
    // The cards deal out one after another.
    float delay = 0.0f;
    for (const auto& ref : visibleCards_)
        if (LootCard* card = ref.Get()) {
            card->AnimateResult(delay, true);
            delay += showCardsDelay_;
        }
    if (Engine::Button* button = continueButton_.Get()) button->SetInteractable(true);
}

void UIGodCardsOfferResult::OnEnable() {
    if (Engine::Button* button = continueButton_.Get())
        continue_ = button->onClick().Subscribe([this] {
            if (Engine::Button* pressed = continueButton_.Get()) pressed->SetInteractable(false);
            continueClicked_.Invoke();
        });
}

void UIGodCardsOfferResult::OnDisable() {
    continue_.Disconnect();
    UIScreen::OnDisable();
}

void UIGodCardsOfferResult::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("zeusCard", zeusCard_);
    v.Field("aresCard", aresCard_);
    v.Field("ymirCard", ymirCard_);
    v.Field("continueButton", continueButton_);
    v.Field("showCardsDelay", showCardsDelay_);
}

}  // namespace Gameplay::UI
