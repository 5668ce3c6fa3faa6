#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/text.h"
#include "meta/contracts/i_timer_text.h"

namespace Thornvale::UI {

// A label that shows a game timer's text and follows its updates until it is disabled.
class TimerUI : public Engine::Component {
    BOWFOLK_COMPONENT(TimerUI)

public:
    void Setup(std::shared_ptr<ITimerText> gameTimer);
    void SetTimer(Engine::Text* text) { timer_ = text; }

    void Visit(Engine::FieldVisitor& v) override { v.Field("timer", timer_); }

protected:
    // A re-enabled label needs a new Setup.
    void OnDisable() override;

private:
    void ShowText();

    Engine::Ref<Engine::Text> timer_;
    std::weak_ptr<ITimerText> gameTimer_;
    Engine::Connection updateListener_;
};

}  // namespace Thornvale::UI
