#pragma once
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "slingshot/contracts/i_slingshot_level_area.h"

namespace SlingshotGame {

class SlingshotStart;
class SlingshotFinish;
class SlingshotStuntman;

// The root of a level area template: the whole playfield of one level, with its start point,
// finish line and the character it launches.
class SlingshotLevelArea final : public Engine::Component, public ISlingshotLevelArea {
    BOWFOLK_COMPONENT(SlingshotLevelArea)

public:
    SlingshotStart* Start() const { return Start_.Get(); }
    SlingshotFinish* Finish() const { return Finish_.Get(); }
    SlingshotStuntman* Stuntman() const { return Stuntman_.Get(); }
    // Whether the template set all three.
    bool IsComplete() const { return Start() && Finish() && Stuntman(); }
    // How analytics name the level: its area's name, and how many times the areas looped before it.
    const std::string& AnalyticsName() const override { return AnalyticsName_; }
    int AnalyticsLoop() const override { return AnalyticsLoop_; }
    Engine::Vector3 LaunchPoint() const override;
    SlingshotStuntman* LevelStuntman() const override { return Stuntman(); }
    float LevelDistance() const override;
    Engine::Transform* LevelTransform() const override { return &transform(); }
    void SetAnalytics(std::string name, int loop) {
        AnalyticsName_ = std::move(name);
        AnalyticsLoop_ = loop;
    }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<SlingshotStart> Start_;
    Engine::Ref<SlingshotFinish> Finish_;
    Engine::Ref<SlingshotStuntman> Stuntman_;
    std::string AnalyticsName_;
    int AnalyticsLoop_ = 0;
};

}  // namespace SlingshotGame
