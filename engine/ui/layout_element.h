/*
 * Holds one object's layout overrides and answers the ILayoutElement queries straight from them,
 * with no calculation step. Changes go through setters that also mark the size dirty, so the
 * fields should not be written directly.
 */
#pragma once
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_component.h"

namespace Engine {

// Overrides the layout sizes of its object (values below 0 leave them to the other elements),
// or takes the object out of its parent's layout group.
class LayoutElement : public Component, public ILayoutElement {
    BOWFOLK_COMPONENT(LayoutElement)

public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    void SetMinWidth(float v) { Set(minWidth_, v); }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    void SetLayoutPriority(int v);

    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }

    void Visit(FieldVisitor& v) override;

protected:
    // A disabled element is skipped by the layout's calculation step, so switching it either way
    // can change the object's size and needs a mark.
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Set(float& field, float v);
    void Changed();

    bool ignoreLayout_ = false;
    // -1 means no opinion, while 0 is a real answer: a flexible width of 0 asks for no share of
    // spare room.
    float minWidth_ = -1.0f, minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
    // One above the interface's default of 0, so a width set here wins over that of a layout group
    // on the same object.
    int layoutPriority_ = 1;
};

}  // namespace Engine
