#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/text.h"

namespace Gameplay::UI {

// The battle health bar's small god label: the selected god's name and shown level.
class UIGodBarInfo final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGodBarInfo)

public:
    void Setup(const std::string& name, int32_t godLevel);
    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Text> nameLabel_;
    Engine::Ref<Engine::Text> levelLabel_;
};

}  // namespace Gameplay::UI
