#pragma once
#include "engine/math/mathf.h"
#include "engine/ui/ui_component.h"

namespace Engine {

// Fades, disables or lets input through a whole subtree at once.
// Groups combine down the hierarchy (alpha multiplies, the flags AND) up to a group that
// ignores its parents.
class CanvasGroup : public Component {
    BOWFOLK_COMPONENT(CanvasGroup)

public:
    float alpha() const { return alpha_; }
    void SetAlpha(float v) { alpha_ = Mathf::Clamp01(v); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v);

    // What the groups on an object and above it decide for it.
    static float EffectiveAlpha(const GameObject& gameObject);
    static bool EffectiveInteractable(const GameObject& gameObject);
    static bool EffectiveBlocksRaycasts(const GameObject& gameObject);

    void Visit(FieldVisitor& v) override;

protected:
    void OnEnable() override { TargetsChanged(); }
    void OnDisable() override { TargetsChanged(); }

private:
    // Which graphics take the pointer, and which controls are interactable, depend on the groups.
    void TargetsChanged() const;

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine
