#pragma once
// Development builds only: a level designer's check, never part of a release scene.
#if BOWFOLK_DEVELOPMENT
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

class AIBowfolkService;
class Archer;
class PlayerController;
class ProjectilePath;

// Tells whether a battle level can be finished: a fan of shots from the player's archers, each
// path sampled as boxes the size of a volley's reach, must between them reach every enemy archer.
// A path is followed until three samples after its step first meets the ground.
class ShootTester final : public Engine::Component {
    BOWFOLK_COMPONENT(ShootTester)

public:
    static constexpr std::string_view kCanBeFinished = "<color=green>This level can be finished.</color>";
    static constexpr std::string_view kCannotBeFinished = "<color=red>This level can't be finished.</color>";
    // Seconds between two samples of a path, and the most samples a path takes.
    static constexpr float kSampleStep = 0.2f;
    static constexpr int kSampleLimit = 150;
    // Paths start this far above the middle of the player's archers.
    static constexpr float kOriginHeight = 3.0f;
    static constexpr float kBoxHalfDepth = 30.0f;
    // The development-only template a battle scene makes it from.
    static constexpr std::string_view kTemplate = "Levels/Debug/ShootTester";

    // An axis-aligned box sampled on a path.
    struct Box {
        Engine::Vector3 center;
        Engine::Vector3 halfExtents;
        bool Contains(const Engine::Vector3& p) const;
    };
    // An enemy archer not reached yet; `unit` may be null where only the point matters.
    struct Target {
        Archer* unit = nullptr;
        Engine::Vector3 position;
    };

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Runs the fan over the current battle and logs the verdict; raises nothing.
    bool Check();
    // The fan from `origin` over `targets` with a volley reach of `barrageRange` (what Check
    // gathers from the battle); logs the verdict too.
    bool CheckFrom(const Engine::Vector3& origin, std::vector<Target> targets, const Engine::Vector2& barrageRange);
    // The mean position of the player's living archers; zero with none.
    Engine::Vector3 GetUnitsMiddlePoint() const;

    int32_t groundMask = 0;
    bool drawGizmo = false;
    float startAngle = 0.0f;
    float endAngle = 60.0f;
    float stepAngle = 5.0f;
    float force = 45.0f;

    const std::vector<Box>& bounds() const { return bounds_; }
    const std::vector<Target>& targets() const { return targets_; }
    // The samples each path of the last check took, in fan order.
    const std::vector<int>& samplesPerPath() const { return samplesPerPath_; }
    // The world lines of the last check's boxes (one strip per path), shown while drawGizmo is set.
    Engine::GameObject* gizmo() const { return gizmo_.Get(); }
    static constexpr Engine::Color kGizmoColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

protected:
    void LateUpdate() override;

private:
    void DrawBounds();
    bool TryGetThere(const ProjectilePath& path);
    void TryFindTarget(const Box& box);

    std::shared_ptr<PlayerController> player_;
    std::shared_ptr<AIBowfolkService> enemy_;
    Engine::Vector2 barrageRange_;
    std::vector<Box> bounds_;
    std::vector<Target> targets_;
    std::vector<Target> foundTargets_;
    std::vector<int> samplesPerPath_;
    Engine::Ref<Engine::GameObject> gizmo_;
};

}  // namespace Bowfolk
#endif
