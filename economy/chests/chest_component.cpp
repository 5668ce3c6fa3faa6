/*
 * Runs a chest model's opening and its jumps. StartOpen only enables the animator; Update then
 * polls IsOpen each frame and swaps the closed and open looks to match. Jumps are a separate tween
 * sequence held in jump_, so they do not affect the opening.
 */
#include "economy/chests/chest_component.h"

#include "engine/serialization/field_visitor.h"
#include "engine/tween/easing.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Bowfolk {

void ChestComponent::StartOpen() {
    if (Engine::Animator* animator = animator_.Get()) animator->SetEnabled(true);
}

bool ChestComponent::IsOpen() const {
    const Engine::Animator* animator = animator_.Get();
    // A disabled or uninitialized animator counts as closed, and its state is not read until both
    // checks pass.
    return animator && animator->enabled() && animator->isInitialized() &&
           animator->GetCurrentAnimatorStateInfo(0).IsName(kOpenState);
}

void ChestComponent::PlayJumpAnimation() {
    if (jump_.IsActive()) {
        // Completing first brings the punches to their end; a kill midway would leave the chest
        // displaced, and the next jump would start from there.
        jump_.Complete();
        jump_.Kill();
    }
    Engine::Sequence jump = Engine::Tweens::CreateSequence(world());
    jump.SetLink(gameObject());
    jump.Append(Engine::Tweens::PunchPosition(transform(), jumpPunchDirection_, jumpTime_, 1, 1.0f)
                    .SetEase(Engine::Ease::InCubic));
    // Join runs the scale punch alongside the position punch instead of after it.
    jump.Join(Engine::Tweens::PunchScale(transform(), jumpPunchScale_, jumpTime_, 1, 1.0f)
                  .SetEase(Engine::Ease::InCubic));
    jump_ = jump;
}

void ChestComponent::Update() {
    const bool open = IsOpen();
    // SetActive is called only on a mismatch, and either look may be missing.
    if (Engine::GameObject* look = openLook_.Get(); look && look->activeSelf() != open) look->SetActive(open);
    if (Engine::GameObject* look = closedLook_.Get(); look && look->activeSelf() == open)
        look->SetActive(!open);
}

void ChestComponent::OnDestroy() {
    if (jump_.IsActive()) jump_.Kill();
}

void ChestComponent::Visit(Engine::FieldVisitor& v) {
    v.Field("type", type_);
    v.Field("animator", animator_);
    v.Field("jumpPunchDirection", jumpPunchDirection_);
    v.Field("jumpPunchScale", jumpPunchScale_);
    v.Field("jumpTime", jumpTime_);
    v.Field("closedLook", closedLook_);
    v.Field("openLook", openLook_);
}

}  // namespace Bowfolk
