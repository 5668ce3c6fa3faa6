/*
 * Runs one showing of a floating text from Setup to Finish. Each Setup goes through Begin, which
 * ends any earlier showing, and then Show, which records the resting position and starts the fade
 * and the move. The end of the move, not of the fade, leads to Finish, which undoes the changes
 * and marks the lettering as free. The showing_ flag lets Finish be called from several places yet
 * act once per showing.
 */
#include "screens/battle/ui_lettering_killed.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/rect_tweens.h"

namespace Bowfolk {

namespace {
constexpr float kCoinSpread = 20.0f;
constexpr float kRise = 50.0f;
}  // namespace

void UILetteringKilled::Visit(Engine::FieldVisitor& v) {
    v.Field("coinCount", coinCount_);
    v.Field("coins", coins_);
    v.Field("lifeTime", lifeTime_);
}

void UILetteringKilled::Begin(const std::string& text) {
    // A lettering taken again before its last showing ended starts clean.
    fade_.Kill();
    move_.Kill();
    // Covers a showing that the kill above did not finish; if it did, this call does nothing. It
    // must come before the position is read, so that the new rise starts from the resting place
    // and not from midway.
    Finish();
    gameObject().SetActive(true);
    rectTransform_ = gameObject().GetComponent<Engine::RectTransform>();
    canvasGroup_ = gameObject().GetComponent<Engine::CanvasGroup>();
    if (Engine::Text* label = coinCount_.Get()) label->SetText(text);
}

void UILetteringKilled::Setup(int coins) {
    Begin("+" + std::to_string(coins));
    Show(Engine::Vector2(0.0f, 1.0f));
}

void UILetteringKilled::Setup(const std::string& text) {
    Begin(text);
    const Engine::RectTransform* rect = rectTransform_.Get();
    const Engine::Vector2 at = rect ? rect->anchoredPosition() : Engine::Vector2();
    Show(Engine::Vector2(at.x, at.y + kRise));
}

void UILetteringKilled::Setup(const std::string& text, const Engine::Vector2& startPos) {
    Begin(text);
    // Placed before Show, which records the current position as the one to return to. With a start
    // of (10, 20) the text rises to (10, 70) and is put back at (10, 20).
    if (Engine::RectTransform* rect = rectTransform_.Get()) rect->SetAnchoredPosition(startPos);
    Show(Engine::Vector2(startPos.x, startPos.y + kRise));
}

void UILetteringKilled::Show(const Engine::Vector2& target) {
    Engine::Random& random = random_ ? *random_ : world().random();
    // Kept in a field because Finish subtracts the same amount; otherwise the nudges would add up
    // over reuses.
    coinOffset_ = random.Range(-kCoinSpread, kCoinSpread);
    if (Engine::RectTransform* icon = coins_.Get()) {
        Engine::Vector3 p = icon->localPosition();
        p.x += coinOffset_;
        icon->SetLocalPosition(p);
    }
    Engine::RectTransform* rect = rectTransform_.Get();
    startPosition_ = rect ? rect->anchoredPosition() : Engine::Vector2();
    // Marks the lettering as taken, so the pool passes it over until Finish.
    showed_ = false;
    showing_ = true;
    // Both run on the tweening library's default ease (OutQuad).
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
        // The previous fade left the alpha at 0, so a reused lettering would stay invisible
        // without this.
        group->SetAlpha(1.0f);
        fade_ = Engine::Tweens::Fade(*group, 0.0f, lifeTime_);
    }
    // With no rect there is no move to end the showing, so it ends at once and the lettering is
    // not left taken for good.
    if (!rect) {
        Finish();
        return;
    }
    move_ = Thornvale::UI::RectTweens::AnchorTo(*rect, target, lifeTime_);
    const Engine::Owner owner(*this);
    move_.OnComplete(owner.Bind([this] { Finish(); }));
    // A move cut short (the screen going) still frees the lettering.
    move_.OnKill(owner.Bind([this] { Finish(); }));
}

void UILetteringKilled::Finish() {
    if (!showing_) return;
    // Cleared first, so a further call from a tween callback returns at the check above.
    showing_ = false;
    gameObject().SetActive(false);
    if (Engine::RectTransform* rect = rectTransform_.Get()) rect->SetAnchoredPosition(startPosition_);
    if (Engine::RectTransform* icon = coins_.Get()) {
        Engine::Vector3 p = icon->localPosition();
        p.x -= coinOffset_;
        icon->SetLocalPosition(p);
    }
    // Set last, once the position and icon are back in place.
    showed_ = true;
}

void UILetteringKilled::OnDestroy() {
    fade_.Kill();
    move_.Kill();
}

}  // namespace Bowfolk
