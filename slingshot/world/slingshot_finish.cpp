/*
 * Turns the first accepted trigger touch of an attempt into one event, then ignores touches until
 * ResetFinish rearms it.
 */
#include "slingshot/world/slingshot_finish.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "slingshot/gameplay/slingshot_stuntman.h"

namespace SlingshotGame {

void SlingshotFinish::OnTriggerEnter(Engine::Collider& other) {
    if (reached_) return;
    SlingshotStuntman* stuntman = other.gameObject().GetComponentInParent<SlingshotStuntman>(true);
    if (!stuntman || !stuntman->IsFinishCollider(other)) return;
    // Set before the event, so listeners already read Reached as true.
    reached_ = true;
    onReached_.Invoke(*stuntman);
}

}  // namespace SlingshotGame
