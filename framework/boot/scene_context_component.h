#pragma once
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/di/scene_context.h"

namespace Bowfolk {

// A scene's injection context as scene data places it ("SceneContext"): its installers are the
// installer components on its object and the object's children, in hierarchy order. With
// autoRun it runs when its scene has been built, before the scene's Awake; without, whoever
// owns the start-up runs it by hand. The scene's objects are injected when it runs.
class SceneContextComponent final : public Engine::Component {
public:
    static constexpr std::string_view kTypeName = "SceneContext";
    const char* TypeName() const override { return "SceneContext"; }

    void Visit(Engine::FieldVisitor& visitor) override;

    bool autoRun() const { return autoRun_; }
    void SetAutoRun(bool value) { autoRun_ = value; }

    // Brings up the application-wide context if needed, then this scene's. Failures of the
    // installers propagate. Running twice is a warning and does nothing.
    void Run();
    bool hasRun() const { return context_ != nullptr; }
    // The running context, or null.
    Engine::SceneContext* context() const { return context_.get(); }
    // Disposes the context's bindings (its scene is going).
    void DisposeContext();

protected:
    void OnDestroy() override { DisposeContext(); }

private:
    bool autoRun_ = true;
    std::unique_ptr<Engine::SceneContext> context_;
};

}  // namespace Bowfolk
