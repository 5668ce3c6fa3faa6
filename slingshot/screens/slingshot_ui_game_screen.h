#pragma once
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace SlingshotGame {

// The mode's in-flight screen, open while an attempt runs; its controls come with issue "The
// slingshot menu: upgrade buttons, jetpack access, the ad schedule, the input panel and the in-
// flight controls".
class SlingshotUIGameScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(SlingshotUIGameScreen)
};

}  // namespace SlingshotGame
