/*
 * Passes start and stop on to the referenced pointer animation, asking for -1 loops so the taps
 * repeat until stopped, and does nothing while that reference is empty.
 */
#include "screens/tutorials/tap_hint_pointer.h"

#include "engine/serialization/field_visitor.h"
#include "screens/tutorials/ui_pointer_animation.h"

namespace Bowfolk {

void TapHintPointer::StartAnimation() {
    if (UIPointerAnimation* animation = pointerAnimation_.Get()) animation->StartAnimation(-1);
}

void TapHintPointer::StopAnimation() {
    if (UIPointerAnimation* animation = pointerAnimation_.Get()) animation->StopAnimation();
}

void TapHintPointer::Visit(Engine::FieldVisitor& v) {
    v.Field("pointerAnimation", pointerAnimation_);
}

}  // namespace Bowfolk
