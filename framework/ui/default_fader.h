#pragma once
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_fader.h"

namespace Thornvale::UI::Fader {

// The fader of windows whose template has none: shows and hides at once.
class DefaultFader final : public UIFader {
    BOWFOLK_COMPONENT(DefaultFader)

public:
    void FadeIn(std::function<void()> onFinished) override;
    void FadeOut(std::function<void()> onFinished) override;
};

}  // namespace Thornvale::UI::Fader
