#pragma once
#include "engine/core/component.h"
#include "engine/tween/sequence.h"

namespace Thornvale::UI {

// A reusable show and hide animation a screen returns from its animation hooks; each call
// makes a new sequence that the caller owns and plays.
class UIScreenAnimation : public Engine::Component {
public:
    virtual Engine::Sequence OnShow() = 0;
    virtual Engine::Sequence OnHide() = 0;
};

}  // namespace Thornvale::UI
