/*
 * Animates a notice made of a background, a panel and a button. OnStartShow puts the parts into
 * their hidden state, PlayShowAnimation brings them in from there, and PlayCloseAnimation takes
 * them back and switches the background object off. Each part is optional: a missing one is left
 * out of the animation.
 */
#include "framework/ui/connection_popup.h"

#include "engine/serialization/field_visitor.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_fields.h"

namespace Thornvale::UI {

namespace {
constexpr float kOvershoot = 2.0f;
const Engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

void ConnectionPopup::Awake() {
    Engine::RectTransform* rect = button_.Get();
    // The field refers to the button's rectangle, so the clickable component is looked up on the
    // same object. Without it no click is bound.
    Engine::Button* button = rect ? rect->gameObject().GetComponent<Engine::Button>() : nullptr;
    if (!button) return;
    connections_.Add(button->onClick().Subscribe([this] { Hide(); }));
}

void ConnectionPopup::OnStartShow() {
    if (Engine::Image* image = background_.Get()) {
        image->SetColor(kClear);
        // The close animation leaves this object inactive, so a popup shown again needs it
        // switched back on.
        image->gameObject().SetActive(true);
    }
    if (Engine::RectTransform* rect = button_.Get()) rect->SetLocalScale(Engine::Vector3::zero());
    if (Engine::RectTransform* rect = panel_.Get()) rect->SetLocalScale(Engine::Vector3::zero());
}

// With all parts present, the background fades from 0 to 0.1 s, the panel grows from 0.1 to 0.3 s
// and the button from 0.2 to 0.5 s. The button's start is a fixed time: without a background the
// panel runs from 0 to 0.2 s and the button follows it.
Engine::Sequence ConnectionPopup::PlayShowAnimation() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::Image* image = background_.Get())
        sequence.Append(Engine::Tweens::ToColor(*image, backgroundColor_, 0.1f));
    if (Engine::RectTransform* rect = panel_.Get())
        sequence.Append(Engine::Tweens::Scale(*rect, 1.0f, 0.2f).SetEase(Engine::Ease::OutBack, kOvershoot));
    if (Engine::RectTransform* rect = button_.Get())
        sequence.Insert(0.2f,
                        Engine::Tweens::Scale(*rect, 1.0f, 0.3f).SetEase(Engine::Ease::OutBack, kOvershoot));
    return sequence;
}

Engine::Sequence ConnectionPopup::PlayCloseAnimation() {
    // seq_ is set only by this method, so what is stopped here is an earlier close animation, not
    // the opening one.
    if (seq_.IsActive()) seq_.Kill();
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::RectTransform* rect = button_.Get())
        sequence.Join(Engine::Tweens::Scale(*rect, 0.0f, 0.2f).SetEase(Engine::Ease::InBack, kOvershoot));
    if (Engine::RectTransform* rect = panel_.Get())
        sequence.Join(Engine::Tweens::Scale(*rect, 0.0f, panelCloseDuration_)
                          .SetEase(Engine::Ease::InBack, panelCloseOvershoot_));
    if (Engine::Image* image = background_.Get()) {
        constexpr float kBackgroundFade = 0.6f;
        // All three parts start together. The background takes 0.6 s, so it outlasts the button's
        // 0.2 s.
        sequence.Join(Engine::Tweens::ToColor(*image, kClear, kBackgroundFade));
        // The callback runs later, when the image may have been destroyed; the reference is
        // checked then instead of keeping a bare pointer.
        Engine::Ref<Engine::Image> ref(image);
        sequence.InsertCallback(kBackgroundFade, [ref] {
            if (Engine::Image* faded = ref.Get()) faded->gameObject().SetActive(false);
        });
    }
    seq_ = sequence;
    return sequence;
}

void ConnectionPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("background", background_);
    v.Field("panel", panel_);
    v.Field("button", button_);
    v.Field("backgroundColor", backgroundColor_);
}

}  // namespace Thornvale::UI
