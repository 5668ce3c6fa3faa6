/*
 * Binds a group of graph pieces to one rigidbody. Initialize stores the graph slots, finds or adds
 * the body, then has SetupPieces weigh the pieces so the body can take their sum. ResetBody
 * readies the same body for another group, and contacts leave through the event to its
 * subscribers.
 */
#include "battle/units/destruction/destruction_cluster.h"

#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/destruction_material.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace Bowfolk {

void DestructionCluster::Initialize(const std::vector<int>& piecesIndices, DestructionBody& destructionBody,
                                    bool kinematic) {
    pieces_ = piecesIndices;
    piecesByGraphIndex_.clear();
    // Maps a graph slot to its position in pieces_: slots {7, 3} give 7 -> 0 and 3 -> 1.
    for (size_t i = 0; i < pieces_.size(); ++i) piecesByGraphIndex_[pieces_[i]] = static_cast<int>(i);
    if (!body_.Get()) {
        Engine::Rigidbody* existing = gameObject().GetComponent<Engine::Rigidbody>();
        body_ = existing ? existing : gameObject().AddComponent<Engine::Rigidbody>();
    }
    Engine::Rigidbody* rb = body_.Get();
    // SetupPieces walks pieces_, so the slots must be stored before this call.
    rb->SetMass(SetupPieces(destructionBody));
    rb->SetIsKinematic(kinematic);
    destructionBody_ = &destructionBody;
}

float DestructionCluster::SetupPieces(DestructionBody& destructionBody) {
    const DestructionMaterial* material = destructionBody.Material().get();
    // No material means density 0 and so zero masses; at density 10 a 2 x 1 x 0.5 box weighs 10.
    const float density = material ? material->density : 0.0f;
    float total = 0.0f;
    for (int slot : pieces_) {
        DestructionPiece* piece = destructionBody.Graph().PieceAt(slot);
        // A slot whose piece is gone adds no mass.
        if (!piece) continue;
        piece->SetBody(&destructionBody);
        const Engine::Collider* collider = piece->collider();
        const Engine::Vector3 size = collider ? collider->bounds().size() : Engine::Vector3::zero();
        piece->SetMass(size.x * size.y * size.z * density);
        total += piece->mass();
    }
    return total;
}

void DestructionCluster::ResetBody() {
    Engine::Rigidbody* rb = body_.Get();
    if (!rb) return;
    rb->ResetCenterOfMass();
    rb->SetVelocity(Engine::Vector3::zero());
    rb->SetAngularVelocity(Engine::Vector3::zero());
}

void DestructionCluster::OnCollisionEnter(const Engine::Collision& collision) {
    onCollision_.Invoke(collision);
}

}  // namespace Bowfolk
