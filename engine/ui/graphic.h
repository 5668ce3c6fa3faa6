#pragma once
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_enums.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

// Base of everything a canvas draws (images, texts): a colour, a material, and whether it
// catches the pointer. Selectables tint it through transitionTint without touching its colour.
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v);
    const std::string& materialName() const { return materialName_; }
    void SetMaterialName(std::string name) { materialName_ = std::move(name); }
    // Multiplied over the colour when drawn: a selectable's state colour, a toggle's fade.
    const Color& transitionTint() const { return transitionTint_; }
    void SetTransitionTint(const Color& c) { transitionTint_ = c; }

    RectTransform& rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    // False for a mask's graphic that is set not to show; the drawer skips those.
    virtual bool isDrawn() const;
    // A finer hit test after the rectangle test (an alpha test, a round button); true by default.
    virtual bool IsRaycastLocationValid(const Vector2& /*screenPoint*/, const IUiCamera* /*camera*/) const {
        return true;
    }

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetLayoutDirty() const;
    // A change of the size it reports to the layout, which hit tests never read.
    void SetSizeDirty() const;

private:
    Color color_ = Color::white();
    Color transitionTint_ = Color::white();
    bool raycastTarget_ = true;
    std::string materialName_;
};

}  // namespace Engine
