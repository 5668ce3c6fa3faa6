/*
 * Builds the lose panel's entrance as one tween sequence. StartPosition puts the panel and its
 * pieces into their hidden state and finds the rectangle, and LoseAnim animates from there to the
 * resting state, so StartPosition has to run first. The steps are appended one after another, with
 * the fade joined to the drop, and the gold counter goes through currentCoins_, which
 * StartPosition resets.
 */
#include "screens/results/ui_lose_panel.h"

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_backpack.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/tools/string_util.h"

namespace Bowfolk {

void UILosePanel::Inject(Engine::Injector& injector) {
    backpack_ = injector.TryGet<Thornvale::Wallet::IBackpack>();
}

void UILosePanel::Visit(Engine::FieldVisitor& v) {
    v.Field("offsetY", offsetY_);
    v.Field("appearanceTime", appearanceTime_);
    v.Field("scaleTime", scaleTime_);
    v.Field("coinTime", coinTime_);
    v.Field("coinsCount", coinsCount_);
    v.Field("skull", skull_);
    v.Field("coins", coins_);
    v.Field("buttonContinue", buttonContinue_);
    v.Field("fastContinue", fastContinue_);
}

void UILosePanel::StartPosition() {
    rect_ = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(&transform()));
    if (Engine::RectTransform* rect = rect_.Get()) {
        Engine::Vector2 position = rect->anchoredPosition();
        // The lift is added to the current position: from y 0 the default offset gives 300, and a
        // second call before the drop has run would give 600.
        position.y += static_cast<float>(offsetY_);
        rect->SetAnchoredPosition(position);
    }
    if (auto* group = gameObject().GetComponent<Engine::CanvasGroup>()) group->SetAlpha(0.0f);
    for (const Engine::Ref<Engine::Transform>& piece : {skull_, coins_, buttonContinue_, fastContinue_})
        if (Engine::Transform* t = piece.Get()) t->SetLocalScale(Engine::Vector3::zero());
    currentCoins_ = 0;
    if (Engine::Text* text = coinsCount_.Get()) text->SetText("0");
}

void UILosePanel::LoseAnim(bool showAdReward) {
    // The gold is read once, when the sequence is built; later changes to the backpack do not move
    // the count's target. Without a backpack the count ends at 0.
    const int gold = backpack_ ? backpack_->GetAmountOf<Thornvale::Wallet::Gold>().Value() : 0;
    Engine::World& w = world();
    // An entrance still running is stopped first, or two sequences would drive the same position,
    // scales and counter.
    if (animation_.IsActive()) animation_.Kill();
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(w);

    // The drop ends at anchored position (0, 0), not at the place the panel had before the lift.
    if (Engine::RectTransform* rect = rect_.Get()) {
        const Engine::Ref<Engine::RectTransform> ref(rect);
        Engine::Tween move = Engine::Tweens::To<Engine::Vector2>(
            w, [ref] { return ref ? ref->anchoredPosition() : Engine::Vector2(); },
            [ref](const Engine::Vector2& p) {
                if (Engine::RectTransform* r = ref.Get()) r->SetAnchoredPosition(p);
            },
            Engine::Vector2(0.0f, 0.0f), appearanceTime_);
        Engine::Tweens::Guard(move, *rect);
        move.SetEase(Engine::Ease::OutQuad);
        sequence.Append(move);
    } else {
        Engine::Log::Warning("[UILosePanel] '{}' is not a rectangle; it comes up where it stands",
                             gameObject().name());
        // The pause takes the drop's place, so the pieces still wait appearanceTime_ before they
        // pop in.
        sequence.AppendInterval(appearanceTime_);
    }
    if (auto* group = gameObject().GetComponent<Engine::CanvasGroup>())
        sequence.Join(Engine::Tweens::Fade(*group, 1.0f, appearanceTime_).SetEase(Engine::Ease::OutQuad));

    // A missing piece adds no step, so the later ones come up sooner. With the default times and
    // all pieces present, the drop ends at 0.5 s, the skull at 0.8, the coins at 1.1, the count at
    // 1.4, the rewarded button at 1.7 and the fast restart at 2.0.
    const auto popIn = [&](const Engine::Ref<Engine::Transform>& piece) {
        if (Engine::Transform* t = piece.Get())
            sequence.Append(Engine::Tweens::Scale(*t, 1.0f, scaleTime_).SetEase(Engine::Ease::InOutQuart));
    };
    popIn(skull_);
    popIn(coins_);

    const Engine::Ref<Engine::Text> label = coinsCount_;
    const Engine::Owner owner(*this);
    // The count starts from currentCoins_ and writes each step back to it. The owner is checked
    // because the tween could otherwise touch a panel that has been destroyed.
    Engine::Tween count = Engine::Tweens::To<int>(
        w, [owner, this] { return owner ? currentCoins_ : 0; }, owner.Bind([this, label](const int& value) {
            currentCoins_ = value;
            if (Engine::Text* text = label.Get())
                text->SetText("+" + StringUtil::FormatNum(static_cast<float>(value), "#.##"));
        }),
        gold, coinTime_);
    count.SetEase(Engine::Ease::OutExpo);
    sequence.Append(count);

    // When not offered, the button keeps the zero scale from StartPosition and the fast restart
    // follows the count directly.
    if (showAdReward) popIn(buttonContinue_);
    popIn(fastContinue_);
    sequence.SetLink(gameObject());
    animation_ = sequence;
}

}  // namespace Bowfolk
