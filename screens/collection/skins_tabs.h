#pragma once
#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Bowfolk {

// Marks the content object of one skins tab (its skins panel and whatever the template adds).
class SkinsTabView final : public Engine::Component {
    BOWFOLK_COMPONENT(SkinsTabView)
};

// One skins tab's button: pressable only while its tab is not shown, coloured, sized and lettered
// for the state it is in; its own click raises OnClickEvent.
class SkinsTabButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SkinsTabButton)

public:
    void UpdateState(bool isActive);
    Engine::Event<>& OnClickEvent() { return onClickEvent_; }

    Engine::Button* button() const { return button_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::Text> text_;
    Engine::Ref<Engine::RectTransform> rectTransform_;
    Engine::Color activeColor_ = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Engine::Color activeTextColor_ = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Engine::Color inactiveColor_ = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Engine::Color inactiveTextColor_ = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    float activeFontSize_ = 20.0f;
    float inactiveFontSize_ = 18.0f;
    float activeHeight_ = 145.0f;
    float inactiveHeight_ = 130.0f;
    Engine::Event<> onClickEvent_;
    Engine::Connection click_;
};

// A tab of the skins screen: its button and its content.
struct SkinsTabPair {
    Engine::Ref<SkinsTabButton> Button;
    Engine::Ref<SkinsTabView> View;

    // Shows the content, then marks the button active.
    void Activate() const;
    void Deactivate() const;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("Button", Button);
        v.Field("View", View);
    }
};

}  // namespace Bowfolk
