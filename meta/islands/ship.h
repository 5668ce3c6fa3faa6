#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/path/bezier_path.h"
#include "engine/path/path_creator.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class ParticleSystem;
}  // namespace Engine

namespace Bowfolk {

class TrailShip;

// The ship that sails a route from one island to the next at a steady speed, its wake behind it;
// at the route's end it stops its effects and reports the arrival.
class Ship final : public Engine::Component {
    BOWFOLK_COMPONENT(Ship)

public:
    void Visit(Engine::FieldVisitor& v) override;

    // Sails `path` and calls `onPathEnd` at its end; without a path it does nothing.
    void Setup(Engine::PathCreator* path, std::function<void()> onPathEnd);

    float speed() const { return speed_; }
    float distanceTravelled() const { return distanceTravelled_; }
    Engine::PathCreator* path() const { return path_.Get(); }

protected:
    void OnDestroy() override;

private:
    Engine::Routine Sail(std::function<void()> onPathEnd);

    Engine::EndOfPathInstruction endOfPathInstruction_ = Engine::EndOfPathInstruction::Stop;
    float speed_ = 5.0f;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particles_;
    Engine::Ref<TrailShip> trailShip_;
    float distanceTravelled_ = 0.0f;
    Engine::Ref<Engine::PathCreator> path_;
    Engine::Connection pathChanged_;
};

}  // namespace Bowfolk
