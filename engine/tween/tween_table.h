#pragma once
#include "engine/core/generational_table.h"

namespace Engine {

class TweenCore;

// Where a Tween handle finds its tween: generational slots, so a handle to a killed tween (or
// to one whose slot was reused) reads as gone. Shared with the handles so they may outlive the
// manager and its world.
using TweenTable = GenerationalTable<TweenCore>;

}  // namespace Engine
