#pragma once
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Rigidbody;
struct Collision;
}  // namespace Engine

namespace Bowfolk {

class DestructionBody;

// One rigid group of pieces a structure made when it regrouped: one body for all of them,
// kinematic when it holds an anchor piece, falling otherwise. It hands its contacts to its
// structure.
class DestructionCluster final : public Engine::Component {
    BOWFOLK_COMPONENT(DestructionCluster)

public:
    // Raised for every contact of the cluster object.
    Engine::Event<const Engine::Collision&>& OnCollision() { return onCollision_; }

    // Takes over the graph slots, gives the object its body (once) with the pieces' mass, and
    // makes it kinematic exactly when asked.
    void Initialize(const std::vector<int>& piecesIndices, DestructionBody& destructionBody, bool kinematic);
    // Each piece gets the structure as owner and the mass of its world box × the material's
    // density; returns the sum.
    float SetupPieces(DestructionBody& destructionBody);
    // For reuse after its pieces left: centre of mass from the colliders again, and at rest.
    void ResetBody();
    void RemovePiece(int /*index*/) {}

    Engine::Rigidbody* Body() const { return body_.Get(); }
    DestructionBody* destructionBody() const { return destructionBody_.Get(); }
    const std::vector<int>& pieces() const { return pieces_; }
    const std::map<int, int>& piecesByGraphIndex() const { return piecesByGraphIndex_; }

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Event<const Engine::Collision&> onCollision_;
    Engine::Ref<Engine::Rigidbody> body_;
    Engine::Ref<DestructionBody> destructionBody_;
    std::vector<int> pieces_;
    std::map<int, int> piecesByGraphIndex_;
};

}  // namespace Bowfolk
