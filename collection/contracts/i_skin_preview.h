#pragma once
#include "engine/math/vector3.h"

namespace Bowfolk {

// The skins look's pedestal with the tried skin, as the battle's presentation switches it.
class ISkinPreview {
public:
    virtual ~ISkinPreview() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Where the camera looks in the skins look.
    virtual Engine::Vector3 FocusPoint() const = 0;
};

}  // namespace Bowfolk
