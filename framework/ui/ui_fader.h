#pragma once
#include <functional>

#include "engine/core/component.h"

namespace Thornvale::UI::Fader {

// How a window appears and disappears: each fade calls its action when it is done.
class UIFader : public Engine::Component {
public:
    virtual void FadeIn(std::function<void()> onFinished) = 0;
    virtual void FadeOut(std::function<void()> onFinished) = 0;
};

}  // namespace Thornvale::UI::Fader
