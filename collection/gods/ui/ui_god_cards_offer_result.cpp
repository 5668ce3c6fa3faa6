/*
 * Shows the claimed cards and plays them in and out. Setup picks the cards with a positive count
 * and hides them, and ShowSequence then deals out exactly that list, so Setup has to come first.
 * Show and hide share one stored sequence, and starting either kills the other.
 */
#include "collection/gods/ui/ui_god_cards_offer_result.h"

#include "economy/wallet/currency_data_collection.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Gameplay::UI {

using Meta::LootCards::LootCard;

void UIGodCardsOfferResult::Inject(Engine::Injector& injector) {
    currenciesData_ = injector.TryGet<Thornvale::Wallet::CurrencyDataCollection>();
}

// Walks a fixed order instead of the map's, and map entries under other names are ignored. With
// {"Ares": 3}, the Zeus and Ymir cards are deactivated, Ares is set up with "x" and 3, and
// visibleCards_ holds one ref.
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
        // Without currency data the token itself serves as the name.
        card->Setup(data ? data->LootView : std::string(), data ? data->Name : std::string(token), count,
                    "x");
        // Hidden here so the card does not show before AnimateResult deals it out.
        card->Hide();
        visibleCards_.push_back(*ref);
    }
}

// Continue stays disabled until the last callback, so it can not be pressed while cards are still
// being dealt. With the default timings and three cards that is 0.35 s for the window, 0.3 s for
// the cards and 0.2 s for the fade, 0.85 s in all.
Engine::Sequence UIGodCardsOfferResult::ShowSequence() {
    KillAnimation();
    Engine::Button* button = continueButton_.Get();
    if (button) button->SetInteractable(false);
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::Transform* window = frame_.Get()) {
        window->SetLocalScale(Engine::Vector3::zero());
        sequence.Append(Engine::Tweens::Scale(*window, Engine::Vector3::one(), windowShowDuration_)
                            .SetEase(Engine::Ease::OutBack));
    }
    if (Engine::CanvasGroup* group = continueButtonCanvasGroup_.Get()) group->SetAlpha(0.0f);
    // The cards deal out one after another, each at its own result speed.
    const std::vector<Engine::Ref<LootCard>> cards = visibleCards_;
    const float delay = showCardsDelay_;
    // The list and the delay are captured by value, so the callback needs neither this view nor an
    // unchanged visibleCards_. Three live cards at 0.1 s start at 0, 0.1 and 0.2; a ref that has
    // died takes no slot.
    sequence.AppendCallback([cards, delay] {
        float at = 0.0f;
        for (const auto& ref : cards)
            if (LootCard* card = ref.Get()) {
                card->AnimateResult(at, true);
                at += delay;
            }
    });
    // The callback itself takes no time in the sequence, so this interval holds the Continue fade
    // back while the cards play.
    sequence.AppendInterval(showCardsDelay_ * static_cast<float>(visibleCards_.size()));
    if (Engine::CanvasGroup* group = continueButtonCanvasGroup_.Get())
        sequence.Append(Engine::Tweens::Fade(*group, 1.0f, 0.2f));
    const Engine::Ref<Engine::Button> continueRef = continueButton_;
    sequence.AppendCallback([continueRef] {
        if (Engine::Button* live = continueRef.Get()) live->SetInteractable(true);
    });
    sequence.SetLink(gameObject());
    animation_ = sequence;
    return sequence;
}

// Both tweens are joined and so run together, ending after windowHideDuration_. The offer popup
// calls this directly when it closes with the result displayed.
Engine::Sequence UIGodCardsOfferResult::HideSequence() {
    KillAnimation();
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::CanvasGroup* group = continueButtonCanvasGroup_.Get())
        sequence.Join(Engine::Tweens::Fade(*group, 0.0f, windowHideDuration_));
    if (Engine::Transform* window = frame_.Get())
        sequence.Join(Engine::Tweens::Scale(*window, Engine::Vector3::zero(), windowHideDuration_)
                          .SetEase(Engine::Ease::InBack));
    sequence.SetLink(gameObject());
    animation_ = sequence;
    return sequence;
}

void UIGodCardsOfferResult::KillAnimation() {
    if (animation_.IsActive()) animation_.Kill();
}

Engine::Sequence UIGodCardsOfferResult::PlayShowAnimation() {
    return ShowSequence();
}

Engine::Sequence UIGodCardsOfferResult::PlayCloseAnimation() {
    return HideSequence();
}

void UIGodCardsOfferResult::OnEnable() {
    if (Engine::Button* button = continueButton_.Get())
        continue_ = button->onClick().Subscribe([this] {
            // Disabled on the first press so ContinueClicked fires once per showing; ShowSequence
            // enables it again.
            if (Engine::Button* pressed = continueButton_.Get()) pressed->SetInteractable(false);
            continueClicked_.Invoke();
        });
}

// The handler captures this and the sequence drives this view's parts, so both are stopped on
// disable.
void UIGodCardsOfferResult::OnDisable() {
    continue_.Disconnect();
    KillAnimation();
    UIScreen::OnDisable();
}

void UIGodCardsOfferResult::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("zeusCard", zeusCard_);
    v.Field("aresCard", aresCard_);
    v.Field("ymirCard", ymirCard_);
    v.Field("continueButton", continueButton_);
    v.Field("frame", frame_);
    v.Field("continueButtonCanvasGroup", continueButtonCanvasGroup_);
    v.Field("showCardsDelay", showCardsDelay_);
    v.Field("windowShowDuration", windowShowDuration_);
    v.Field("windowHideDuration", windowHideDuration_);
}

}  // namespace Gameplay::UI
