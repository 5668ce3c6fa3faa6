#pragma once
#include "engine/scene/scene_event.h"

namespace Thornvale::Utils {

// A typed event of a plain service (the C# `event` of the game's services): handlers run in
// subscription order over a snapshot taken when it is raised; a subscription is a scoped object
// that unsubscribes when destroyed or reset. The engine's notification type serves as is.
template <typename... Args>
using Event = Engine::SceneEvent<Args...>;
using EventSubscription = Engine::SceneSubscription;

}  // namespace Thornvale::Utils
