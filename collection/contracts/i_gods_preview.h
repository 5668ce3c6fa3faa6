#pragma once

namespace Bowfolk {

// The gods look's army arrangement, as the battle's presentation switches it on and off.
class IGodsPreview {
public:
    virtual ~IGodsPreview() = default;
    // Lines the god groups up at the god module and hides the rest of the army (again, when shown).
    virtual void Show() = 0;
    // Puts the army back as it was; nothing when not shown.
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    // The camera zoom of the gods look (0 close, 1 far).
    virtual float Zoom() const = 0;
};

}  // namespace Bowfolk
