/*
 * Plays the pop-in of a hero offer popup as one tween sequence over a set of optional parts.
 * HeroPopInRefs turns the template's references into a HeroPopInParts, to which the popup adds its
 * own buttons, prices and timer. Prepare has to run before Build: it puts the parts in their
 * hidden state and returns the backdrop's colour, which Build takes as the colour to fade to.
 * Build lays the steps on a timeline where appended steps add time and joined ones run beside the
 * step before.
 */
#include "screens/offers/hero_popup_pop_in.h"

#include "engine/serialization/field_visitor.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Bowfolk {

// The strings are the templates' own keys, so "discription1" and "discription2" must keep this
// spelling for the references to be found.
void HeroPopInRefs::Visit(Engine::FieldVisitor& v) {
    v.Field("background", background);
    v.Field("header", header);
    v.Field("crown", crown);
    v.Field("panel", panel);
    v.Field("discription1", discription1);
    v.Field("discription2", discription2);
    v.Field("hero", hero);
    v.Field("heroVfx", heroVfx);
}

// The buy and close buttons, prices, line, label, timer, sale icon and ad count stay null here,
// and backgroundDuration stays at 0.2, until the caller sets them.
HeroPopInParts HeroPopInRefs::Parts() const {
    HeroPopInParts parts;
    parts.background = background.Get();
    parts.header = header.Get();
    parts.crown = crown.Get();
    parts.panel = panel.Get();
    parts.discription1 = discription1.Get();
    parts.discription2 = discription2.Get();
    parts.hero = hero.Get();
    parts.heroVfx = heroVfx.Get();
    return parts;
}

namespace {
constexpr float kStep = 0.035f;

// To pop a part: its scale to 1 with a strong overshoot.
Engine::Tween Pop(Engine::Transform& part, float duration) {
    return Engine::Tweens::Scale(part, Engine::Vector3::one(), duration)
        .SetEase(Engine::Ease::OutBack, 2.0f, 1.0f);
}
}  // namespace

Engine::Color HeroPopInSequence::Prepare(const HeroPopInParts& parts) {
    Engine::Color colour;
    if (parts.background) {
        // The colour is read before its alpha is cleared. A second Prepare before the backdrop has
        // faded in would return alpha 0, and Build would then fade to a transparent backdrop.
        colour = parts.background->color();
        parts.background->SetColor(Engine::Color(colour.r, colour.g, colour.b, 0.0f));
    }
    for (Engine::Transform* part :
         {parts.header, parts.crown, parts.discription1, parts.discription2, parts.hero, parts.heroVfx,
          parts.buyButton, parts.line, parts.lable, parts.timer, parts.saleIcon, parts.adCount})
        if (part) part->SetLocalScale(Engine::Vector3::zero());
    // The old price is not touched here. Build brings the new price, line and label back only
    // while a sale runs, so without one they stay at scale 0.
    if (parts.newPrice) parts.newPrice->transform().SetLocalScale(Engine::Vector3::zero());
    // Only the height is flattened, so the panel unfolds vertically at its full width.
    if (parts.panel) parts.panel->SetLocalScale(Engine::Vector3(1.0f, 0.0f, 1.0f));
    if (parts.closeButton) parts.closeButton->SetAlpha(0.0f);
    return colour;
}

Engine::Sequence HeroPopInSequence::Build(Engine::World& world, const HeroPopInParts& parts,
                                          Engine::Color backgroundColor, bool saleRunning,
                                          Engine::Color oldPriceColor, float closeButtonShowDelay,
                                          std::function<void()> buyReady, std::function<void()> closeReady) {
    Engine::Sequence s = Engine::Tweens::CreateSequence(world);
    // An absent part leaves its step's timing in place, so the rest keeps its rhythm.
    const auto append = [&](Engine::Transform* part, float duration) {
        if (part)
            s.Append(Pop(*part, duration));
        else
            s.AppendInterval(duration);
    };
    if (parts.background)
        s.Append(Engine::Tweens::ToColor(*parts.background, backgroundColor, parts.backgroundDuration));
    else
        s.AppendInterval(parts.backgroundDuration);
    append(parts.header, 0.2f);
    s.AppendInterval(kStep);
    if (parts.panel)
        s.Append(
            Engine::Tweens::Scale(*parts.panel, Engine::Vector3::one(), 0.2f).SetEase(Engine::Ease::OutBack));
    else
        s.AppendInterval(0.2f);
    // The crown shares the panel's 0.2 seconds and so adds no time to the sequence.
    if (parts.crown)
        s.Join(
            Engine::Tweens::Scale(*parts.crown, Engine::Vector3::one(), 0.2f).SetEase(Engine::Ease::OutBack));
    s.AppendInterval(kStep);
    append(parts.hero, 0.25f);
    append(parts.heroVfx, 0.2f);
    s.AppendInterval(kStep);
    append(parts.discription1, 0.2f);
    // These joined parts last as long as the first description, so the timeline is the same length
    // whether or not they are present.
    if (parts.discription2) s.Join(Pop(*parts.discription2, 0.2f));
    if (parts.saleIcon) s.Join(Pop(*parts.saleIcon, 0.2f));
    if (parts.adCount) s.Join(Pop(*parts.adCount, 0.2f));
    s.AppendInterval(kStep);
    append(parts.buyButton, 0.2f);
    if (saleRunning) {
        s.AppendInterval(0.05f);
        if (parts.line)
            s.Append(Engine::Tweens::Scale(*parts.line, Engine::Vector3::one(), 0.2f));
        else
            s.AppendInterval(0.2f);
        if (parts.lable)
            s.Join(Engine::Tweens::Scale(*parts.lable, Engine::Vector3::one(), 0.2f)
                       .SetEase(Engine::Ease::OutBack));
        s.AppendInterval(kStep);
        if (parts.oldPrice) {
            // The target is worked out when Build runs, from where the price stands then. Building
            // again after a finished run would raise it by another 40, to 80 above the template's
            // place.
            Engine::Transform& old = parts.oldPrice->transform();
            // Up by 40 units from where the template puts it, to the strike-through line.
            const Engine::Vector3 raised = old.localPosition() + Engine::Vector3(0.0f, 40.0f, 0.0f);
            s.Append(Engine::Tweens::LocalMove(old, raised, 0.25f));
            s.Join(Engine::Tweens::Scale(old, Engine::Vector3::one(), 0.25f));
            s.Join(Engine::Tweens::ToColor(*parts.oldPrice, oldPriceColor, 0.25f));
        } else {
            s.AppendInterval(0.25f);
        }
        // Insert takes a time from the start of the sequence, not from the last step. With the
        // default 0.2 backdrop the old price has finished rising at 2.125 seconds, so the new
        // price follows about 0.3 seconds later. Changing an earlier duration shifts that gap but
        // not the 2.44.
        if (parts.newPrice)
            s.Insert(2.44f, Engine::Tweens::Scale(parts.newPrice->transform(), Engine::Vector3::one(), 0.25f)
                                .SetEase(Engine::Ease::OutBack));
    }
    if (parts.timer) {
        // buyReady has to run with or without a timer, or the buy button would never be reported
        // ready. With a timer it waits for the end of the timer's pop.
        s.Join(Pop(*parts.timer, 0.25f).OnComplete(buyReady));
    } else {
        s.AppendCallback(buyReady);
    }
    s.AppendInterval(closeButtonShowDelay);
    if (parts.closeButton)
        s.Append(Engine::Tweens::Fade(*parts.closeButton, 1.0f, 0.35f)
                     .SetEase(Engine::Ease::InOutQuart)
                     .OnComplete(closeReady));
    else
        s.AppendCallback(closeReady);
    s.AppendInterval(0.25f);
    Engine::Transform* pulsing = parts.buyButton;
    // The pulse is a sequence of its own because it loops without end, while the pop-in has to
    // finish. One round takes 0.2 + 0.2 + 1.5 = 1.9 seconds, and the link to the button's object
    // ends the loop along with it.
    s.AppendCallback([&world, pulsing] {
        if (!pulsing) return;
        Engine::Sequence pulse = Engine::Tweens::CreateSequence(world);
        pulse.Append(Engine::Tweens::Scale(*pulsing, 1.15f, 0.2f).SetEase(Engine::Ease::OutCubic));
        pulse.Append(Engine::Tweens::Scale(*pulsing, 1.0f, 0.2f).SetEase(Engine::Ease::InCubic));
        pulse.AppendInterval(1.5f);
        pulse.SetLoops(-1);
        pulse.SetLink(pulsing->gameObject());
    });
    return s;
}

}  // namespace Bowfolk
