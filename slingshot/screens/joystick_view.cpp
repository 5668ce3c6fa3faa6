/*
 * Draws a steering joystick from pointer events. A begin-drag claims one pointer and puts the
 * marker and span where it went down, drags of that pointer stretch and turn the span, and the end
 * of the drag, a cancel, or the shooter or stuntman leaving flight hides it. The active pointer id
 * ties these together: while it is NoPointer, drags and hides are ignored. The services have to be
 * set before Start, which looks up the stuntman and makes the subscriptions.
 */
#include "slingshot/screens/joystick_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/math/quaternion.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/gameplay/slingshot_input_service.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/gameplay/slingshot_stuntman.h"

namespace SlingshotGame {

void JoystickView::Inject(Engine::Injector& injector) {
    Use(injector.TryGet<ISlingshotInputService>(), injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>(),
        injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>());
}

void JoystickView::Use(std::shared_ptr<ISlingshotInputService> input,
                       std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> shooter,
                       std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> levelParent) {
    InputService_ = std::move(input);
    Shooter_ = std::move(shooter);
    LevelParentProvider_ = std::move(levelParent);
}

void JoystickView::Visit(Engine::FieldVisitor& v) {
    v.Field("originMarker", originMarker_);
    v.Field("span", span_);
    v.Field("images", images_);
    v.Field("size", size_);
    v.Field("spanCoef", spanCoef_);
}

void JoystickView::Start() {
    SlingshotShooter* shooter = Shooter_ ? Shooter_->instance() : nullptr;
    ISlingshotLevelAreaParent* parent = LevelParentProvider_ ? LevelParentProvider_->instance() : nullptr;
    // The live level area's stuntman comes first; the shooter's is used only when the area or its
    // stuntman is absent.
    if (ISlingshotLevelArea* area = parent ? parent->LiveArea() : nullptr)
        stuntman_ = Engine::Ref<SlingshotStuntman>(area->LevelStuntman());
    if (!stuntman_.Get() && shooter) stuntman_ = Engine::Ref<SlingshotStuntman>(shooter->Stuntman());
    if (InputService_) {
        subscriptions_.Add(InputService_->OnBeginDragEvent().Subscribe([this](const SlingshotPointerData& p) { BeginDrag(p); }));
        subscriptions_.Add(InputService_->OnDragEvent().Subscribe([this](const SlingshotPointerData& p) { Drag(p); }));
        subscriptions_.Add(InputService_->OnEndDragEvent().Subscribe([this](const SlingshotPointerData& p) {
            // Another finger lifting must not end the drag being tracked.
            if (p.PointerId() == activePointerId_) Hide();
        }));
        subscriptions_.Add(InputService_->OnCancelDragEvent().Subscribe([this] { Hide(); }));
    }
    if (shooter)
        subscriptions_.Add(shooter->OnStateChanged().Subscribe([this](SlingshotShooterState s) {
            if (s != SlingshotShooterState::Flying) Hide();
        }));
    if (SlingshotStuntman* stuntman = stuntman_.Get())
        subscriptions_.Add(stuntman->OnStateChanged().Subscribe([this](SlingshotStuntmanState s) {
            // Either of the two leaving flight is enough to hide, since a drag needs both flying
            // to begin.
            if (s != SlingshotStuntmanState::Flying) Hide();
        }));
    // This comes before the pick-up below, which would otherwise be made transparent again.
    SetAlpha(0.0f);
    // A steering drag that began before the joystick came up is picked up where it is.
    if (InputService_ && InputService_->ActiveDragStart() && InputService_->ActiveDragPosition()) {
        const SlingshotPointerData start = *InputService_->ActiveDragStart();
        const SlingshotPointerData now = *InputService_->ActiveDragPosition();
        // Replaying the start first records the origin and the pointer id, without which Drag
        // would return at once.
        BeginDrag(start);
        Drag(now);
    }
}

bool JoystickView::BothFlying() const {
    SlingshotShooter* shooter = Shooter_ ? Shooter_->instance() : nullptr;
    SlingshotStuntman* stuntman = stuntman_.Get();
    return shooter && stuntman && shooter->State() == SlingshotShooterState::Flying &&
           stuntman->State() == SlingshotStuntmanState::Flying;
}

void JoystickView::PlaceAt(Engine::RectTransform& rect, Engine::Vector2 screenPoint) const {
    // The point is projected onto the parent's rectangle; without a RectTransform parent, or when
    // the projection fails, the rect stays where it was.
    auto* parent = dynamic_cast<Engine::RectTransform*>(rect.parent());
    Engine::Canvas* canvas = gameObject().GetComponentInParent<Engine::Canvas>();
    const Engine::IUiCamera* camera = canvas ? canvas->rootCanvas().eventCamera() : nullptr;
    Engine::Vector3 world;
    if (parent && Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*parent, screenPoint, camera, world))
        rect.SetPosition(world);
}

void JoystickView::StopAnimations() {
    if (scaling_.IsActive()) scaling_.Kill();
    if (fade_.IsActive()) fade_.Kill();
}

void JoystickView::SetAlpha(float alpha) {
    for (const Engine::Ref<Engine::Image>& ref : images_)
        if (Engine::Image* image = ref.Get()) {
            Engine::Color c = image->color();
            c.a = alpha;
            image->SetColor(c);
        }
}

void JoystickView::BeginDrag(const SlingshotPointerData& pointer) {
    // A second finger going down during a drag is ignored, so the first keeps the joystick.
    if (!BothFlying() || activePointerId_ != NoPointer) return;
    activePointerId_ = pointer.PointerId();
    startPosition_ = pointer.ScreenPosition();
    // A hide still running would go on lowering the alpha and changing the width that are set
    // below.
    StopAnimations();
    if (Engine::RectTransform* marker = originMarker_.Get()) PlaceAt(*marker, startPosition_);
    if (Engine::RectTransform* span = span_.Get()) {
        PlaceAt(*span, startPosition_);
        span->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    SetAlpha(1.0f);
}

void JoystickView::Drag(const SlingshotPointerData& pointer) {
    if (activePointerId_ == NoPointer || pointer.PointerId() != activePointerId_) return;
    Engine::Vector2 offset = pointer.ScreenPosition() - startPosition_;
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    const float length = std::min(offset.magnitude(), size_);
    // Cuts the offset to size_ and keeps its direction: with 120, an offset of (180, 240) has
    // length 300 and becomes (72, 96).
    if (offset.magnitude() > size_ && offset.magnitude() > 0.0f) offset = offset * (size_ / offset.magnitude());
    Engine::RectTransform* span = span_.Get();
    if (span) {
        const float height = span->rect().height;
        // With a coefficient of 4 and a height of 100, a pull of 60 gives a width scale of 2.4; a
        // pull of 20 gives 0.8, which is raised to 1. A height of zero would divide by zero, so it
        // gives 1 as well.
        const float widthScale = height > 0.0f ? std::max(spanCoef_ * length / height, 1.0f) : 1.0f;
        Engine::Vector3 scale = span->localScale();
        scale.x = widthScale;
        span->SetLocalScale(scale);
    }
    // A zero offset has no direction, so both rotations keep their last value.
    if (length > std::numeric_limits<float>::denorm_min()) {
        // An offset of (0, 50) gives 90 degrees: the marker turns to 90 and the span to 270,
        // facing the opposite way.
        const float degrees = std::atan2(offset.y, offset.x) * 57.29578f;
        if (span) span->SetLocalRotation(Engine::Quaternion::Euler(Engine::Vector3(0.0f, 0.0f, degrees + 180.0f)));
        if (Engine::RectTransform* marker = originMarker_.Get())
            marker->SetLocalRotation(Engine::Quaternion::Euler(Engine::Vector3(0.0f, 0.0f, degrees)));
    }
}

void JoystickView::Hide() {
    // Several events can ask for a hide after one drag; only the first starts the fade.
    if (activePointerId_ == NoPointer) return;
    activePointerId_ = NoPointer;
    StopAnimations();
    if (Engine::RectTransform* span = span_.Get()) {
        Engine::Transform* t = span;
        scaling_ = Engine::Tweens::Float(world(), span->localScale().x, 1.0f, kHideDuration, [t](float x) {
            Engine::Vector3 s = t->localScale();
            s.x = x;
            t->SetLocalScale(s);
        });
        // The tween captures the span's raw transform, so it is linked to the span's object and
        // ends with it.
        scaling_.SetUpdate(true).SetLink(span->gameObject());
    }
    fade_ = Engine::Tweens::Float(world(), 1.0f, 0.0f, kHideDuration, [this](float a) { SetAlpha(a); });
    fade_.SetUpdate(true).SetLink(gameObject());
}

}  // namespace SlingshotGame
