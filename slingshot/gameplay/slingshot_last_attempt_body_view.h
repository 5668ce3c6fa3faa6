#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/scene/component_registry.h"
#include "slingshot/contracts/slingshot_attempt_body_data.h"

namespace Engine {
class Material;
}

namespace SlingshotGame {

// The statue of the last attempt: a copy of the stuntman's visible hierarchy that takes a saved
// outfit and pose and is drawn in one stone material. It must carry no gameplay part, or it would
// stand in the way of the next shot.
class SlingshotLastAttemptBodyView final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotLastAttemptBodyView)

public:
    static constexpr const char* kNeedsRebuilding =
        "Slingshot body variant needs rebuilding: material missing or gameplay components inherited.";
    static constexpr const char* kIncompatiblePose =
        "Slingshot saved body pose is incompatible with the current character.";

    // The material every mesh of the statue is drawn with, by asset name.
    std::string statueMaterial;

    // No rigid body, collider, joint or animator anywhere below, inactive objects included, and
    // nothing else but transforms, mesh filters, renderers, this view, outfit sets and disabled
    // outfit controllers.
    bool IsVisualOnly() const;
    // Dresses and poses the statue and paints it stone; false (after one warning) when the statue
    // may not be shown. A refused template is left exactly as it was.
    bool Restore(const SlingshotAttemptBodyData& data);

    void Visit(Engine::FieldVisitor& v) override;

private:
    std::shared_ptr<Engine::Material> LoadStatueMaterial() const;
};

}  // namespace SlingshotGame
