#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace UCM {

// The Hindi description block of the terms window, in a short and a long form so that a long
// company name still fits.
class HindiBlockController final : public Engine::Component {
    BOWFOLK_COMPONENT(HindiBlockController)

public:
    static constexpr size_t kLongNameLength = 12;

    void SetCompanyName(const std::string& name);

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::GameObject> shortBlock_;
    Engine::Ref<Engine::Text> shortName_;
    Engine::Ref<Engine::GameObject> longBlock_;
    Engine::Ref<Engine::Text> longName_;
};

}  // namespace UCM
