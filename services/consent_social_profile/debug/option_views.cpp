/*
 * Builds the rows that show and change debug options: a slider, a toggle and a group of buttons.
 * Init stores the option through the base class, fills the widgets from it and ties their events
 * to the row. After that the widget leads: a change by the user or by ResetToDefault raises its
 * event, and the handler writes the option and refreshes the display. Widget references are tested
 * before use, so a template may leave some out.
 */
#include "services/consent_social_profile/debug/option_views.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::DebugPanel {

void FloatOptionView::Init(std::shared_ptr<FloatOption> option) {
    DebugOptionView::Init(std::move(option));
    if (Engine::Slider* s = slider.Get()) {
        // The range is set before the change event is subscribed to, so a value shift caused by
        // the new bounds is not written into the option. It also comes before SetValue, which
        // needs the right bounds. For an option from 0 to 3 with value 1, the labels read 0.00,
        // 3.00 and 1.00.
        s->SetMinValue(Option->Min);
        s->SetMaxValue(Option->Max);
    }
    if (Engine::Text* label = min.Get()) label->SetText(fmt::format("{:.2f}", Option->Min));
    if (Engine::Text* label = max.Get()) label->SetText(fmt::format("{:.2f}", Option->Max));
    if (Engine::Slider* s = slider.Get()) {
        Tie(s->onValueChanged().Subscribe([this](float v) { OnValueChanged(v); }));
        s->SetValue(Option->GetValue());
    }
    // The slider reports only a change; the row shows the option's value either way.
    OnValueChanged(Option->GetValue());
}

void FloatOptionView::OnValueChanged(float v) {
    if (!Option) return;
    Option->SetValue(v);
    if (Engine::Text* label = optionValue.Get()) label->SetText(fmt::format("{:.2f}", v));
}

void FloatOptionView::ResetToDefault() {
    if (!Option) return;
    // Only the slider is moved; its change event runs OnValueChanged, which updates the option and
    // the label. If it already stands at the default, nothing needs to change.
    if (Engine::Slider* s = slider.Get()) s->SetValue(Option->Default);
}

void FloatOptionView::Visit(Engine::FieldVisitor& v) {
    v.Field("optionNameText", optionNameText);
    v.Field("slider", slider);
    v.Field("optionValue", optionValue);
    v.Field("min", min);
    v.Field("max", max);
}

int32_t ToggleAnimation::Toggle() {
    static const int32_t hash = Engine::Animator::StringToHash("Toggle");
    return hash;
}

void ToggleOptionView::Init(std::shared_ptr<ToggleOption> option) {
    DebugOptionView::Init(std::move(option));
    const bool value = Option->GetValue();
    if (Engine::Toggle* t = toggle.Get()) {
        // The first value is set silently and before subscribing, so opening the row neither
        // writes the option nor fires the switch animation.
        t->SetIsOnWithoutNotify(value);
        Tie(t->onValueChanged().Subscribe([this](bool v) { OnValueChanged(v); }));
    }
    SetAnimatorState(value);
}

void ToggleOptionView::OnValueChanged(bool v) {
    if (!Option) return;
    Option->SetValue(v);
    // The trigger carries no direction: it moves the animation on from its present state. That is
    // why Init must first put the animator in the state matching the option.
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(ToggleAnimation::Toggle());
}

void ToggleOptionView::SetAnimatorState(bool value) {
    // The last argument is normalized time, so 1 starts the state at its end.
    if (Engine::Animator* a = animator.Get()) a->Play(value ? "On" : "Off", 0, 1.0f);
}

void ToggleOptionView::ResetToDefault() {
    if (!Option) return;
    // Unlike the silent call in Init, this one notifies, so a real change reaches the option and
    // plays the animation.
    if (Engine::Toggle* t = toggle.Get()) t->SetIsOn(Option->Default);
}

void ToggleOptionView::Visit(Engine::FieldVisitor& v) {
    v.Field("optionNameText", optionNameText);
    v.Field("toggle", toggle);
    v.Field("animator", animator);
}

void NamedButton::InitWith(const std::string& name, std::function<void()> callback) {
    if (Engine::Text* label = namePlaceholder.Get()) label->SetText(name);
    clickCallback = std::move(callback);
    if (Engine::Button* b = button.Get()) Tie(b->onClick().Subscribe([this] { OnButtonClick(); }));
}

void NamedButton::OnButtonClick() {
    if (clickCallback) clickCallback();
}

void NamedButton::Visit(Engine::FieldVisitor& v) {
    v.Field("namePlaceholder", namePlaceholder);
    v.Field("button", button);
}

void InvokableOptionView::Init(std::shared_ptr<InvokableOption> option) {
    DebugOptionView::Init(std::move(option));
    // Without a parent of their own the buttons go directly under this row.
    Engine::Transform* parent = buttonsParent.Get() ? buttonsParent.Get() : &transform();
    auto& instantiator = world().GetOrCreateSystem<Engine::TemplateInstantiator>();
    for (const InvokableOption::NamedInvocation& invocation : Option->InvocationsList) {
        Engine::InstantiateOptions where;
        where.parent = parent;
        Engine::GameObject* made = instantiator.Instantiate(invokableButtonPrefab, where);
        NamedButton* named = made ? made->GetComponent<NamedButton>() : nullptr;
        if (!named) {
            Engine::Log::Error("[InvokableOptionView] The button template '{}' gives no NamedButton",
                               invokableButtonPrefab);
            if (made) world().Destroy(made);
            // Every button comes from the same template, so the loop stops at the first failure
            // instead of logging it for each command. The faulty instance is destroyed; buttons
            // made earlier stay.
            return;
        }
        made->SetName(invocation.Name);
        // The button gets its own copy of the action, and an empty one makes the click do nothing.
        named->InitWith(invocation.Name, invocation.OnInvoked);
        buttons_.emplace_back(named);
    }
}

void InvokableOptionView::Visit(Engine::FieldVisitor& v) {
    v.Field("optionNameText", optionNameText);
    v.Field("buttonsParent", buttonsParent);
    v.Field("invokableButtonPrefab", invokableButtonPrefab);
}

}  // namespace Thornvale::DebugPanel
