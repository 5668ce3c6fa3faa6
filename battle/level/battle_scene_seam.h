#pragma once
// The battle camera and the battlefield ground are their own classes; the level and the sides
// call them only where this says they are in the tree.
#if __has_include("battle/scene/camera_controller.h") && __has_include("battle/scene/ground.h")
#define BOWFOLK_HAS_BATTLE_SCENE 1
#include "battle/scene/camera_controller.h"
#include "battle/scene/ground.h"
#include "battle/scene/ground_segment.h"
#else
#define BOWFOLK_HAS_BATTLE_SCENE 0
#endif
