#pragma once
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace Engine {

class NavMesh;

// How carefully an agent steers around the others (DetourCrowd's avoidance qualities).
enum class ObstacleAvoidanceType { None, LowQuality, MediumQuality, GoodQuality, HighQuality };

// Walks its object over the world's nav mesh towards a destination, avoiding other agents.
// The transform follows the agent after every crowd update (position always, rotation when
// updateRotation is set, turning at most angularSpeed degrees per second towards the motion).
class NavMeshAgent final : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;
    const char* TypeName() const override { return "NavMeshAgent"; }
    // Data: speed, angularSpeed, acceleration, stoppingDistance, radius, height, baseOffset,
    // obstacleAvoidanceType, updatePosition, updateRotation (engine/app/navigation_components.cpp).
    void Visit(FieldVisitor& visitor) override;

    float speed() const { return speed_; }
    void SetSpeed(float value);
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float value) { angularSpeed_ = value < 0.0f ? 0.0f : value; }
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float value);
    // The agent stops once the remaining distance is at most this.
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float value) { stoppingDistance_ = value < 0.0f ? 0.0f : value; }
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    // Height of the transform above the mesh surface.
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float value) { baseOffset_ = value; }
    ObstacleAvoidanceType obstacleAvoidanceType() const { return avoidance_; }
    void SetObstacleAvoidanceType(ObstacleAvoidanceType type);
    bool updatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool value) { updatePosition_ = value; }
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool value) { updateRotation_ = value; }

    const Vector3& destination() const { return destination_; }
    // Plans a path to the nearest mesh point of `target`; false when the agent or target is off the mesh.
    bool SetDestination(const Vector3& target);
    // A stopped agent slows to a halt (by its acceleration) and keeps its path.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool value) { isStopped_ = value; }
    void ResetPath();
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const;

    Vector3 velocity() const;
    // Overrides the agent's current velocity (it steers on from there in the next update).
    void SetVelocity(const Vector3& value);
    // Along the path's corners to the destination; 0 without a path.
    float remainingDistance() const;
    Vector3 nextPosition() const;
    // Moves the agent to the mesh point nearest `position`, dropping its path.
    bool Warp(const Vector3& position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    NavMesh* navMesh_ = nullptr;
    int crowdIndex_ = -1;
    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    ObstacleAvoidanceType avoidance_ = ObstacleAvoidanceType::HighQuality;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool isStopped_ = false;
    bool hasDestination_ = false;
    bool paramsDirty_ = true;
    Vector3 destination_;
};

}  // namespace Engine
