#pragma once
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_component.h"

namespace Engine {

// Fits its rectangle to the screen's safe area (clear of notches), on the axes asked, during the
// layout pass; the safe area comes from Input (tests set it there).
class SafeArea : public Component, public ILayoutSelfController {
    BOWFOLK_COMPONENT(SafeArea)

public:
    bool conformX() const { return conformX_; }
    void SetConformX(bool v);
    bool conformY() const { return conformY_; }
    void SetConformY(bool v);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Fit(int axis);
    void Changed();

    bool conformX_ = true;
    bool conformY_ = true;
};

}  // namespace Engine
