#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
}
namespace Thornvale::Bowfolk::Save {
class GameStagesSave;
}
namespace Bowfolk {
class LevelController;
}

namespace Bowfolk {

// The main menu's Map button: back to the islands map in drag mode, to look over the lands.
class UIMapButton final : public Engine::Component {
    BOWFOLK_COMPONENT(UIMapButton)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // The menu's return to the map: not a new land, so the map opens for dragging.
    void ReturnToMap();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<LevelController> levelController_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> gameStagesSave_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection clicked_;
    bool opening_ = false;
};

}  // namespace Bowfolk
