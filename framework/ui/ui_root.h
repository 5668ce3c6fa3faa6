#pragma once
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_root_type.h"

namespace Thornvale::UI {

// A canvas the window toolkit puts windows on, with one parent for windows and one for pop-ups
// (drawn above them). A Global root stays across scene loads; a Camera root draws in front of
// the scene's main camera unless its canvas has a camera already.
class UIRoot final : public Engine::Component {
    BOWFOLK_COMPONENT(UIRoot)

public:
    UIRootType type() const { return type_; }
    void SetType(UIRootType type) { type_ = type; }
    Engine::Transform* windowsParent() const { return windowsParent_.Get(); }
    Engine::Transform* popUpsParent() const { return popUpsParent_.Get(); }
    void SetWindowsParent(Engine::Transform* parent) { windowsParent_ = parent; }
    void SetPopUpsParent(Engine::Transform* parent) { popUpsParent_ = parent; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    UIRootType type_ = UIRootType::Local;
    Engine::Ref<Engine::Transform> windowsParent_;
    Engine::Ref<Engine::Transform> popUpsParent_;
};

}  // namespace Thornvale::UI
