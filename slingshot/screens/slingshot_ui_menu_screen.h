#pragma once
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace SlingshotGame {

// The mode's menu, shown whenever the mode goes to its menu; its upgrade buttons, level bar and
// play hint come with issue "The slingshot menu: upgrade buttons, jetpack access, the ad schedule,
// the input panel and the in-flight controls".
class SlingshotUIMenuScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(SlingshotUIMenuScreen)
};

}  // namespace SlingshotGame
