#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// The root of a land's theme content: its sky, the ground segments the battlefield is built
// from and the god statue's cloud and stand. A live theme colours the sky as soon as it wakes.
class Theme final : public Engine::Component {
    BOWFOLK_COMPONENT(Theme)

public:
    // The three ground segment templates, by content id.
    struct GroundSegmentsSetting {
        std::string horizontalSegment;
        std::string upSegment;
        std::string downSegment;
        void Visit(Engine::FieldVisitor& v);
    };

    const Engine::Material& skyMaterial() const { return skyMaterial_; }
    const GroundSegmentsSetting& groundSegmentsSetting() const { return groundSegmentsSetting_; }
    const Engine::Material& StatueCloudMaterial() const { return statueCloudMaterial_; }
    const std::string& StatueBase() const { return statueBase_; }

    // Makes the sky of the scene's main camera this theme's sky.
    void Apply();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override { Apply(); }

private:
    Engine::Material skyMaterial_;
    GroundSegmentsSetting groundSegmentsSetting_;
    Engine::Material statueCloudMaterial_;
    std::string statueBase_;
};

}  // namespace Bowfolk
