#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/tools/debug/debug_option.h"
#include "services/consent_social_profile/debug/debug_option_view.h"

namespace Thornvale::DebugPanel {

// A number option as a slider over its range, with the range at the ends and the value beside it.
class FloatOptionView final : public DebugOptionView<FloatOption> {
    BOWFOLK_COMPONENT(FloatOptionView)

public:
    void Init(std::shared_ptr<FloatOption> option) override;
    void ResetToDefault() override;
    // The slider moved: the option takes the value (clamped, stored, reported).
    void OnValueChanged(float v);

    void Visit(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> optionValue;
    Engine::Ref<Engine::Text> min;
    Engine::Ref<Engine::Text> max;
};

// The hash of the switch animation's trigger, worked out once for the process.
struct ToggleAnimation {
    static int32_t Toggle();
};

// A switch option as a toggle whose animation moves between the states "On" and "Off".
class ToggleOptionView final : public DebugOptionView<ToggleOption> {
    BOWFOLK_COMPONENT(ToggleOptionView)

public:
    void Init(std::shared_ptr<ToggleOption> option) override;
    void ResetToDefault() override;
    void OnValueChanged(bool v);
    // Shows the end pose of "On" or "Off" without playing the change.
    void SetAnimatorState(bool value);

    void Visit(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Animator> animator;
};

// One command button of a button group: its label and the action it runs.
class NamedButton final : public Engine::Component {
    BOWFOLK_COMPONENT(NamedButton)

public:
    void InitWith(const std::string& name, std::function<void()> callback);
    void OnButtonClick();

    void Visit(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::Text> namePlaceholder;
    Engine::Ref<Engine::Button> button;
    std::function<void()> clickCallback;
};

// A button-group option as its row of named buttons.
class InvokableOptionView final : public DebugOptionView<InvokableOption> {
    BOWFOLK_COMPONENT(InvokableOptionView)

public:
    void Init(std::shared_ptr<InvokableOption> option) override;
    void ResetToDefault() override {}
    const std::vector<Engine::Ref<NamedButton>>& buttons() const { return buttons_; }

    void Visit(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::Transform> buttonsParent;
    std::string invokableButtonPrefab;

private:
    std::vector<Engine::Ref<NamedButton>> buttons_;
};

}  // namespace Thornvale::DebugPanel
