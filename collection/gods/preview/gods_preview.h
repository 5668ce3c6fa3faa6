#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "collection/contracts/i_gods_preview.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/mono_provided.h"

namespace Gods::Preview {

// The gods look's army: only the god groups stay in sight, lined up in front of the god module
// (the formation keeps its shape, its leftmost unit on the line-up point); every other army unit
// is hidden. It follows army changes while shown and puts everything back as it was when hidden.
class GodsPreview final : public Thornvale::Core::MonoProvided<GodsPreview, Bowfolk::IGodsPreview>,
                          public Bowfolk::IGodsPreview {
    BOWFOLK_COMPONENT(GodsPreview)

public:
    // What the preview reads of the player's army; any part may be empty.
    struct Army {
        // Every army unit's object, god groups included, in order.
        std::function<std::vector<Engine::GameObject*>()> units;
        // The god groups' units' objects.
        std::function<std::vector<Engine::GameObject*>()> godUnits;
        // Raised when the army's units change.
        Engine::Event<>* changed = nullptr;
        // The castle's god module, or null.
        std::function<Engine::Transform*()> godModule;
    };

    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void Use(Army army);

    void Show() override;
    void Hide() override;
    bool IsShown() const override { return isShown_; }
    float Zoom() const override { return zoom_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void Prepare();
    void Restore();
    void Refresh();

    Army army_;
    float zoom_ = 0.5f;
    Engine::Vector3 godUnitsLocalOffset_{2.0f, 0.0f, 0.0f};
    bool isShown_ = false;
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Vector3>> godUnitPositions_;
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, bool>> nonGodArmyActiveStates_;
    Engine::Connection armyChanged_;
};

}  // namespace Gods::Preview
