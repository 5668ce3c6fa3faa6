#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// Says in the log that the boot scene came up: the smallest sign that scenes load from data.
class BootProbe final : public Component {
    BOWFOLK_COMPONENT(BootProbe)

public:
    void Visit(FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    std::string message_ = "Boot scene is up";
};

}  // namespace Engine
