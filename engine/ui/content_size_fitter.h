#pragma once
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_enums.h"

namespace Engine {

// Sizes its own rectangle to the min or preferred size of its content (a text, a layout group).
class ContentSizeFitter : public Component, public ILayoutSelfController {
    BOWFOLK_COMPONENT(ContentSizeFitter)

public:
    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode m);
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode m);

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

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace Engine
