/*
 * Builds the timeline that reveals a battle's rewards on the win panel. StartPosition has to run
 * first: it lifts the panel off its resting place, shrinks the elements to nothing and zeroes the
 * texts. WinAnim then reads the amounts, hides the rows that have none and returns one sequence
 * that brings the rest in step by step. Both take the resting position from Rect, which records it
 * before anything moves. The sequence ends with the continue button or goes on to the roulette,
 * telling the caller through callbacks when the roulette and its decline button are in.
 */
#include "screens/results/ui_win_panel.h"

#include <fmt/format.h>

#include "battle/level/level.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_backpack.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/routines/owner.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/tools/string_util.h"
#include "screens/results/rw_roulette.h"

namespace Bowfolk {

namespace {

using Engine::Ease;
namespace Tweens = Engine::Tweens;

void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& text) {
    if (Engine::Text* t = ref.Get()) t->SetText(text);
}

void SetScale(Engine::Transform* t, float scale) {
    if (t) t->SetLocalScale(Engine::Vector3(scale, scale, scale));
}

void SetVisible(const Engine::Ref<Engine::Transform>& row, bool visible) {
    if (Engine::Transform* t = row.Get()) t->gameObject().SetActive(visible);
}

// A scale-in of the element, or a pause of the same length when the template lacks it, so the
// timeline keeps its rhythm.
Engine::Tween ScaleIn(Engine::World& world, Engine::Transform* t, float time, Ease ease) {
    if (t) return Tweens::Scale(*t, 1.0f, time).SetEase(ease);
    return Tweens::DelayedCall(
        world, time, [] {}, false);
}

// The reward's amount if it is paid in `Currency`, else 0. A reward of 5 in that currency gives 5;
// no reward, or one in a currency the cast rejects, gives 0, which WinAnim takes as "hide this
// row".
template <typename Currency>
int32_t TokensOf(const std::optional<Thornvale::Wallet::Money>& reward) {
    if (!reward || !dynamic_cast<const Currency*>(&reward->Type())) return 0;
    return reward->Amount().Value();
}

}  // namespace

void UIWinPanel::Inject(Engine::Injector& injector) {
    backpack_ = injector.TryGet<Thornvale::Wallet::IBackpack>();
    levels_ = injector.TryGet<Thornvale::Core::IProvider<Level>>();
}

void UIWinPanel::Visit(Engine::FieldVisitor& v) {
    v.Field("offsetY", offsetY_);
    v.Field("hornsCloseOffsetY", hornsCloseOffsetY_);
    v.Field("rayRotationTime", rayRotationTime_);
    v.Field("appearanceTime", appearanceTime_);
    v.Field("scaleTime", scaleTime_);
    v.Field("coinTime", coinTime_);
    v.Field("hornsTime", hornsTime_);
    v.Field("nearHornsOpen", nearHornsOpen_);
    v.Field("farHornsOpen", farHornsOpen_);
    v.Field("horns", horns_);
    v.Field("coinsCount", coinsCount_);
    v.Field("gemsCount", gemsCount_);
    v.Field("slingshotTicketsCount", slingshotTicketsCount_);
    v.Field("zeusTokensCount", zeusTokensCount_);
    v.Field("aresTokensCount", aresTokensCount_);
    v.Field("ymirTokensCount", ymirTokensCount_);
    v.Field("crown", crown_);
    v.Field("coins", coins_);
    v.Field("gems", gems_);
    v.Field("slingshotTickets", slingshotTickets_);
    v.Field("heroKey", heroKey_);
    v.Field("zeusTokens", zeusTokens_);
    v.Field("aresTokens", aresTokens_);
    v.Field("ymirTokens", ymirTokens_);
    v.Field("buttonContinue", buttonContinue_);
    v.Field("buttonAdContinue", buttonAdContinue_);
    v.Field("buttonAdX2", buttonAdX2_);
    v.Field("roulette", roulette_);
    v.Field("davizerOffer", davizerOffer_);
    v.Field("noAdsOffer", noAdsOffer_);
    v.Field("rays", rays_);
    v.Field("x2RewardIcon", x2RewardIcon_);
    v.Field("x2RewardSprite", x2RewardSprite_);
    v.Field("x2RewardSpriteWithGems", x2RewardSpriteWithGems_);
}

// Finds the panel's rect on first use and records its resting position at that moment. The first
// call must therefore come before anything moves the panel; StartPosition keeps to this by adding
// its offset to the recorded value. Null when the transform is not a RectTransform.
Engine::RectTransform* UIWinPanel::Rect() {
    if (!rect_) {
        rect_ = dynamic_cast<Engine::RectTransform*>(&transform());
        if (Engine::RectTransform* rect = rect_.Get()) restingAnchoredPosition_ = rect->anchoredPosition();
    }
    return rect_.Get();
}

Engine::Transform* UIWinPanel::RouletteTransform() const {
    RWRoulette* roulette = roulette_.Get();
    return roulette ? &roulette->transform() : nullptr;
}

Engine::Transform* UIWinPanel::DeclineTransform() const {
    RWRoulette* roulette = roulette_.Get();
    return roulette ? roulette->DeclineButtonTransform() : nullptr;
}

void UIWinPanel::StartPosition() {
    // The offset is added to the resting position, not to the current one, so calling this twice
    // does not raise the panel twice: resting at y 40 with an offset of 300, it stands at 340 both
    // times.
    if (Engine::RectTransform* rect = Rect())
        rect->SetAnchoredPosition(restingAnchoredPosition_ +
                                  Engine::Vector2(0.0f, static_cast<float>(offsetY_)));
    if (auto* group = gameObject().GetComponent<Engine::CanvasGroup>()) group->SetAlpha(0.0f);
    // Hidden by scale alone; whether a row is active at all is decided later, in WinAnim, from the
    // amounts.
    for (const auto* row : {&crown_, &coins_, &gems_, &slingshotTickets_, &heroKey_, &zeusTokens_,
                            &aresTokens_, &ymirTokens_, &davizerOffer_, &noAdsOffer_})
        SetScale(row->Get(), 0.0f);
    for (const auto* button : {&buttonContinue_, &buttonAdX2_})
        if (Engine::Button* b = button->Get()) SetScale(&b->transform(), 0.0f);
    SetScale(RouletteTransform(), 0.0f);
    SetScale(DeclineTransform(), 0.0f);
    for (const auto* text : {&coinsCount_, &gemsCount_, &slingshotTicketsCount_, &zeusTokensCount_,
                             &aresTokensCount_, &ymirTokensCount_})
        SetText(*text, "0");
    if (Engine::Button* adContinue = buttonAdContinue_.Get()) {
        if (auto* group = adContinue->gameObject().GetComponent<Engine::CanvasGroup>()) group->SetAlpha(0.0f);
        adContinue->SetInteractable(false);
    }
    for (const auto& horn : horns_)
        if (Engine::Transform* t = horn.Get())
            t->SetLocalPosition(Engine::Vector3(0.0f, static_cast<float>(hornsCloseOffsetY_), 0.0f));
}

// Appended steps run one after another, joined ones alongside the step before them. With the
// header's default times and four horns, the panel has arrived at 0.5 s, the crown is in at 0.8,
// the horns at 1.4, the rows at 1.7, and the counts end at 2.0. Without the roulette the continue
// button ends it at 2.3. With it, `onRouletteShown` runs at 2.3, `onDeclineShown` at 3.55, and the
// offers are in at 3.85.
Engine::Sequence UIWinPanel::WinAnim(bool showRoulette, bool hasKey,
                                     const std::optional<Thornvale::Wallet::Money>& godTokenReward,
                                     std::function<void()> onRouletteShown,
                                     std::function<void()> onDeclineShown) {
    using namespace Thornvale::Wallet;
    Engine::World& w = world();
    // Gold and gems are read from the backpack here, so the sequence has to be built before the
    // backpack is cleared. A missing service counts as an amount of 0.
    const int32_t gold = backpack_ ? backpack_->GetAmountOf<Gold>().Value() : 0;
    const int32_t gemsAmount = backpack_ ? backpack_->GetAmountOf<Gem>().Value() : 0;
    const Level* level = levels_ ? levels_->instance() : nullptr;
    const int32_t tickets = level && level->TicketsReward() ? level->TicketsReward()->Amount().Value() : 0;
    const int32_t zeus = TokensOf<ZeusToken>(godTokenReward);
    const int32_t ares = TokensOf<AresToken>(godTokenReward);
    const int32_t ymir = TokensOf<YmirToken>(godTokenReward);

    // These four texts get their final value at once and do not count up; they replace the "0"
    // from StartPosition, which is why that has to run earlier.
    SetText(zeusTokensCount_, fmt::format("x{}", zeus));
    SetText(aresTokensCount_, fmt::format("x{}", ares));
    SetText(ymirTokensCount_, fmt::format("x{}", ymir));
    SetText(slingshotTicketsCount_, fmt::format("x{}", tickets));
    if (Engine::Image* icon = x2RewardIcon_.Get())
        icon->SetSpriteName(gemsAmount > 0 ? x2RewardSpriteWithGems_ : x2RewardSprite_);

    // Rows without an amount are switched off, so a scale tween that still runs on one, as it does
    // for gems at 0, shows nothing. Crown and coins are shown even when the battle paid no gold.
    SetVisible(gems_, gemsAmount > 0);
    SetVisible(slingshotTickets_, tickets > 0);
    SetVisible(heroKey_, hasKey);
    SetVisible(zeusTokens_, zeus > 0);
    SetVisible(aresTokens_, ares > 0);
    SetVisible(ymirTokens_, ymir > 0);
    SetVisible(crown_, true);
    SetVisible(coins_, true);

    // The rays turn for as long as the panel lives, outside the show sequence.
    if (Engine::Transform* rays = rays_.Get()) {
        // A second call would otherwise leave two endless rotations turning the same rays.
        if (raysTween_.IsActive()) raysTween_.Kill();
        // Incremental loops carry on from where the last one ended, so many tiny turns add up to a
        // steady spin; the linear ease keeps the speed even across the joints. The link ties this
        // endless tween to the panel's game object.
        raysTween_ = Tweens::Rotate(*rays, Engine::Vector3(0.0f, 0.0f, -1.0f), rayRotationTime_)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1, Engine::LoopType::Incremental)
                         .SetLink(gameObject());
    }

    Engine::Sequence sequence = Tweens::CreateSequence(w);
    if (Engine::RectTransform* rect = Rect()) {
        // The tween keeps a checked reference, not the raw pointer, because it can still be
        // running when the rect is gone; the getter then falls back to a default and the setter
        // does nothing.
        const Engine::Ref<Engine::RectTransform> target(rect);
        Engine::Tween move = Tweens::To<Engine::Vector2>(
            w, [target] { return target ? target->anchoredPosition() : Engine::Vector2(); },
            [target](const Engine::Vector2& p) {
                if (Engine::RectTransform* r = target.Get()) r->SetAnchoredPosition(p);
            },
            restingAnchoredPosition_, appearanceTime_);
        sequence.Append(move.SetEase(Ease::OutQuad));
    } else {
        // With no rect to move, the same time passes, so the later steps start when they would
        // have.
        sequence.AppendInterval(appearanceTime_);
    }
    // The fade runs alongside the move and lasts as long, so the panel is opaque when it arrives.
    if (auto* group = gameObject().GetComponent<Engine::CanvasGroup>()) {
        const Engine::Ref<Engine::CanvasGroup> target(group);
        sequence.Join(Tweens::To<float>(
                          w, [target] { return target ? target->alpha() : 1.0f; },
                          [target](const float& a) {
                              if (Engine::CanvasGroup* g = target.Get()) g->SetAlpha(a);
                          },
                          1.0f, appearanceTime_)
                          .SetEase(Ease::OutQuad));
    }
    sequence.Append(ScaleIn(w, crown_.Get(), scaleTime_, Ease::InOutQuart));

    // Horns are taken in pairs. Testing i + 1 keeps an empty list out and leaves the last horn of
    // an odd count where it is: of five, the pairs 0/1 and 2/3 open and horn 4 stays. The first
    // pair opens to the near position, any later pair to the far one, each pair after the one
    // before.
    for (size_t i = 0; i + 1 < horns_.size(); i += 2) {
        const Engine::Vector3 open = i == 0 ? nearHornsOpen_ : farHornsOpen_;
        Engine::Transform* first = horns_[i].Get();
        Engine::Transform* second = horns_[i + 1].Get();
        if (first) sequence.Append(Tweens::LocalMove(*first, open, hornsTime_).SetEase(Ease::InSine));
        if (second) {
            // The partner goes to the negated position: if the first opens to (120, 0, 0), this
            // one opens to (-120, 0, 0).
            Engine::Tween other = Tweens::LocalMove(*second, open * -1.0f, hornsTime_).SetEase(Ease::InSine);
            // Joining without a first horn would attach this move to the step before the pair, so
            // a lone second horn is appended as a step of its own.
            if (first)
                sequence.Join(other);
            else
                sequence.Append(other);
        }
    }

    // The coins start the step that the other reward rows join, so all rows grow in together
    // however many there are.
    sequence.Append(ScaleIn(w, coins_.Get(), scaleTime_, Ease::InOutQuart));
    sequence.Join(ScaleIn(w, gems_.Get(), scaleTime_, Ease::InOutQuart));
    if (tickets > 0) sequence.Join(ScaleIn(w, slingshotTickets_.Get(), scaleTime_, Ease::OutBack));
    if (hasKey && heroKey_) sequence.Join(ScaleIn(w, heroKey_.Get(), scaleTime_, Ease::OutBack));
    if (zeus > 0) sequence.Join(ScaleIn(w, zeusTokens_.Get(), scaleTime_, Ease::OutBack));
    if (ares > 0) sequence.Join(ScaleIn(w, aresTokens_.Get(), scaleTime_, Ease::OutBack));
    if (ymir > 0) sequence.Join(ScaleIn(w, ymirTokens_.Get(), scaleTime_, Ease::OutBack));

    // A row's number counts up from where it stands into its text; the tween does nothing once
    // the panel is gone.
    const Engine::Owner owner(*this);
    // `current` and `text` must point at members of this panel: the tween reads them long after
    // WinAnim has returned, and the owner check comes before each use. The inner lambdas copy the
    // pointers because this lambda's own captures by reference end with the function.
    const auto countUp = [&](int32_t* current, const Engine::Ref<Engine::Text>* text, int32_t to) {
        return Tweens::To<int>(
                   w, [owner, current] { return owner ? *current : 0; },
                   owner.Bind([current, text](const int& value) {
                       *current = value;
                       // Each step rewrites the label with a plus sign, so a count passing 60 on
                       // its way to 120 shows the formatted 60 after "+".
                       SetText(*text, "+" + StringUtil::FormatNum(static_cast<float>(value), "#.##"));
                   }),
                   to, coinTime_)
            .SetEase(Ease::OutExpo);
    };
    sequence.Append(countUp(&currentCoins_, &coinsCount_, gold));
    if (gemsAmount > 0) sequence.Join(countUp(&currentGems_, &gemsCount_, gemsAmount));

    // On this path both callbacks are dropped without being run; a caller must not wait for them.
    if (!showRoulette) {
        Engine::Button* next = buttonContinue_.Get();
        sequence.Append(ScaleIn(w, next ? &next->transform() : nullptr, scaleTime_, Ease::InOutQuart));
        return sequence;
    }
    sequence.Append(ScaleIn(w, RouletteTransform(), scaleTime_, Ease::OutBack));
    // Placed after the roulette's scale-in, so the caller hears of it only when the roulette has
    // its full size. An empty callback is allowed.
    sequence.AppendCallback([callback = std::move(onRouletteShown)] {
        if (callback) callback();
    });
    // Holds the decline button back for a moment, so the roulette stands alone before there is a
    // way to turn it down.
    sequence.AppendInterval(0.95f);
    sequence.Append(ScaleIn(w, DeclineTransform(), scaleTime_, Ease::OutBack));
    sequence.AppendCallback([callback = std::move(onDeclineShown)] {
        if (callback) callback();
    });
    sequence.Append(ScaleIn(w, davizerOffer_.Get(), scaleTime_, Ease::InOutQuart));
    sequence.Join(ScaleIn(w, noAdsOffer_.Get(), scaleTime_, Ease::InOutQuart));
    return sequence;
}

}  // namespace Bowfolk
