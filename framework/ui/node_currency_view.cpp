/*
 * Reads one currency's balance from the wallet and keeps a text label in step with it. Initialize
 * puts the balance up at once, and UpdateValue later counts from the shown number to the new one.
 * currentValue_ ties the two together: it is the number on screen, the start of the next count and
 * the value a running count writes.
 */
#include "framework/ui/node_currency_view.h"

#include "engine/serialization/field_visitor.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Thornvale::UI {

void NodeCurrencyView::Inject(Engine::Injector& injector) {
    Wallet = injector.TryGet<ICurrencyBalances>();
}

// A missing wallet is logged on each read and gives 0, so callers need no check of their own.
int32_t NodeCurrencyView::ReadAmount() const {
    if (!Wallet) {
        Engine::Log::Error("[NodeCurrencyView] '{}' has no wallet to read {} from; showing 0",
                           gameObject().name(), currency_);
        return 0;
    }
    return Wallet->GetAmountOf(currency_);
}

void NodeCurrencyView::ShowValue(int32_t value) {
    if (Engine::Text* text = textValue_.Get()) text->SetText(std::to_string(value));
}

void NodeCurrencyView::Initialize() {
    // Sets the baseline for UpdateValue: with 250 here and 300 later, the count runs from 250 to
    // 300, not from 0.
    currentValue_ = ReadAmount();
    ShowValue(currentValue_);
}

void NodeCurrencyView::UpdateValue() {
    // A view or object waiting to be destroyed must not start new tweens.
    if (IsDestroyPending() || gameObject().IsDestroyPending()) return;
    const int32_t amount = ReadAmount();
    if (!animateOnUpdate_ || amount == currentValue_) {
        ShowValue(amount);
        currentValue_ = amount;
        return;
    }
    // Finishing the old punch first brings the scale back to rest, so the new punch does not start
    // from a half-punched scale.
    if (punchTween_.IsActive()) punchTween_.Kill(true);
    punchTween_ = Engine::Tweens::PunchScale(transform(), {punchForce_, punchForce_, punchForce_}, punchTime_,
                                             /*vibrato=*/1, /*elasticity=*/1.0f);
    // Completing the running count first lands currentValue on that count's target.
    if (valueTextTween_.IsActive()) valueTextTween_.Kill(true);
    // Guarded by the view: the tween dies with it, so neither callback runs after it.
    valueTextTween_ = Engine::Tweens::To<int>(
        world(), [this] { return currentValue_; },
        [this](const int& value) {
            // Stored at every step, so a count from 250 to 300 passes through values such as 275
            // in currentValue().
            currentValue_ = value;
            ShowValue(value);
        },
        amount, updateValueTime_);
    Engine::Tweens::Guard(valueTextTween_, *this);
}

void NodeCurrencyView::Visit(Engine::FieldVisitor& v) {
    UINode::Visit(v);
    v.Field("currency", currency_);
    v.Field("textValue", textValue_);
    v.Field("animateOnUpdate", animateOnUpdate_);
    v.Field("punchForce", punchForce_);
    v.Field("punchTime", punchTime_);
    v.Field("updateValueTime", updateValueTime_);
}

}  // namespace Thornvale::UI
