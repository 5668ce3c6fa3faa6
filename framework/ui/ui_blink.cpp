/*
 * Copies the blink speed once, at start, into the animator's "Speed" parameter; without an
 * animator it logs a warning and changes nothing.
 */
#include "framework/ui/ui_blink.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace Thornvale::UI {

void UIBlink::Start() {
    auto* animator = gameObject().GetComponent<Engine::Animator>();
    if (!animator) {
        Engine::Log::Warning("[UIBlink] '{}' has no animator to set the blink speed of", gameObject().name());
        return;
    }
    animator->SetFloat("Speed", blinkSpeed_);
}

}  // namespace Thornvale::UI
